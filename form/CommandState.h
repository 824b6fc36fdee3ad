#pragma once

#include <string>
#include <vector>

#include "form/Commands.h"
#include "form/FormCore.h"

namespace FORM {

// The program's windows, for a command that acts on the one in front.
enum class TFrontWindow { Main, History, Repacking, Exercises };
// What a save command saves with Front in front: Ctrl+S saves what that window shows.
TSaved SaveTargetOf(TSaved Asked, TFrontWindow Front);

// The commands in the order of the command table: the context menu's items, but for
// the languages, which follow them in a group of their own (LanguageOf).
std::vector<TCommand> MenuCommands();

// Whether a separator comes before the command in the context menu: its groups begin at these.
bool StartsMenuGroup(TCommand Command);

// The keys a menu shows for a command: its first.
const char* CommandKeys(TCommand Command);

// The tooltip of a picture (imgStk, ScrollBox1 or imgNStks) that tells a newcomer its context
// menu and the keys of what it offers: "Правая кнопка мыши — меню: …;\nCtrl+Z — отменить, …".
std::string PictureHint(TControl Picture);

} // namespace FORM
