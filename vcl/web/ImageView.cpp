#include "vcl/web/ImageView.h"

#include <emscripten/html5.h>

#include <cstdlib>
#include <map>
#include <utility>

extern "C" {
// vcl/web/browser.js
std::uint8_t* vcl_text_run(int pixelSize, const char* text, int* run);
void vcl_present(const char* name, const std::uint32_t* pixels, int width, int height, int left, int top,
                 int canvasWidth, int canvasHeight);
}

namespace VCL {

namespace {

// The pictures write numbers and a few messages: a few hundred texts at most. Past that the
// cache starts again rather than grow without end.
constexpr std::size_t kMaxCachedTexts = 1024;
constexpr int kRunFields = 7;

} // namespace

TTextRun BrowserText(int PixelSize, const std::string& Text)
{
    static std::map<std::pair<int, std::string>, TTextRun> cache;
    const auto key = std::make_pair(PixelSize, Text);
    if (const auto found = cache.find(key); found != cache.end())
        return found->second;
    if (cache.size() >= kMaxCachedTexts)
        cache.clear();

    int fields[kRunFields] = {};
    std::uint8_t* mask = vcl_text_run(PixelSize, Text.c_str(), fields);
    TTextRun run;
    run.Advance = fields[0];
    run.Ascent = fields[1];
    run.Descent = fields[2];
    run.MaskLeft = fields[3];
    run.MaskTop = fields[4];
    run.MaskWidth = fields[5];
    run.MaskHeight = fields[6];
    if (mask != nullptr) {
        const std::size_t size =
            static_cast<std::size_t>(run.MaskWidth) * static_cast<std::size_t>(run.MaskHeight);
        run.Mask.assign(mask, mask + size);
        std::free(mask);
    }
    return cache.emplace(key, std::move(run)).first->second;
}

TImageView::TImageView(std::string Name, int Width, int Height)
    : name_(std::move(Name)), image_(Width, Height, BrowserText)
{
    image_.OnChange = [this] { Schedule(); };
    Schedule();
}

TImageView::~TImageView()
{
    image_.OnChange = nullptr;
    if (scheduled_)
        emscripten_cancel_animation_frame(frame_);
}

void TImageView::NewBitmap(int Width, int Height) { image_.NewBitmap(Width, Height); }

void TImageView::Present()
{
    if (scheduled_) {
        emscripten_cancel_animation_frame(frame_);
        scheduled_ = false;
    }
    vcl_present(name_.c_str(), image_.Pixels(), image_.Width(), image_.Height(), 0, 0, image_.Width(),
                image_.Height());
}

// Many drawing calls make one picture: the canvas is repainted once, when the browser paints.
void TImageView::Schedule()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    frame_ = emscripten_request_animation_frame(
        [](double, void* self) -> EM_BOOL {
            auto* view = static_cast<TImageView*>(self);
            view->scheduled_ = false;
            view->Present();
            return EM_FALSE;
        },
        this);
}

} // namespace VCL
