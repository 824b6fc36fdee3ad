#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

// A Qt-free image that remembers every drawing call as one line of text, with the pen and the
// brush in effect at that moment, so a picture can be compared call by call and to the pixel.
class RecordingImage : public VCL::TImage {
public:
    RecordingImage(int Width, int Height, int FontSize = 16) : width_(Width), height_(Height), canvas_(*this)
    {
        canvas_.Font.Size = FontSize;
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBitmapWidth(int Width) override { width_ = Width; }
    void SetBitmapHeight(int Height) override { height_ = Height; }
    VCL::TCanvas& Canvas() override { return canvas_; }

    // Leaves the canvas as another picture might have: nothing a call relies on may survive.
    void Dirty()
    {
        canvas_.Pen = {VCL::clActiveLime, 7};
        canvas_.Brush.SetColor(VCL::clWhite);
        canvas_.Brush.SetStyle(VCL::TBrushStyle::bsClear);
    }

    std::vector<std::string> Calls;

private:
    class Canvas_ : public VCL::TCanvas {
    public:
        explicit Canvas_(RecordingImage& owner) : owner_(owner) {}

        void Rectangle(int X1, int Y1, int X2, int Y2) override
        {
            Record("Rect(" + Num(X1) + "," + Num(Y1) + "," + Num(X2) + "," + Num(Y2) + ") " + PenText() +
                   " " + BrushText());
        }
        void TextOut(int X, int Y, const std::string& Text) override
        {
            Record("Text(" + Num(X) + "," + Num(Y) + ",\"" + Text + "\") " + BrushText());
        }
        void MoveTo(int X, int Y) override { Record("Move(" + Num(X) + "," + Num(Y) + ")"); }
        void LineTo(int X, int Y) override { Record("Line(" + Num(X) + "," + Num(Y) + ") " + PenText()); }

    private:
        static std::string Num(int v) { return std::to_string(v); }
        static std::string Hex(VCL::TColor c)
        {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c));
            return buf;
        }
        std::string PenText() const { return "pen=" + Hex(Pen.Color) + "/" + Num(Pen.Width); }
        std::string BrushText() const
        {
            return Brush.Style() == VCL::TBrushStyle::bsClear ? "brush=clear" : "brush=" + Hex(Brush.Color());
        }
        void Record(std::string call) { owner_.Calls.push_back(std::move(call)); }

        RecordingImage& owner_;
    };

    int width_;
    int height_;
    Canvas_ canvas_;
};
