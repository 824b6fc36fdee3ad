#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace VCL {

// How a text is laid out at one pixel size: the box its solid-brush background fills (Advance ×
// Ascent + Descent, from the text's top left corner) and where its baseline lies (Ascent below it).
struct TTextBox {
    int Advance = 0;
    int Ascent = 0;
    int Descent = 0;
};

// The box of a text in Liberation Sans, the font the desktop canvas draws the pictures in, from the
// font's own advance widths and line metrics (characters outside ASCII take a digit's width).
TTextBox LiberationSansBox(int PixelSize, const std::string& Text);

// An image whose drawing calls become an SVG document: every pixel the desktop canvas would paint
// is covered by the same shape here (outlines as bands of whole pixels centred on the pen, a clear
// brush filling nothing, text in Liberation Sans on its brush's background), so a picture saved as
// SVG is the picture on screen, drawn by the same code. The bitmap starts white; like a bitmap of
// the platform, a resized image keeps what it showed in the common area and what it gains is white.
//
// Each call leaves elements with a class saying which part of it they are: a rectangle "brush"
// (a solid brush's fill) and "outline", a line "line", a text "text-bg" (a solid brush's
// background) and "text"; the rectangles of class "bitmap" are the white bitmap itself, as it
// starts and each area a resize gains.
class TSvgImage : public TImage {
public:
    TSvgImage(int Width, int Height);
    ~TSvgImage() override;
    TSvgImage(const TSvgImage&) = delete;
    TSvgImage& operator=(const TSvgImage&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBitmapWidth(int Width) override;
    void SetBitmapHeight(int Height) override;
    TCanvas& Canvas() override;

    // The whole picture as a standalone SVG document, UTF-8, Width × Height pixels.
    std::string Svg() const;

private:
    class SvgCanvas;
    friend class SvgCanvas;

    void Resize(int Width, int Height);
    void Add(std::string Element);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> elements_;
    std::unique_ptr<SvgCanvas> canvas_;
};

} // namespace VCL
