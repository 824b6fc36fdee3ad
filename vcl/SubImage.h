#pragma once

#include "vcl/Graphics.h"

namespace VCL {

// A rectangle of another image that a picture can draw on as if it were a whole image: its calls
// land on the target shifted by (Left, Top), so several pictures can share one bitmap (a picture
// drawn to be saved, for instance). Its size is fixed; the pen, brush and font set on it are the
// ones the target draws with. Nothing is clipped to the rectangle: a picture that overflows its own
// image overflows onto the target.
class TSubImage : public TImage {
public:
    TSubImage(TImage& Target, int Left, int Top, int Width, int Height)
        : canvas_(Target.Canvas(), Left, Top), width_(Width), height_(Height)
    {
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBitmapWidth(int) override {}
    void SetBitmapHeight(int) override {}
    TCanvas& Canvas() override { return canvas_; }

private:
    class ShiftedCanvas : public TCanvas {
    public:
        ShiftedCanvas(TCanvas& Target, int Left, int Top) : target_(Target), left_(Left), top_(Top) {}

        void Rectangle(int X1, int Y1, int X2, int Y2) override
        {
            Pass().Rectangle(X1 + left_, Y1 + top_, X2 + left_, Y2 + top_);
        }
        void TextOut(int X, int Y, const std::string& Text) override { Pass().TextOut(X + left_, Y + top_, Text); }
        void MoveTo(int X, int Y) override { Pass().MoveTo(X + left_, Y + top_); }
        void LineTo(int X, int Y) override { Pass().LineTo(X + left_, Y + top_); }

    private:
        TCanvas& Pass()
        {
            target_.Pen = Pen;
            target_.Brush = Brush;
            target_.Font = Font;
            return target_;
        }

        TCanvas& target_;
        int left_;
        int top_;
    };

    ShiftedCanvas canvas_;
    int width_;
    int height_;
};

} // namespace VCL
