/*
 * Paints the window icon in code on a 16-unit grid scaled to each requested size, so one drawing
 * serves every resolution the icon holds.
 */
#include "DSinterface/FormIcon.h"

#include <QPainter>

#include "vcl/qt/BitmapImage.h"

QPixmap FormIconPixmap(int Size)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = Size / 16.0;
    p.setPen(QPen(Qt::black, unit));
    const VCL::TColor fills[] = {VCL::clCellGreen, VCL::clCellGreen, VCL::clTopCoral};
    for (int k = 0; k < 3; ++k) {
        p.setBrush(VCL::ToQColor(fills[k]));
        // Bars stack upwards from the bottom: k = 0, 1, 2 start at 11, 6.5 and 2 units, so the
        // coral one ends on top, where the blue frame goes.
        p.drawRect(QRectF(2 * unit, (11 - 4.5 * k) * unit, 12 * unit, 4 * unit));
    }
    p.setPen(QPen(VCL::ToQColor(VCL::clFrameBlue), 1.5 * unit));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5 * unit, 1.5 * unit, 13 * unit, 4.5 * unit));
    p.end();
    return pixmap;
}

QIcon FormIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(FormIconPixmap(size));
    return icon;
}
