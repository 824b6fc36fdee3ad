#pragma once

#include <cstdint>
#include <string>

// The drawing surface that the structure pictures paint on. Only the operations the pictures
// use exist here; the window provides a QImage-backed implementation, tests a recording one.
namespace VCL {

// 0x00BBGGRR, as the palette values are written.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;

constexpr TColor clCellGreen = 0x0064E100;
constexpr TColor clTopCoral = 0x005064E6;
constexpr TColor clFrameBlue = 0x00F09632;
constexpr TColor clPaleMint = 0x00C8FAA0;
constexpr TColor clActiveLime = 0x0000FFD7;

constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// The columns Left … Right−1 that a part of a picture covers; empty when Left = Right.
struct TSpan {
    int Left = 0;
    int Right = 0;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };

// Setting the colour makes a clear brush solid again; the memory map relies on that.
class TBrush {
public:
    TColor Color() const { return color_; }
    TBrushStyle Style() const { return style_; }
    void SetColor(TColor c)
    {
        color_ = c;
        style_ = TBrushStyle::bsSolid;
    }
    void SetStyle(TBrushStyle s) { style_ = s; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = TBrushStyle::bsSolid;
};

struct TFont {
    int Size = 8; // points
};

// The pictures are laid out for a 96 dpi screen: a font of Size points is this many pixels high,
// rounded to the nearest pixel and never below one.
constexpr int FontPixelSize(int Size)
{
    const int pixels = (Size * 96 + 36) / 72;
    return pixels > 0 ? pixels : 1;
}

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Outline with the pen, interior with the brush (unless clear); covers X1 … X2−1, Y1 … Y2−1.
    virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;
    // Text in the canvas font; a solid brush fills the text's background with its colour.
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
    virtual void MoveTo(int X, int Y) = 0;
    virtual void LineTo(int X, int Y) = 0;
};

// An image that sizes itself to its bitmap: its width and height are the bitmap's.
class TImage {
public:
    virtual ~TImage() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetBitmapWidth(int Width) = 0;
    virtual void SetBitmapHeight(int Height) = 0;
    virtual TCanvas& Canvas() = 0;
};

} // namespace VCL
