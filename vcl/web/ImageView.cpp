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
// What an opaque canvas's new store holds: opaque black.
constexpr std::uint32_t kNewStore = 0xFF000000u;

// Pixels compared two at a time: WebAssembly compares 64-bit words as fast as 32-bit ones, and
// memcmp compares 32 bits at a time.
std::uint64_t PixelPair(const std::uint32_t* Pixels)
{
    std::uint64_t pair;
    std::memcpy(&pair, Pixels, sizeof pair);
    return pair;
}

bool SameRun(const std::uint32_t* Now, const std::uint32_t* Was, int Count)
{
    int x = 0;
    for (; x + 2 <= Count; x += 2)
        if (PixelPair(Now + x) != PixelPair(Was + x))
            return false;
    return x == Count || Now[x] == Was[x];
}

// The first pixel of From … To−1 that differs, or To.
int FirstDifference(const std::uint32_t* Now, const std::uint32_t* Was, int From, int To)
{
    int x = From;
    while (x + 2 <= To && PixelPair(Now + x) == PixelPair(Was + x))
        x += 2;
    while (x < To && Now[x] == Was[x])
        ++x;
    return x;
}

// One past the last pixel of From … To−1 that differs, or From.
int LastDifference(const std::uint32_t* Now, const std::uint32_t* Was, int From, int To)
{
    int end = To;
    while (end - 2 >= From && PixelPair(Now + end - 2) == PixelPair(Was + end - 2))
        end -= 2;
    while (end > From && Now[end - 1] == Was[end - 1])
        --end;
    return end;
}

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
    // A store made again under a part of the picture holds black around that part: the rest goes
    // on it next.
    if (!Show())
        Show();
}

// Puts on the canvas the rectangle where the picture differs from what the canvas's store holds.
// Returns false when the store was made again and holds only part of the picture.
bool TImageView::Show()
{
    const int width = image_.Width();
    const int height = image_.Height();
    const std::uint32_t* pixels = image_.Pixels();
    const auto row = [width](const std::uint32_t* base, int y) {
        return base + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };
    const auto storeRow = [this](int y) {
        return &shown_[static_cast<std::size_t>(y) * static_cast<std::size_t>(storeWidth_)];
    };
    const bool resized = width != shownWidth_ || height != shownHeight_;

    // A picture larger than the store is put whole: the store is about to be made again.
    int top = 0;
    int bottom = height; // exclusive
    int left = 0;
    int right = width; // exclusive
    if (width <= storeWidth_ && height <= storeHeight_) {
        while (top < height && SameRun(row(pixels, top), storeRow(top), width))
            ++top;
        if (top == height && !resized)
            return true;
        while (bottom > top && SameRun(row(pixels, bottom - 1), storeRow(bottom - 1), width))
            --bottom;
        left = width;
        right = 0;
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* now = row(pixels, y);
            const std::uint32_t* was = storeRow(y);
            left = std::min(left, FirstDifference(now, was, 0, left));
            right = std::max(right, LastDifference(now, was, right, width));
        }
        if (left >= right)
            left = right = 0;
    }

    // Only the changed rectangle crosses to the browser, its rows packed one after another.
    const int changedWidth = right - left;
    const int changedHeight = bottom - top;
    changed_.resize(static_cast<std::size_t>(changedWidth) * static_cast<std::size_t>(changedHeight));
    for (int y = top; y < bottom; ++y)
        std::memcpy(&changed_[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(changedWidth)],
                    row(pixels, y) + left, static_cast<std::size_t>(changedWidth) * sizeof(std::uint32_t));
    int store[2] = {storeWidth_, storeHeight_};
    if (canvas_ < 0)
        canvas_ = vcl_canvas(name_.c_str());
    const bool remade = vcl_present(canvas_, changed_.data(), changedWidth, changedHeight, left, top, width,
                                    height, store, kOpaque) != 0;
    if (remade || store[0] != storeWidth_ || store[1] != storeHeight_) {
        storeWidth_ = store[0];
        storeHeight_ = store[1];
        shown_.assign(static_cast<std::size_t>(storeWidth_) * static_cast<std::size_t>(storeHeight_),
                      kNewStore);
    }
    for (int y = top; y < bottom; ++y)
        std::memcpy(storeRow(y) + left, row(pixels, y) + left,
                    static_cast<std::size_t>(changedWidth) * sizeof(std::uint32_t));
    shownWidth_ = width;
    shownHeight_ = height;
    return !remade || (changedWidth == width && changedHeight == height);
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
