/*
 * Converts a clip's frames to canvas pixels once, in Open; a browser interval timer then runs
 * Step, which picks the next index and calls Show. SetActive hands the timer the interval Open
 * computed, so a clip opened during play keeps the old pace until SetActive(true) runs again.
 */
#include "vcl/web/Animate.h"

#include "vcl/web/Browser.h"
#include "vcl/web/CanvasPixel.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

namespace VCL {

namespace {

// A clip that gives no rate plays at 15 frames a second; rates are kept within what a timer of
// the page can follow.
constexpr std::uint32_t kDefaultMicroSecPerFrame = 66'667;
constexpr std::uint32_t kMaxMicroSecPerFrame = 10'000'000;
constexpr int kMinIntervalMs = 10;
// A canvas larger than the clip shows the window through its margin.
constexpr int kClear = 0;

} // namespace

TAnimate::TAnimate(std::string Name) : name_(std::move(Name)) {}

// The timer holds a raw pointer to this object, so it must not outlive it.
TAnimate::~TAnimate() { SetActive(false); }

AVI::TClipError TAnimate::Open(const AVI::TReadResult& Clip)
{
    if (!Clip)
        return Clip.Error();
    if (Clip->Frames.empty())
        return AVI::TClipError::Damaged;
    frames_.clear();
    for (const AVI::TFrame& frame : Clip->Frames) {
        std::vector<std::uint32_t> pixels(frame.Pixels.size());
        std::transform(frame.Pixels.begin(), frame.Pixels.end(), pixels.begin(), ToCanvasPixel);
        frames_.push_back(std::move(pixels));
    }
    width_ = Clip->Width;
    height_ = Clip->Height;
    const std::uint32_t micro =
        Clip->MicroSecPerFrame != 0 ? Clip->MicroSecPerFrame : kDefaultMicroSecPerFrame;
    // Whole milliseconds, rounded down: 66'667 gives 66, while 5'000 gives 5 and is raised to 10.
    interval_ = std::max(kMinIntervalMs, static_cast<int>(std::min(micro, kMaxMicroSecPerFrame) / 1000));
    current_ = startFrame_ - 1;
    Show();
    return AVI::TClipError::None;
}

void TAnimate::SetActive(bool Active)
{
    // Dropping the old timer first keeps repeated activation from leaving two running.
    if (timer_ != 0) {
        emscripten_clear_interval(timer_);
        timer_ = 0;
    }
    if (Active && !frames_.empty())
        timer_ = emscripten_set_interval([](void* self) { static_cast<TAnimate*>(self)->Step(); }, interval_,
                                         this);
}

// A zero-based index, cut to the clip: stop frame 20 of 12 frames gives 11.
int TAnimate::LastFrame() const { return std::min(stopFrame_, FrameCount()) - 1; }

void TAnimate::Step()
{
    // Playing frames 1 to 3, the index runs 0, 1, 2, 0.
    current_ = current_ >= LastFrame() ? startFrame_ - 1 : current_ + 1;
    Show();
}

void TAnimate::Show() const
{
    if (frames_.empty())
        return;
    int size[2] = {width_, height_};
    vcl_canvas_size(name_.c_str(), size);
    vcl_present(vcl_canvas(name_.c_str()), frames_[static_cast<std::size_t>(current_)].data(), width_,
                height_, (size[0] - width_) / 2, (size[1] - height_) / 2, kClear);
}

} // namespace VCL
