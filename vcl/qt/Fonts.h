#pragma once

#include <QFont>

namespace VCL {

// The form's "MS Sans Serif" does not exist here; Liberation Sans has its metrics closely
// enough that every caption of the form fits at the form's sizes, which DejaVu Sans does not.
inline QFont FormFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

} // namespace VCL
