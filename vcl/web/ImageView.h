#pragma once

#include <string>

#include "vcl/web/RgbaImage.h"

namespace VCL {

// Text in the page's web font, laid out and rasterised by the browser; each text is asked for
// once per size.
TTextRun BrowserText(int PixelSize, const std::string& Text);

// The image control of a page: the <canvas> whose id is the control's name shows the bitmap and
// takes its size (AutoSize). Drawing marks the canvas stale; it is repainted once, at the next
// animation frame, or at once by Present.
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

private:
    void Schedule();

    std::string name_;
    TRgbaImage image_;
    bool scheduled_ = false;
    long frame_ = 0;
};

} // namespace VCL
