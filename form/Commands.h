#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/Language.h"
#include "i18n/Catalogue.h"

namespace FORM {

// What a key or a context menu item asks for. The core runs the first ones itself
// (TFormCore::Run); the others open a window, a save dialog or the window again in another
// language, which is the front-end's.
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
    ShowKeys,
    LanguageRussian,
    LanguageEnglish,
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

// The language a command chooses, none for the other commands. The context menus show these
// in a group (on the desktop a submenu) of their own.
std::optional<TLanguage> LanguageOf(TCommand Command);

// The keys of the repacking's explanation, in its window or panel wherever the focus is, except
// on the speed slider, which the arrows, Home and End move as a slider's own keys.
enum class TPlayerCommand { StepBack, StepForward, Rewind, ToEnd };
struct TPlayerKey {
    TPlayerCommand Command;
    const char* Keys;
    I18N::TText Caption;
};
const std::vector<TPlayerKey>& PlayerKeys();

// Closes a companion window or panel.
constexpr const char* CloseKey = "Esc";

// One line of the list of keys ("Клавиши", F1): the keys as a person reads them, several joined
// by ", ", and what they do.
struct TKeyRow {
    std::string Keys;
    std::string Caption;
};
// Every command with its keys in the order of the shortcut table, then the explanation's keys
// and the key that closes a companion, in the program's language.
std::vector<TKeyRow> KeyRows();

} // namespace FORM
