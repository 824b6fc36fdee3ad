#pragma once

#include <QString>
#include <optional>

#include "i18n/Language.h"

// What the program remembers between runs (its language, and Qt's file dialog's own history) is
// kept in the user's configuration folder as the XDG conventions give it, and nowhere else.
namespace SETTINGS {

// $XDG_CONFIG_HOME/dstructs, or ~/.config/dstructs without it, made if missing; empty when there
// is neither, or the folder cannot be made or written.
QString ConfigFolder();

// Points every settings file of the user's scope (Qt's file dialog's "QtProject" among them) at
// ConfigFolder(), or, when there is none, at a scratch folder removed at exit: the program then
// remembers nothing, and writes nothing anywhere else. Before any settings are read.
void KeepSettingsInConfigFolder();

std::optional<I18N::TLanguage> RememberedLanguage();
void RememberLanguage(I18N::TLanguage Language);

} // namespace SETTINGS
