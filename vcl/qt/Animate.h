#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace VCL {

// The animation control: plays frames StartFrame … StopFrame (counted from 1) of an AVI clip
// in an endless loop at the clip's own frame rate.
class TAnimate : public QWidget {
    Q_OBJECT
public:
    explicit TAnimate(QWidget* parent = nullptr);

    // Throws VCL::Exception("Cannot open AVI") when the clip cannot be read.
    void Open(const QString& FileName);
    void SetStopFrame(int Frame) { stopFrame_ = Frame; }
    void SetActive(bool Active);
    bool Active() const { return timer_.isActive(); }

    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int CurrentFrame() const { return current_ + 1; }
    int Interval() const { return timer_.interval(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();
    int LastFrame() const;

    std::vector<QImage> frames_;
    int current_ = 0;
    int startFrame_ = 1;
    int stopFrame_ = 1;
    QTimer timer_;
};

} // namespace VCL
