#pragma once

#include <QString>

#include "i18n/Catalogue.h"

// A text of the catalogue in the program's language, for a widget.
inline QString Tr(I18N::TText Id) { return QString::fromUtf8(I18N::Text(Id)); }
