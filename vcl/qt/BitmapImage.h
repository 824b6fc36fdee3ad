#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "vcl/Graphics.h"

namespace VCL {

// An image whose bitmap is a QImage. Pixel metrics are those of a 96 dpi screen, so a font
// of size s points is s × 96 / 72 pixels high wherever the program runs.
class TBitmapImage : public TImage {
public:
    TBitmapImage(int Width, int Height);
    ~TBitmapImage() override;

    int Width() const override;
    int Height() const override;
    void SetBitmapWidth(int Width) override;
    void SetBitmapHeight(int Height) override;
    TCanvas& Canvas() override;

    // A copy of the bitmap's pixels.
    QImage Bitmap() const;
    // Draws the bitmap with its top left corner at the painter's origin.
    void DrawOn(QPainter& Painter) const;

    // Called after every change of the bitmap's size or pixels.
    std::function<void()> OnChange;
    // Called after a change of size only.
    std::function<void()> OnResize;

private:
    class QtCanvas;
    void Resize(int Width, int Height);
    void Changed();

    // The pixels live in a store that only grows, so that a chain growing and shrinking by a
    // box at every tick does not allocate; the bitmap is its top left Width × Height part.
    int width_ = -1;
    int height_ = -1;
    QImage image_;
    std::unique_ptr<QtCanvas> canvas_;
};

QColor ToQColor(TColor c);

} // namespace VCL
