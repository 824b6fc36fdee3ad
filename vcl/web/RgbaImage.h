#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace VCL {

// One text as the platform's font renderer lays it out at one pixel size: the box its
// background fills and the pixels its glyphs cover, relative to the box's top left corner.
struct TTextRun {
    int Advance = 0;
    int Ascent = 0;
    int Descent = 0;
    int MaskLeft = 0;
    int MaskTop = 0;
    int MaskWidth = 0;
    int MaskHeight = 0;
    // MaskWidth × MaskHeight, rows top-down; non-zero where a glyph covers the pixel.
    std::vector<std::uint8_t> Mask;
};

// Lays out and rasterises a text in the form's font at a size in pixels, without antialiasing.
using TTextRasterizer = std::function<TTextRun(int PixelSize, const std::string& Text)>;

// An image whose bitmap is a plain array of pixels, drawn by the same rules as the desktop
// canvas (outlines as bands of whole pixels centred on the pen), so that a front-end without Qt
// shows the pictures pixel for pixel as the desktop does. Only text comes from outside.
class TRgbaImage : public TImage {
public:
    TRgbaImage(int Width, int Height, TTextRasterizer Text = {});
    ~TRgbaImage() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBitmapWidth(int Width) override;
    void SetBitmapHeight(int Height) override;
    TCanvas& Canvas() override;
    // A new bitmap of this size, white all over.
    void NewBitmap(int Width, int Height);

    // Width × Height pixels, rows top-down, each as the bytes R, G, B, 255 in memory: the layout
    // of a browser's ImageData.
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    TColor PixelAt(int X, int Y) const;

    // Called after every change of the bitmap's size or pixels.
    std::function<void()> OnChange;

private:
    class RgbaCanvas;
    friend class RgbaCanvas;

    void Resize(int Width, int Height);
    void Fill(int Left, int Top, int Right, int Bottom, TColor Color);
    void Plot(int X, int Y, TColor Color);
    void Changed();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<RgbaCanvas> canvas_;
};

} // namespace VCL
