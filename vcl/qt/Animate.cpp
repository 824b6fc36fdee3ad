/*
 * Turns an AVI clip into a list of images once, then plays it by moving an index on a timer and
 * painting the indexed image. Opening, activating, showing, hiding and window events all end in
 * UpdateTimer, which alone starts or stops the timer from the current state, so their order does
 * not matter.
 */
#include "vcl/qt/Animate.h"

#include <QPainter>
#include <algorithm>
#include <limits>

namespace VCL {
namespace {

// A clip that gives no rate plays at 15 frames a second.
constexpr std::uint32_t DefaultMicroSecPerFrame = 66'667;
// No screen shows a logo faster than it refreshes, about 60 times a second.
constexpr int MinIntervalMs = 16;
constexpr std::uint32_t MaxMicroSecPerFrame = 10'000'000;

} // namespace

TAnimate::TAnimate(QWidget* parent) : QWidget(parent)
{
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

AVI::TClipError TAnimate::Open(const QString& FileName)
{
    const std::string path = FileName.toStdString();
    AVI::TReadLimits limits;
    if (stopFrame_ > 0)
        limits.KeptFrames = static_cast<std::size_t>(stopFrame_);
    const auto clip = AVI::LoadClip(path, limits);
    // A clip that fails to load leaves the frames, interval and position of the earlier one
    // untouched.
    if (!clip)
        return clip.Error();
    frames_.clear();
    const AVI::TFrame* previous = nullptr;
    for (const AVI::TFrame& frame : clip->Frames) {
        // A repeated picture shares the previous image instead of taking its own copy.
        if (previous != nullptr && previous->Pixels == frame.Pixels) {
            frames_.push_back(frames_.back());
        } else {
            QImage image(reinterpret_cast<const uchar*>(frame.Pixels.data()), clip->Width, clip->Height,
                         clip->Width * 4, QImage::Format_RGB32);
            // The QImage above only wraps the clip's pixels, which die with the clip when Open
            // returns; the copy owns its own.
            frames_.push_back(image.copy());
        }
        previous = &frame;
    }
    const std::uint32_t micro =
        clip->MicroSecPerFrame != 0 ? clip->MicroSecPerFrame : DefaultMicroSecPerFrame;
    // Whole milliseconds, cut off: 66'667 gives 66, while 1'000 would give 1 and is raised to 16.
    timer_.setInterval(
        std::max(MinIntervalMs, static_cast<int>(std::min(micro, MaxMicroSecPerFrame) / 1000)));
    current_ = startFrame_ - 1;
    UpdateTimer();
    update();
    return AVI::TClipError::None;
}

void TAnimate::SetActive(bool Active)
{
    active_ = Active;
    UpdateTimer();
}

int TAnimate::LastFrame() const
{
    // Counted from 0: stop frame 51 of 60 gives 50, of 40 gives 39.
    return (stopFrame_ > 0 ? std::min(stopFrame_, FrameCount()) : FrameCount()) - 1;
}

void TAnimate::Step()
{
    // The comparison is >= so that a stop frame lowered during play still wraps to the start.
    current_ = current_ >= LastFrame() ? startFrame_ - 1 : current_ + 1;
    update();
}

// The control hears its own showing and hiding, which follow its window's; the window's
// minimising and exposure reach only the window, so it listens there too.
void TAnimate::WatchWindow()
{
    QWidget* top = window();
    if (top != watchedWindow_) {
        if (watchedWindow_ != nullptr)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        if (top != this)
            top->installEventFilter(this);
    }
    // Null until the window has a native handle, so each showing looks again.
    QWindow* handle = top->windowHandle();
    if (handle != watchedHandle_) {
        if (watchedHandle_ != nullptr)
            watchedHandle_->removeEventFilter(this);
        watchedHandle_ = handle;
        if (handle != nullptr)
            handle->installEventFilter(this);
    }
}

bool TAnimate::CanBeSeen() const
{
    if (!isVisible() || window()->isMinimized())
        return false;
    const QWindow* handle = window()->windowHandle();
    return handle == nullptr || handle->isExposed();
}

void TAnimate::UpdateTimer()
{
    const bool run = active_ && !frames_.empty() && CanBeSeen();
    // A running timer is left alone: starting it again would restart its interval, and frequent
    // events could hold back the next frame.
    if (!run)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

void TAnimate::showEvent(QShowEvent*)
{
    WatchWindow();
    UpdateTimer();
}

void TAnimate::hideEvent(QHideEvent*) { UpdateTimer(); }

bool TAnimate::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::Expose: UpdateTimer(); break;
    default: break;
    }
    // The filter only observes; the base class lets the event go on to the window.
    return QWidget::eventFilter(watched, event);
}

void TAnimate::paintEvent(QPaintEvent*)
{
    if (frames_.empty())
        return;
    QPainter p(this);
    const QImage& frame = frames_[static_cast<std::size_t>(current_)];
    // A frame larger than the control gets a negative offset and is cropped evenly: width 40 with
    // a frame of 50 starts at −5.
    p.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

} // namespace VCL
