#include "vcl/web/ImageView.h"

#include "vcl/web/Browser.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>


namespace VCL {

namespace {

// The pictures write numbers and a few messages: a few hundred texts at most. Past that the
// cache starts again rather than grow without end.
constexpr std::size_t kMaxCachedTexts = 1024;
constexpr int kRunFields = 7;
// A picture covers its whole canvas.
constexpr int kOpaque = 1;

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
    image_.OnChange = [this] {
        if (!held_)
            Schedule();
    };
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
    const int width = image_.Width();
    const int height = image_.Height();
    const std::uint32_t* pixels = image_.Pixels();
    const auto row = [width](const std::uint32_t* base, int y) {
        return base + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);

    if (width != shownWidth_ || height != shownHeight_) {
        vcl_present(name_.c_str(), pixels, width, height, 0, 0, width, height, kOpaque);
        shown_.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        shownWidth_ = width;
        shownHeight_ = height;
        return;
    }

    int top = 0;
    while (top < height && std::memcmp(row(pixels, top), row(shown_.data(), top), rowBytes) == 0)
        ++top;
    if (top == height)
        return;
    int bottom = height; // exclusive
    while (std::memcmp(row(pixels, bottom - 1), row(shown_.data(), bottom - 1), rowBytes) == 0)
        --bottom;
    int left = width;
    int right = 0; // exclusive
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* now = row(pixels, y);
        const std::uint32_t* was = row(shown_.data(), y);
        int x = 0;
        while (x < left && now[x] == was[x])
            ++x;
        left = std::min(left, x);
        int end = width;
        while (end > right && now[end - 1] == was[end - 1])
            --end;
        right = std::max(right, end);
    }

    // Only the changed rectangle crosses to the browser, its rows packed one after another.
    const int changedWidth = right - left;
    const int changedHeight = bottom - top;
    changed_.resize(static_cast<std::size_t>(changedWidth) * static_cast<std::size_t>(changedHeight));
    for (int y = top; y < bottom; ++y) {
        std::memcpy(&changed_[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(changedWidth)],
                    row(pixels, y) + left, static_cast<std::size_t>(changedWidth) * sizeof(std::uint32_t));
        std::memcpy(&shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)], row(pixels, y),
                    rowBytes);
    }
    vcl_present(name_.c_str(), changed_.data(), changedWidth, changedHeight, left, top, -1, -1, kOpaque);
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
