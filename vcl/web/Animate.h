#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "avi/AviClip.h"

namespace VCL {

// The animation control of a page: plays frames StartFrame … StopFrame (counted from 1) of an
// AVI clip in an endless loop at the clip's own frame rate, centred on the <canvas> whose id is
// the control's name.
class TAnimate {
public:
    explicit TAnimate(std::string Name);
    ~TAnimate();
    TAnimate(const TAnimate&) = delete;
    TAnimate& operator=(const TAnimate&) = delete;

    // TClipError::None once the clip is taken; otherwise why there is none, for the caller's
    // "Cannot open AVI". A page has no files: it fetches the clip and the caller reads it.
    AVI::TClipError Open(const AVI::TReadResult& Clip);
    void SetStopFrame(int Frame) { stopFrame_ = Frame; }
    void SetActive(bool Active);
    bool Active() const { return timer_ != 0; }

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int CurrentFrame() const { return current_ + 1; }
    int Interval() const { return interval_; }

private:
    void Step();
    void Show() const;
    int LastFrame() const;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    // Each frame as the bytes R, G, B, A of its pixels, ready for the canvas.
    std::vector<std::vector<std::uint32_t>> frames_;
    int current_ = 0;
    int startFrame_ = 1;
    int stopFrame_ = 1;
    int interval_ = 0;
    long timer_ = 0;
};

} // namespace VCL
