#include "vcl/qt/Animate.h"

#include <QPainter>
#include <algorithm>

#include "avi/AviClip.h"
#include "vcl/qt/Exception.h"

namespace VCL {

TAnimate::TAnimate(QWidget* parent) : QWidget(parent)
{
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

void TAnimate::Open(const QString& FileName)
{
    const auto clip = AVI::LoadClip(FileName.toStdString());
    if (!clip || clip->Frames.empty())
        throw Exception("Cannot open AVI");
    frames_.clear();
    for (const AVI::TFrame& frame : clip->Frames) {
        QImage image(reinterpret_cast<const uchar*>(frame.Pixels.data()), clip->Width, clip->Height,
                     clip->Width * 4, QImage::Format_RGB32);
        frames_.push_back(image.copy());
    }
    // A clip that gives no rate plays at 15 frames a second.
    const std::uint32_t micro = clip->MicroSecPerFrame != 0 ? clip->MicroSecPerFrame : 66667;
    timer_.setInterval(std::max(10, static_cast<int>(std::min<std::uint32_t>(micro, 10'000'000) / 1000)));
    current_ = startFrame_ - 1;
    update();
}

void TAnimate::SetActive(bool Active)
{
    if (Active && !frames_.empty())
        timer_.start();
    else
        timer_.stop();
}

int TAnimate::LastFrame() const { return std::min(stopFrame_, FrameCount()) - 1; }

void TAnimate::Step()
{
    current_ = current_ >= LastFrame() ? startFrame_ - 1 : current_ + 1;
    update();
}

void TAnimate::paintEvent(QPaintEvent*)
{
    if (frames_.empty())
        return;
    QPainter p(this);
    const QImage& frame = frames_[static_cast<std::size_t>(current_)];
    p.drawImage((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame);
}

} // namespace VCL
