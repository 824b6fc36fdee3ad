#pragma once

#include <QWidget>
#include <memory>

#include "vcl/qt/BitmapImage.h"

namespace VCL {

// The image control: shows its bitmap and takes the bitmap's size (AutoSize).
class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget* parent = nullptr);

    TBitmapImage& Image() { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow();

    TBitmapImage image_;
};

} // namespace VCL
