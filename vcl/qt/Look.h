#pragma once

#include <QApplication>
#include <QStyleFactory>

#include "vcl/qt/Fonts.h"

namespace VCL {

// The classic desktop look the form was designed for: the "Windows" style and the form's font.
inline void UseClassicLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setFont(FormFont());
}

// Tools and tests that only draw never need a display: without a platform chosen, they take the
// offscreen one. Call before the application object exists.
inline void PreferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace VCL
