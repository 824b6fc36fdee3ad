/*
 * Implements a drawing canvas on top of a QImage, together with the bitmap that owns it. Each
 * canvas call opens a painter on the owner's store, draws, and reports through Changed, which
 * passes the news to OnChange. The store may be larger than the bitmap, so whatever reads pixels
 * out must limit itself to width_ and height_. Drawing on a null store changes no pixels and
 * raises no callback.
 */
#include "vcl/qt/BitmapImage.h"
#include "vcl/qt/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace VCL {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Pen widths are painted as bands of whole pixels, the pen centred on the outline: a band of
// width w around pixel p covers p − (w − 1) / 2 … p + w / 2. Axis-aligned outlines and lines are
// filled as rectangles, which is exact and far cheaper than stroking.
class TBitmapImage::QtCanvas : public TCanvas {
public:
    explicit QtCanvas(TBitmapImage& owner) : owner_(owner) {}

    void Rectangle(int X1, int Y1, int X2, int Y2) override
    {
        if (X2 <= X1 || Y2 <= Y1 || owner_.image_.isNull())
            return;
        QPainter p(&owner_.image_);
        if (Brush.Style() == TBrushStyle::bsSolid)
            p.fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), ToQColor(Brush.Color()));
        const QColor pen = ToQColor(Pen.Color);
        // Pen width 3 gives one pixel on either side, width 2 none before and one after.
        // Rectangle(10, 10, 20, 20) with width 3 thus has its outer edge at 9 to 20, and its
        // bottom band covers rows 18 to 20.
        const int before = (PenWidth() - 1) / 2;
        const int after = PenWidth() / 2;
        const QRect outer(QPoint(X1 - before, Y1 - before), QPoint(X2 - 1 + after, Y2 - 1 + after));
        const int band = PenWidth();
        p.fillRect(QRect(outer.left(), outer.top(), outer.width(), band), pen);
        p.fillRect(QRect(outer.left(), Y2 - 1 - before, outer.width(), band), pen);
        p.fillRect(QRect(outer.left(), outer.top(), band, outer.height()), pen);
        p.fillRect(QRect(X2 - 1 - before, outer.top(), band, outer.height()), pen);
        owner_.Changed();
    }

    void TextOut(int X, int Y, const std::string& Text) override
    {
        // Font and metrics are rebuilt only when the size changes; the initial -1 makes the first
        // call with an ordinary size build them, and metrics_ must exist before the text is
        // measured below.
        if (fontSize_ != Font.Size) {
            fontSize_ = Font.Size;
            font_ = FormFont();
            font_.setPixelSize(FontPixelSize(Font.Size));
            font_.setStyleStrategy(QFont::NoAntialias);
            metrics_ = std::make_unique<QFontMetrics>(font_);
        }
        if (owner_.image_.isNull())
            return;
        QPainter p(&owner_.image_);
        p.setFont(font_);
        const QString text = QString::fromStdString(Text);
        if (Brush.Style() == TBrushStyle::bsSolid)
            p.fillRect(QRect(X, Y, metrics_->horizontalAdvance(text), metrics_->height()),
                       ToQColor(Brush.Color()));
        p.setPen(Qt::black);
        // Qt places text by its baseline, so the ascent is added to make Y the top of the line.
        p.drawText(X, Y + metrics_->ascent(), text);
        owner_.Changed();
    }

    void MoveTo(int X, int Y) override { pos_ = QPoint(X, Y); }

    void LineTo(int X, int Y) override
    {
        if (owner_.image_.isNull()) {
            // The pen position moves even when there is nothing to draw on, so a later line starts
            // where the caller expects.
            pos_ = QPoint(X, Y);
            return;
        }
        QPainter p(&owner_.image_);
        const QColor pen = ToQColor(Pen.Color);
        const int before = (PenWidth() - 1) / 2;
        const int after = PenWidth() / 2;
        if (pos_.x() == X || pos_.y() == Y) {
            // Sorting the ends makes the direction irrelevant. From (5, 5) to (15, 5) with width
            // 3, the rectangle runs from (4, 4) to (16, 6), both ends included.
            const QPoint from(std::min(pos_.x(), X) - before, std::min(pos_.y(), Y) - before);
            const QPoint to(std::max(pos_.x(), X) + after, std::max(pos_.y(), Y) + after);
            p.fillRect(QRect(from, to), pen);
        } else {
            p.setPen(QPen(pen, PenWidth(), Qt::SolidLine, Qt::SquareCap));
            // Moves both ends from pixel corners to pixel centres.
            const QPointF half(0.5, 0.5);
            p.drawLine(QPointF(pos_) + half, QPointF(X, Y) + half);
        }
        pos_ = QPoint(X, Y);
        owner_.Changed();
    }

private:
    int PenWidth() const { return std::max(1, Pen.Width); }

    TBitmapImage& owner_;
    QPoint pos_;
    int fontSize_ = -1;
    QFont font_;
    std::unique_ptr<QFontMetrics> metrics_;
};

TBitmapImage::TBitmapImage(int Width, int Height) : canvas_(std::make_unique<QtCanvas>(*this))
{
    // Both sizes start at -1, so even a 0 × 0 bitmap passes the equality test in Resize and gets
    // its real size.
    Resize(Width, Height);
}

TBitmapImage::~TBitmapImage() = default;

int TBitmapImage::Width() const { return width_; }
int TBitmapImage::Height() const { return height_; }
void TBitmapImage::SetBitmapWidth(int Width) { Resize(Width, height_); }
void TBitmapImage::SetBitmapHeight(int Height) { Resize(width_, Height); }
TCanvas& TBitmapImage::Canvas() { return *canvas_; }

// Like a bitmap of the platform, a resized bitmap keeps what it showed in the common area; what
// it gains is white.
void TBitmapImage::Resize(int Width, int Height)
{
    Width = std::max(0, Width);
    Height = std::max(0, Height);
    if (Width == width_ && Height == height_)
        return;
    const QRect kept(0, 0, std::max(0, std::min(width_, Width)), std::max(0, std::min(height_, Height)));
    if (Width > image_.width() || Height > image_.height()) {
        // The width gains half of the old store as reserve: a store 100 wide asked for 101 becomes
        // 150, and later growth up to 150 needs no new one.
        QImage store(std::max(Width, image_.width() * 3 / 2), std::max(Height, image_.height()),
                     QImage::Format_RGB32);
        store.fill(Qt::white);
        if (!kept.isEmpty() && !store.isNull()) {
            QPainter p(&store);
            p.drawImage(kept.topLeft(), image_, kept);
        }
        image_ = store;
    } else if (!image_.isNull()) {
        QPainter p(&image_);
        // The reused store may still hold pixels from a time when the bitmap was larger, so the
        // gained strips are whitened. Growing from 50 to 60 wide fills columns 50 to 59; a side
        // that shrinks gives an empty rectangle.
        p.fillRect(QRect(kept.right() + 1, 0, Width - kept.width(), Height), Qt::white);
        p.fillRect(QRect(0, kept.bottom() + 1, Width, Height - kept.height()), Qt::white);
    }
    // The new size is stored before the callbacks, because they read it back through Width and
    // Height.
    width_ = Width;
    height_ = Height;
    if (OnResize)
        OnResize();
    Changed();
}

QImage TBitmapImage::Bitmap() const { return image_.copy(0, 0, width_, height_); }

void TBitmapImage::DrawOn(QPainter& Painter) const
{
    Painter.drawImage(QPoint(0, 0), image_, QRect(0, 0, width_, height_));
}

void TBitmapImage::Changed()
{
    // The canvas methods get here with their painter still open, so a handler must not start
    // another one on the store.
    if (OnChange)
        OnChange();
}

} // namespace VCL
