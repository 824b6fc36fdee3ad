#pragma once

#include <vector>

#include "i18n/Catalogue.h"

namespace FORM {

// What a key or a context menu item asks for. The core runs the first ones itself
// (TFormCore::Run); the last four open a window or a save dialog of the front-end.
enum class TCommand {
    Add,
    Take,
    ShowStack,
    ShowQueue,
    ShowSystem,
    PreviousStack,
    NextStack,
    Method0,
    Method1,
    Method2,
    Method3,
    Undo,
    Redo,
    ExplainRepacking,
    ShowHistory,
    SaveChain,
    SaveMemoryMap,
};

// Keys in the portable form "Ctrl+Shift+Z": modifiers Ctrl, Shift, Alt in that order, then one
// key; both QKeySequence and a browser's key handler read it. A command may have several rows
// (Redo has two); the first is the one a menu shows.
struct TShortcut {
    TCommand Command;
    const char* Keys;
    I18N::TText Caption;
};

const std::vector<TShortcut>& Shortcuts();

// The menu's caption of a command (the one of its first row), in the program's language.
const char* CommandCaption(TCommand Command);

// Whether the command's key is the window's wherever the focus is (true), or only the value
// field's (false): Enter adds from the field, as a click on its default button, and elsewhere
// keeps its own meaning (a focused button's click, a dialog's default).
bool IsWindowKey(TCommand Command);

// Whether the core runs the command (true) or a front-end does (false).
bool IsCoreCommand(TCommand Command);

} // namespace FORM
