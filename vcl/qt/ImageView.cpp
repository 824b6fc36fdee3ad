/*
 * Ties a bitmap to a widget: its size callback resizes the widget, its change callback schedules
 * the repaint that draws it.
 */
#include "vcl/qt/ImageView.h"

#include <QPainter>

namespace VCL {

TImageView::TImageView(QWidget* parent) : QWidget(parent), image_(0, 0)
{
    image_.OnResize = [this] { Follow(); };
    image_.OnChange = [this] { update(); };
}

void TImageView::Follow() { resize(image_.Width(), image_.Height()); }

void TImageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    image_.DrawOn(p);
}

} // namespace VCL
