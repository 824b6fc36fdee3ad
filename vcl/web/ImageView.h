#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/web/RgbaImage.h"

namespace VCL {

// Text in the page's web font, laid out and rasterised by the browser; each text is asked for
// once per size.
TTextRun BrowserText(int PixelSize, const std::string& Text);

// The image control of a page: the <canvas> whose id is the control's name shows the bitmap and
// takes its size (AutoSize). Drawing marks the canvas stale; it is repainted once, at the next
// animation frame, or at once by Present. A repaint puts on the canvas only the rectangle of
// pixels that differ from what it holds: the pictures redraw all of their bitmap for a change of
// a few cells, and a chain one box longer differs from the shorter one only in its last boxes.
class TImageView {
public:
    TImageView(std::string Name, int Width, int Height);
    ~TImageView();
    TImageView(const TImageView&) = delete;
    TImageView& operator=(const TImageView&) = delete;

    const std::string& Name() const { return name_; }
    TRgbaImage& Image() { return image_; }
    // Gives the image a new bitmap of this size, painted white until someone draws on it.
    void NewBitmap(int Width, int Height);
    void Present();
    // While held, drawing waits for the holder, who presents the picture when it lets go.
    void SetHeld(bool Held) { held_ = Held; }

private:
    void Schedule();
    bool Show();

    std::string name_;
    int canvas_ = -1; // vcl_canvas's handle, once asked for
    TRgbaImage image_;
    // What the canvas's store holds, storeWidth_ × storeHeight_: the store may be larger than the
    // picture (vcl/web/browser.js), and keeps what earlier, larger pictures left there.
    std::vector<std::uint32_t> shown_;
    int storeWidth_ = 0;
    int storeHeight_ = 0;
    int shownWidth_ = -1;
    int shownHeight_ = -1;
    std::vector<std::uint32_t> changed_;
    bool scheduled_ = false;
    bool held_ = false;
    long frame_ = 0;
};

} // namespace VCL
