/*
 * Keeps a position within a range and lets the current style draw it; both range setters pass the
 * old position through setValue, so it is clamped to the new limits.
 */
#include "vcl/qt/ProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <algorithm>

namespace VCL {

TProgressBar::TProgressBar(QWidget* parent) : QWidget(parent) {}

void TProgressBar::setMinimum(int Value)
{
    min_ = Value;
    setValue(position_);
}

void TProgressBar::setMaximum(int Value)
{
    max_ = Value;
    setValue(position_);
}

void TProgressBar::setValue(int Value)
{
    // std::clamp needs ordered bounds, so a maximum below the minimum counts as the minimum: with
    // 50 and 20 the position is 50.
    const int position = std::clamp(Value, min_, std::max(min_, max_));
    if (position == position_)
        return;
    position_ = position;
    update();
}

void TProgressBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    option.initFrom(this);
    option.minimum = min_;
    option.maximum = max_;
    option.progress = position_;
    option.textVisible = false;
    option.state |= QStyle::State_Horizontal;
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

} // namespace VCL
