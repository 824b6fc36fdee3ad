#pragma once

#include <string>
#include <vector>

#include "form/Commands.h"
#include "form/FormCore.h"

namespace FORM {

// Whether a command would do something now: a menu shows the others disabled. A key of a
// disabled command still goes to the core, which then does nothing.
bool CommandEnabled(const TFormCore& Core, TCommand Command);

// The program's windows, for a command that acts on the one in front.
enum class TFrontWindow { Main, History, Repacking };
// What Ctrl+S saves: what the window in front shows.
enum class TSaveTarget { Chain, HistoryCsv, BeforeAfter };
TSaveTarget SaveTargetOf(TFrontWindow Front);

// The commands in the order of the shortcut table, each once: the context menu's items, but for
// the languages, which follow them in a group of their own (LanguageOf).
std::vector<TCommand> MenuCommands();

// Whether a separator comes before the command in the context menu: its groups begin at these.
bool StartsMenuGroup(TCommand Command);

// The keys a menu shows for a command: those of its first row in the table.
const char* CommandKeys(TCommand Command);

// The tooltip of a picture (imgStk, ScrollBox1 or imgNStks) that tells a newcomer its context
// menu and the keys of what it offers: "Правая кнопка мыши — меню: …;\nCtrl+Z — отменить, …".
std::string PictureHint(TControl Picture);

} // namespace FORM
