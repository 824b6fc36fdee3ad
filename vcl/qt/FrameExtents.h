#pragma once

#include <QMargins>
#include <QObject>
#include <memory>

class QWidget;

namespace VCL {

// The frame that a window manager draws around a top-level window, as the window manager reports
// it. Under X11 that is _NET_FRAME_EXTENTS, asked for before the window is mapped and followed
// whenever the window manager changes it, together with the window's _NET_WM_STATE. On other
// platforms, without a window manager, or with one that reports nothing, the frame is empty.
class TFrameExtents : public QObject {
    Q_OBJECT
public:
    explicit TFrameExtents(QWidget* Window);
    ~TFrameExtents() override;

    // Asks the window manager which frame it will draw and waits a moment for the answer. Call it
    // once the native window exists and before it is mapped: in the window's first showEvent.
    void Request();
    QMargins Margins() const { return margins_; }
    // The window manager has maximised the window, in either direction, or made it full-screen:
    // it sizes the window now, and its frame is not the one the window has in its normal state.
    bool SizedByManager() const { return sizedByManager_; }

    // How long Request waits for a window manager that promises to answer.
    static constexpr int AnswerWaitMs = 500;

signals:
    // Margins() or SizedByManager() is not what it was.
    void Changed();

private:
    void Refresh();

    class X11;
    std::unique_ptr<X11> x11_;
    QMargins margins_;
    bool sizedByManager_ = false;
};

} // namespace VCL
