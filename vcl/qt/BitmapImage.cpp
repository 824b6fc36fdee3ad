#include "BitmapImage.h"
#include "Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace VCL {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

class TBitmapImage::QtCanvas : public TCanvas {
public:
    explicit QtCanvas(TBitmapImage& owner) : owner_(owner) {}

    void Rectangle(int X1, int Y1, int X2, int Y2) override
    {
        if (X2 <= X1 || Y2 <= Y1)
            return;
        QPainter p(&owner_.image_);
        if (Brush.Style() == TBrushStyle::bsSolid)
            p.fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), ToQColor(Brush.Color()));
        // The outline runs through the outermost pixels of the area, the pen centred on it.
        QPen pen(ToQColor(Pen.Color), std::max(1, Pen.Width), Qt::SolidLine, Qt::SquareCap,
                 Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (X2 - X1 == 1 || Y2 - Y1 == 1)
            p.drawLine(QPointF(X1 + 0.5, Y1 + 0.5), QPointF(X2 - 0.5, Y2 - 0.5));
        else
            p.drawRect(QRectF(X1 + 0.5, Y1 + 0.5, X2 - X1 - 1, Y2 - Y1 - 1));
        owner_.Changed();
    }

    void TextOut(int X, int Y, const std::string& Text) override
    {
        QPainter p(&owner_.image_);
        QFont font = FormFont();
        font.setPixelSize(std::max(1, (Font.Size * 96 + 36) / 72));
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        const QString text = QString::fromStdString(Text);
        const QFontMetrics metrics(font);
        if (Brush.Style() == TBrushStyle::bsSolid)
            p.fillRect(QRect(X, Y, metrics.horizontalAdvance(text), metrics.height()),
                       ToQColor(Brush.Color()));
        p.setPen(Qt::black);
        p.drawText(X, Y + metrics.ascent(), text);
        owner_.Changed();
    }

    void MoveTo(int X, int Y) override { pos_ = QPoint(X, Y); }

    void LineTo(int X, int Y) override
    {
        QPainter p(&owner_.image_);
        p.setPen(QPen(ToQColor(Pen.Color), std::max(1, Pen.Width), Qt::SolidLine, Qt::SquareCap));
        const QPointF half(0.5, 0.5);
        p.drawLine(QPointF(pos_) + half, QPointF(X, Y) + half);
        pos_ = QPoint(X, Y);
        owner_.Changed();
    }

private:
    TBitmapImage& owner_;
    QPoint pos_;
};

TBitmapImage::TBitmapImage(int Width, int Height) : canvas_(std::make_unique<QtCanvas>(*this))
{
    Resize(Width, Height);
}

TBitmapImage::~TBitmapImage() = default;

int TBitmapImage::Width() const { return image_.width(); }
int TBitmapImage::Height() const { return image_.height(); }
void TBitmapImage::SetBitmapWidth(int Width) { Resize(Width, image_.height()); }
void TBitmapImage::SetBitmapHeight(int Height) { Resize(image_.width(), Height); }
TCanvas& TBitmapImage::Canvas() { return *canvas_; }

// Like a bitmap of the platform, a resized bitmap keeps what it showed in the common area.
void TBitmapImage::Resize(int Width, int Height)
{
    Width = std::max(0, Width);
    Height = std::max(0, Height);
    if (!image_.isNull() && Width == image_.width() && Height == image_.height())
        return;
    QImage resized(std::max(1, Width), std::max(1, Height), QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = resized.copy(0, 0, Width, Height);
    image_.setDotsPerMeterX(3780);
    image_.setDotsPerMeterY(3780);
    if (OnResize)
        OnResize();
    Changed();
}

void TBitmapImage::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace VCL
