#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "avi/AviClip.h"

namespace VCL {

// The animation control: plays frames StartFrame … StopFrame (counted from 1) of an AVI clip
// in an endless loop at the clip's own frame rate. An active animation rests while its window
// cannot be seen (hidden, minimised, or reported unexposed) and goes on when it can again.
class TAnimate : public QWidget {
    Q_OBJECT
public:
    explicit TAnimate(QWidget* parent = nullptr);

    // TClipError::None once the clip is taken; otherwise why there is none, for the caller's
    // "Cannot open AVI". Frames past the stop frame are not kept: set it first.
    [[nodiscard]] AVI::TClipError Open(const QString& FileName);
    // Zero plays to the clip's last frame.
    void SetStopFrame(int Frame) { stopFrame_ = Frame; }
    void SetActive(bool Active);
    bool Active() const { return active_; }
    // Whether the frames are advancing now.
    bool Playing() const { return timer_.isActive(); }

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int CurrentFrame() const { return current_ + 1; }
    int Interval() const { return timer_.interval(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step();
    int LastFrame() const;
    void WatchWindow();
    bool CanBeSeen() const;
    void UpdateTimer();

    std::vector<QImage> frames_;
    int current_ = 0;
    int startFrame_ = 1;
    int stopFrame_ = 0;
    bool active_ = false;
    QTimer timer_;
    QPointer<QWidget> watchedWindow_;
    QPointer<QWindow> watchedHandle_;
};

} // namespace VCL
