#pragma once

#include <QImage>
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

    const QImage& Bitmap() const { return image_; }

    // Called after every change of the bitmap's size or pixels.
    std::function<void()> OnChange;
    // Called after a change of size only.
    std::function<void()> OnResize;

private:
    class QtCanvas;
    void Resize(int Width, int Height);
    void Changed();

    QImage image_;
    std::unique_ptr<QtCanvas> canvas_;
};

QColor ToQColor(TColor c);

} // namespace VCL
