#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/Controls.h"
#include "form/Language.h"
#include "i18n/Catalogue.h"

namespace FORM {

class TFormCore;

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
    ShowExercises,
    SaveChain,
    SaveMemoryMap,
    OpenLesson,
    ShowKeys,
    LanguageRussian,
    LanguageEnglish,
};

// What the program saves, for the file name its save dialog suggests.
enum class TSaved { Chain, MemoryMap, BeforeAfter, History };

// The windows beside the main one, which a command opens.
enum class TCompanion { Repacking, History, Keys, Exercises };

// What a command does. The core runs the first four as the click they stand for, and only while
// that click could be made; the others are the front-end's.
enum class TActKind {
    Click, // a click on the button Control
    Choose, // the radio button Control checked
    Slide, // the track bar Control moved Step, as its own arrow keys move it
    StepHistory, // Step steps through the history
    Open, // the companion Companion opened
    Save, // Saved saved; for the chain, what the window in front shows (SaveTargetOf)
    Language, // the window in Language
    OpenLesson, // a lesson's file asked for and opened in the lesson's window
};

// A kind with its argument; the other fields keep their defaults.
struct TAct {
    TActKind Kind;
    TControl Control = TControl::GroupBox1;
    int Step = 0;
    TCompanion Companion = TCompanion::Keys;
    TSaved Saved = TSaved::Chain;
    TLanguage Language = TLanguage::Russian;
};

// Where a command's keys work: everywhere in the window, or only in the value field, where Enter
// adds as a click on its default button does, and elsewhere keeps its own meaning (a focused
// button's click, a dialog's default).
enum class TKeyScope { Window, ValueField };

// One command of the keys and the context menu: all that the program knows of it.
struct TCommandRow {
    TCommand Command;
    // Its name in the page's scripts.
    const char* Name;
    // In the portable form "Ctrl+Shift+Z": modifiers Ctrl, Shift, Alt in that order, then one
    // key; both QKeySequence and a browser's key handler read it. The first is the one a menu
    // shows.
    std::vector<const char*> Keys;
    I18N::TText Caption;
    TAct Act;
    // A separator comes before it in the context menu.
    bool StartsMenuGroup = false;
    // Offered only while the system of stacks is shown, over what Act asks.
    bool SystemOnly = false;
    TKeyScope Scope = TKeyScope::Window;
};

// Every command, in the order of the menu and of the list of keys.
const std::vector<TCommandRow>& CommandTable();
const TCommandRow& CommandRow(TCommand Command);

// Whether a command would do something now: a menu shows the others disabled. A key of a
// disabled command still goes to the core, which then does nothing.
bool CommandEnabled(const TFormCore& Core, TCommand Command);

// One key of a command, a row for each: Redo has two.
struct TShortcut {
    TCommand Command;
    const char* Keys;
    I18N::TText Caption;
};

const std::vector<TShortcut>& Shortcuts();

// The menu's caption of a command, in the program's language.
const char* CommandCaption(TCommand Command);

// Whether the command's key is the window's wherever the focus is (true), or only the value
// field's (false).
bool IsWindowKey(TCommand Command);

// Whether the core runs the command (true) or a front-end does (false).
bool IsCoreCommand(TCommand Command);

// The language a command chooses, none for the other commands. The context menus show these
// in a group (on the desktop a submenu) of their own.
std::optional<TLanguage> LanguageOf(TCommand Command);

// What the repacking's explanation's buttons do. The first four are also its keys, in its window
// or panel wherever the focus is, except on the speed slider, which the arrows, Home and End move
// as a slider's own keys.
enum class TPlayerCommand { StepBack, StepForward, Rewind, ToEnd, TogglePlay, PageEarlier, PageLater };
struct TPlayerKey {
    TPlayerCommand Command;
    // Its name in the page's scripts.
    const char* Name;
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
