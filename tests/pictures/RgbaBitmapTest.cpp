#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vcl/web/RgbaImage.h"

namespace {

// A bitmap as the platform's behaves, kept the plainest way: a resize keeps the common area and
// what it gains is white; a filled rectangle is its colour, clipped to the bitmap.
struct PlainBitmap {
    int width = 0;
    int height = 0;
    std::vector<VCL::TColor> pixels;

    void Resize(int Width, int Height)
    {
        std::vector<VCL::TColor> resized(static_cast<std::size_t>(Width) * Height, VCL::clWhite);
        for (int y = 0; y < std::min(height, Height); ++y)
            for (int x = 0; x < std::min(width, Width); ++x)
                resized[static_cast<std::size_t>(y) * Width + x] =
                    pixels[static_cast<std::size_t>(y) * width + x];
        pixels = std::move(resized);
        width = Width;
        height = Height;
    }

    void Fill(int Left, int Top, int Right, int Bottom, VCL::TColor Colour)
    {
        for (int y = std::max(Top, 0); y < std::min(Bottom, height); ++y)
            for (int x = std::max(Left, 0); x < std::min(Right, width); ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = Colour;
    }
};

std::string FirstDifference(const VCL::TRgbaImage& Image, const PlainBitmap& Plain)
{
    if (Image.Width() != Plain.width || Image.Height() != Plain.height)
        return "size " + std::to_string(Image.Width()) + " x " + std::to_string(Image.Height());
    for (int y = 0; y < Plain.height; ++y)
        for (int x = 0; x < Plain.width; ++x)
            if (Image.PixelAt(x, y) != Plain.pixels[static_cast<std::size_t>(y) * Plain.width + x])
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

} // namespace

// The bitmap moves its rows within its own memory when it can, towards the end or the start and
// by odd and even numbers of pixels, and fills by two pixels at a time: random resizes, new
// bitmaps and filled rectangles of every parity, each step checked against the plain bitmap.
TEST(RgbaBitmap, ResizesAndFillsAsAPlainBitmapDoes)
{
    std::mt19937 random(20261216);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int run = 0; run < 200; ++run) {
        const int width = below(60);
        const int height = below(40);
        VCL::TRgbaImage image(width, height);
        PlainBitmap plain;
        plain.Resize(width, height);
        for (int step = 0; step < 40; ++step) {
            std::string what;
            switch (below(4)) {
            case 0: {
                const int w = below(80);
                image.SetBitmapWidth(w);
                plain.Resize(w, plain.height);
                what = "width " + std::to_string(w);
                break;
            }
            case 1: {
                const int h = below(50);
                image.SetBitmapHeight(h);
                plain.Resize(plain.width, h);
                what = "height " + std::to_string(h);
                break;
            }
            case 2: {
                const int w = below(80);
                const int h = below(50);
                image.NewBitmap(w, h);
                plain = PlainBitmap{};
                plain.Resize(w, h);
                what = "new bitmap";
                break;
            }
            default: {
                const int left = below(90) - 5;
                const int top = below(60) - 5;
                const int right = left + 1 + below(90);
                const int bottom = top + 1 + below(60);
                const VCL::TColor colour = random() & 0xFFFFFFu;
                VCL::TCanvas& canvas = image.Canvas();
                canvas.Brush.SetColor(colour);
                canvas.Pen.Color = colour;
                canvas.Pen.Width = 1;
                canvas.Rectangle(left, top, right, bottom);
                plain.Fill(left, top, right, bottom, colour);
                what = "rectangle";
                break;
            }
            }
            ASSERT_EQ(FirstDifference(image, plain), "")
                << "run " << run << ", step " << step << ": " << what;
        }
    }
}
