#include "vcl/web/RgbaImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VCL {

namespace {

// The bytes R, G, B, A of a pixel, read as one little-endian word: TColor's own order, opaque.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kWhitePixel = kOpaque | clWhite;

constexpr std::uint32_t PixelOf(TColor c) { return kOpaque | (c & 0x00FFFFFFu); }

// Two pixels a store: WebAssembly stores 64 bits as fast as 32, and a picture clears its whole
// bitmap for every drawing. A copy through memcpy would leave the module for each run.
void FillRun(std::uint32_t* Run, std::size_t Count, std::uint32_t Pixel)
{
    std::size_t k = 0;
    const std::uint64_t pair = static_cast<std::uint64_t>(Pixel) << 32 | Pixel;
    for (; k + 2 <= Count; k += 2)
        std::memcpy(Run + k, &pair, sizeof pair);
    if (k < Count)
        Run[k] = Pixel;
}

// Moves Count pixels within one bitmap, the two runs possibly overlapping, two pixels a move:
// memmove would leave the module for any run of 512 bytes or more.
void MoveRun(std::uint32_t* To, const std::uint32_t* From, std::size_t Count)
{
    std::uint64_t pair;
    if (To < From) {
        std::size_t k = 0;
        for (; k + 2 <= Count; k += 2) {
            std::memcpy(&pair, From + k, sizeof pair);
            std::memcpy(To + k, &pair, sizeof pair);
        }
        if (k < Count)
            To[k] = From[k];
    } else if (To > From) {
        std::size_t k = Count;
        for (; k >= 2; k -= 2) {
            std::memcpy(&pair, From + k - 2, sizeof pair);
            std::memcpy(To + k - 2, &pair, sizeof pair);
        }
        if (k > 0)
            To[0] = From[0];
    }
}

} // namespace

// Pen widths are painted as bands of whole pixels, the pen centred on the outline: a band of
// width w around pixel p covers p − (w − 1) / 2 … p + w / 2, as the desktop canvas paints them.
class TRgbaImage::RgbaCanvas : public TCanvas {
public:
    RgbaCanvas(TRgbaImage& owner, TTextRasterizer text) : owner_(owner), text_(std::move(text)) {}

    void Rectangle(int X1, int Y1, int X2, int Y2) override
    {
        if (X2 <= X1 || Y2 <= Y1)
            return;
        if (Brush.Style() == TBrushStyle::bsSolid)
            owner_.Fill(X1, Y1, X2, Y2, Brush.Color());
        const int band = PenWidth();
        const int before = (band - 1) / 2;
        const int after = band / 2;
        const int left = X1 - before;
        const int top = Y1 - before;
        const int right = X2 + after; // exclusive
        const int bottom = Y2 + after; // exclusive
        owner_.Fill(left, top, right, top + band, Pen.Color);
        owner_.Fill(left, Y2 - 1 - before, right, Y2 - 1 - before + band, Pen.Color);
        owner_.Fill(left, top, left + band, bottom, Pen.Color);
        owner_.Fill(X2 - 1 - before, top, X2 - 1 - before + band, bottom, Pen.Color);
        owner_.Changed();
    }

    void TextOut(int X, int Y, const std::string& Text) override
    {
        if (!text_)
            return;
        const TTextRun run = text_(FontPixelSize(Font.Size), Text);
        if (Brush.Style() == TBrushStyle::bsSolid)
            owner_.Fill(X, Y, X + run.Advance, Y + run.Ascent + run.Descent, Brush.Color());
        for (int row = 0; row < run.MaskHeight; ++row)
            for (int col = 0; col < run.MaskWidth; ++col)
                if (run.Mask[static_cast<std::size_t>(row * run.MaskWidth + col)] != 0)
                    owner_.Plot(X + run.MaskLeft + col, Y + run.MaskTop + row, clBlack);
        owner_.Changed();
    }

    void MoveTo(int X, int Y) override
    {
        x_ = X;
        y_ = Y;
    }

    void LineTo(int X, int Y) override
    {
        const int band = PenWidth();
        const int before = (band - 1) / 2;
        const int after = band / 2;
        if (x_ == X || y_ == Y)
            owner_.Fill(std::min(x_, X) - before, std::min(y_, Y) - before, std::max(x_, X) + after + 1,
                        std::max(y_, Y) + after + 1, Pen.Color);
        else
            Stroke(X, Y);
        x_ = X;
        y_ = Y;
        owner_.Changed();
    }

private:
    int PenWidth() const { return std::max(1, Pen.Width); }

    // A slanted line, as an aliased square-capped stroke through the pixel centres: the pixels
    // whose centres lie within half the pen's width of the segment, the segment extended by that
    // half at both ends.
    void Stroke(int X, int Y)
    {
        const double half = PenWidth() / 2.0;
        const double dx = X - x_;
        const double dy = Y - y_;
        const double length = std::hypot(dx, dy);
        const int reach = PenWidth() + 1;
        for (int py = std::min(y_, Y) - reach; py <= std::max(y_, Y) + reach; ++py)
            for (int px = std::min(x_, X) - reach; px <= std::max(x_, X) + reach; ++px) {
                const double cx = px - x_;
                const double cy = py - y_;
                const double along = (cx * dx + cy * dy) / length;
                const double across = (cx * dy - cy * dx) / length;
                if (along >= -half && along <= length + half && std::abs(across) <= half)
                    owner_.Plot(px, py, Pen.Color);
            }
    }

    TRgbaImage& owner_;
    TTextRasterizer text_;
    int x_ = 0;
    int y_ = 0;
};

TRgbaImage::TRgbaImage(int Width, int Height, TTextRasterizer Text)
    : canvas_(std::make_unique<RgbaCanvas>(*this, std::move(Text)))
{
    NewBitmap(Width, Height);
}

TRgbaImage::~TRgbaImage() = default;

void TRgbaImage::SetBitmapWidth(int Width) { Resize(Width, height_); }
void TRgbaImage::SetBitmapHeight(int Height) { Resize(width_, Height); }
TCanvas& TRgbaImage::Canvas() { return *canvas_; }

void TRgbaImage::NewBitmap(int Width, int Height)
{
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    Resize(Width, Height);
}

TColor TRgbaImage::PixelAt(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= width_ || Y >= height_)
        return clBlack;
    return pixels_[static_cast<std::size_t>(Y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(X)] &
           0x00FFFFFFu;
}

// Like a bitmap of the platform, a resized bitmap keeps what it showed in the common area; what
// it gains is white. The chain's picture changes its width with the chain, often many times a
// second: the rows move within the bitmap's own memory, which is allocated again only to grow, and
// then with room to spare.
void TRgbaImage::Resize(int Width, int Height)
{
    Width = std::max(0, Width);
    Height = std::max(0, Height);
    if (Width == width_ && Height == height_)
        return;
    const std::size_t width = static_cast<std::size_t>(Width);
    const std::size_t oldWidth = static_cast<std::size_t>(width_);
    const std::size_t size = width * static_cast<std::size_t>(Height);
    const int keptHeight = std::min(height_, Height);
    const std::size_t keptWidth = std::min(oldWidth, width);
    if (size > pixels_.capacity()) {
        std::vector<std::uint32_t> resized;
        resized.reserve(std::max(size, pixels_.capacity() + pixels_.capacity() / 2));
        resized.resize(size, kWhitePixel);
        // A bitmap of no columns has no pixels to keep, and an empty vector no first element.
        if (keptWidth > 0)
            for (int row = 0; row < keptHeight; ++row)
                std::memcpy(resized.data() + static_cast<std::size_t>(row) * width,
                            pixels_.data() + static_cast<std::size_t>(row) * oldWidth,
                            keptWidth * sizeof(std::uint32_t));
        pixels_ = std::move(resized);
    } else {
        // Rows that move towards the end move last row first, those that move towards the start
        // first row first, so that none is overwritten before it has moved.
        pixels_.resize(std::max(pixels_.size(), size), kWhitePixel);
        const auto move = [&](int row) {
            std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(row) * width;
            MoveRun(to, pixels_.data() + static_cast<std::size_t>(row) * oldWidth, keptWidth);
            FillRun(to + keptWidth, width - keptWidth, kWhitePixel);
        };
        if (width > oldWidth)
            for (int row = keptHeight - 1; row >= 0; --row)
                move(row);
        else
            for (int row = 0; row < keptHeight; ++row)
                move(row);
        const std::size_t kept = static_cast<std::size_t>(keptHeight) * width;
        FillRun(pixels_.data() + kept, size - kept, kWhitePixel);
        pixels_.resize(size);
    }
    width_ = Width;
    height_ = Height;
    Changed();
}

// Right and Bottom are exclusive; whatever lies outside the bitmap is clipped. Whole rows are one
// run of pixels.
void TRgbaImage::Fill(int Left, int Top, int Right, int Bottom, TColor Color)
{
    Left = std::max(Left, 0);
    Top = std::max(Top, 0);
    Right = std::min(Right, width_);
    Bottom = std::min(Bottom, height_);
    if (Left >= Right || Top >= Bottom)
        return;
    const std::uint32_t pixel = PixelOf(Color);
    std::uint32_t* first = &pixels_[static_cast<std::size_t>(Top) * static_cast<std::size_t>(width_)];
    if (Left == 0 && Right == width_) {
        FillRun(first, static_cast<std::size_t>(Bottom - Top) * static_cast<std::size_t>(width_), pixel);
        return;
    }
    for (int y = Top; y < Bottom; ++y)
        FillRun(first + static_cast<std::size_t>(y - Top) * static_cast<std::size_t>(width_) + Left,
                static_cast<std::size_t>(Right - Left), pixel);
}

void TRgbaImage::Plot(int X, int Y, TColor Color)
{
    if (X >= 0 && Y >= 0 && X < width_ && Y < height_)
        pixels_[static_cast<std::size_t>(Y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(X)] = PixelOf(Color);
}

void TRgbaImage::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace VCL
