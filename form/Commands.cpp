/*
 * Holds the table of commands and answers questions about them from it. Each row ties a command to
 * its keys, its caption and an act, and the lookups go through CommandRow, so a change to a row
 * reaches the menu, the shortcuts and the list of keys together. CommandEnabled sets a row's act
 * against the core's present state, while the tables themselves are built on first use and stay
 * constant. KeyRows turns the same data, with the explanation's keys, into text for a person.
 */
#include "form/Commands.h"

#include <algorithm>

#include "form/FormCore.h"
#include "i18n/Catalogue.h"

namespace FORM {

namespace {

// These helpers name only the fields their kind uses; the rest keep the defaults of TAct, so a
// field must be read only after Kind is checked.
constexpr TAct Click(TControl Button) { return {.Kind = TActKind::Click, .Control = Button}; }
constexpr TAct Choose(TControl Radio) { return {.Kind = TActKind::Choose, .Control = Radio}; }
constexpr TAct Slide(TControl Bar, int Step)
{
    return {.Kind = TActKind::Slide, .Control = Bar, .Step = Step};
}
constexpr TAct StepHistory(int Step) { return {.Kind = TActKind::StepHistory, .Step = Step}; }
constexpr TAct Open(TCompanion Companion) { return {.Kind = TActKind::Open, .Companion = Companion}; }
constexpr TAct Save(TSaved What) { return {.Kind = TActKind::Save, .Saved = What}; }
constexpr TAct Speak(TLanguage Language) { return {.Kind = TActKind::Language, .Language = Language}; }

// Names for the two positional flags of a row. StartsMenuGroup comes before SystemOnly, so a row
// that is InSystem without opening a group has to spell out false first.
constexpr bool NewGroup = true;
constexpr bool InSystem = true;

} // namespace

const std::vector<TCommandRow>& CommandTable()
{
    using enum TCommand;
    using T = I18N::TText;
    using C = TControl;
    // A row a command, however long.
    // clang-format off
    static const std::vector<TCommandRow> table = {
        {Add, "Add", {"Enter"}, T::CommandAdd, Click(C::btnStkAdd), false, false, TKeyScope::ValueField},
        {Take, "Take", {"Ctrl+D"}, T::CommandTake, Click(C::btnStkRead)},
        {ShowStack, "ShowStack", {"F2"}, T::CommandShowStack, Choose(C::rbStack), NewGroup},
        {ShowQueue, "ShowQueue", {"F3"}, T::CommandShowQueue, Choose(C::rbQueue)},
        {ShowSystem, "ShowSystem", {"F4"}, T::CommandShowSystem, Choose(C::rbNStacks)},
        {PreviousStack, "PreviousStack", {"PgUp"}, T::CommandPreviousStack, Slide(C::tbActive, -1), NewGroup, InSystem},
        {NextStack, "NextStack", {"PgDown"}, T::CommandNextStack, Slide(C::tbActive, 1), false, InSystem},
        {Method0, "Method0", {"F5"}, T::CommandMethod0, Choose(MethodRadios[0]), NewGroup, InSystem},
        {Method1, "Method1", {"F6"}, T::CommandMethod1, Choose(MethodRadios[1]), false, InSystem},
        {Method2, "Method2", {"F7"}, T::CommandMethod2, Choose(MethodRadios[2]), false, InSystem},
        {Method3, "Method3", {"F8"}, T::CommandMethod3, Choose(MethodRadios[3]), false, InSystem},
        {Undo, "Undo", {"Ctrl+Z"}, T::CommandUndo, StepHistory(-1), NewGroup},
        {Redo, "Redo", {"Ctrl+Y", "Ctrl+Shift+Z"}, T::CommandRedo, StepHistory(1)},
        {ExplainRepacking, "ExplainRepacking", {"Ctrl+E"}, T::CommandExplain, Open(TCompanion::Repacking), NewGroup},
        {ShowHistory, "ShowHistory", {"Ctrl+H"}, T::CommandHistory, Open(TCompanion::History)},
        {ShowExercises, "ShowExercises", {"F9"}, T::CommandExercises, Open(TCompanion::Exercises)},
        {SaveChain, "SaveChain", {"Ctrl+S"}, T::CommandSaveChain, Save(TSaved::Chain), NewGroup},
        // The memory map is the system's alone.
        {SaveMemoryMap, "SaveMemoryMap", {"Ctrl+Shift+S"}, T::CommandSaveMap, Save(TSaved::MemoryMap), false, InSystem},
        // Ctrl+O and Ctrl+Shift+O are the browsers' (a file, the bookmarks).
        {OpenLesson, "OpenLesson", {"Ctrl+Shift+L"}, T::LessonOpen, {.Kind = TActKind::OpenLesson}, NewGroup},
        {ShowKeys, "ShowKeys", {"F1"}, T::CommandKeys, Open(TCompanion::Keys), NewGroup},
        // Browsers and desktops leave Ctrl+Shift with a digit alone; with a letter many take it
        // (reloading, developer tools, an input method's Unicode and emoji entry).
        {LanguageRussian, "LanguageRussian", {"Ctrl+Shift+1"}, T::LanguageRussian, Speak(TLanguage::Russian), NewGroup},
        {LanguageEnglish, "LanguageEnglish", {"Ctrl+Shift+2"}, T::LanguageEnglish, Speak(TLanguage::English)},
    };
    // clang-format on
    return table;
}

const TCommandRow& CommandRow(TCommand Command)
{
    const std::vector<TCommandRow>& table = CommandTable();
    // The search result is used unchecked, so every TCommand must have a row: a new enumerator
    // needs its line in the table before anything asks about it.
    return *std::find_if(table.begin(), table.end(),
                         [Command](const TCommandRow& Row) { return Row.Command == Command; });
}

const std::vector<TShortcut>& Shortcuts()
{
    // Flattened once from the table, one entry per key: Redo gives two entries with the same
    // command and caption, Ctrl+Y first. The key pointers are those of the table's string
    // literals, so they stay valid.
    static const std::vector<TShortcut> keys = [] {
        std::vector<TShortcut> rows;
        for (const TCommandRow& row : CommandTable())
            for (const char* key : row.Keys)
                rows.push_back({row.Command, key, row.Caption});
        return rows;
    }();
    return keys;
}

// The row holds a text identifier, not the text, so the caption is looked up at each call and the
// table need not be rebuilt for another language.
const char* CommandCaption(TCommand Command) { return I18N::Text(CommandRow(Command).Caption); }

bool IsWindowKey(TCommand Command) { return CommandRow(Command).Scope == TKeyScope::Window; }

bool IsCoreCommand(TCommand Command)
{
    switch (CommandRow(Command).Act.Kind) {
    case TActKind::Click:
    case TActKind::Choose:
    case TActKind::Slide:
    case TActKind::StepHistory: return true;
    case TActKind::Open:
    case TActKind::Save:
    case TActKind::Language:
    case TActKind::OpenLesson: break;
    }
    return false;
}

std::optional<TLanguage> LanguageOf(TCommand Command)
{
    const TAct& act = CommandRow(Command).Act;
    // Language has a default in every act, Russian, so without this test a command such as Undo
    // would pass for a language choice.
    if (act.Kind != TActKind::Language)
        return std::nullopt;
    return act.Language;
}

namespace {

// A radio button's command does something only while another button of its group is checked.
bool CanChoose(const TControlState& Radio) { return Radio.Enabled && !Radio.Checked; }

} // namespace

bool CommandEnabled(const TFormCore& Core, TCommand Command)
{
    const TModel& model = Core.Model();
    const TCommandRow& row = CommandRow(Command);
    // Comes before the act is looked at: PgUp and PgDown stay disabled while a stack or a queue is
    // shown, whatever the state of their track bar.
    if (row.SystemOnly && model.StructKind != skNStacks)
        return false;
    const TAct& act = row.Act;
    // Looked up for every kind. Acts without a control carry the default GroupBox1, and their
    // cases below ignore the result.
    const TControlState& control = model.At(act.Control);
    switch (act.Kind) {
    case TActKind::Click: return control.Enabled;
    case TActKind::Choose: return CanChoose(control);
    case TActKind::Slide: {
        // The position comes from the model, the limits from what is shown. A step that would
        // leave the range disables the command: with Value equal to Minimum, PreviousStack asks
        // for Minimum − 1 and is refused, while NextStack is allowed if Maximum is larger.
        const TControlShown& range = Core.Shown().At(act.Control);
        const int to = control.Value + act.Step;
        return control.Enabled && to >= range.Minimum && to <= range.Maximum;
    }
    // Only the sign of Step picks the direction: −1 asks about undo, 1 about redo.
    case TActKind::StepHistory: return act.Step < 0 ? Core.History().CanUndo() : Core.History().CanRedo();
    case TActKind::Open:
    case TActKind::Save:
    case TActKind::OpenLesson: return true;
    // The language already in use is disabled, as a checked radio button is.
    case TActKind::Language: return act.Language != model.Language;
    }
    return false;
}

const std::vector<TPlayerKey>& PlayerKeys()
{
    using enum TPlayerCommand;
    using T = I18N::TText;
    // Only the four player commands that have a key are listed; TogglePlay, PageEarlier and
    // PageLater have no row, so a search here for one of them finds nothing.
    static const std::vector<TPlayerKey> table = {
        {StepBack, "back", "Left", T::KeysStepBack},
        {StepForward, "forward", "Right", T::KeysStepForward},
        {Rewind, "rewind", "Home", T::KeysRewind},
        {ToEnd, "end", "End", T::KeysToEnd},
    };
    return table;
}

namespace {

// The arrows as they are printed on the keys.
std::string Readable(const char* Keys)
{
    // Copied into a string so that == compares the characters, not the pointers. The whole text
    // must match: Home and End pass unchanged, and so would an arrow with a modifier.
    const std::string keys = Keys;
    if (keys == "Left")
        return "\u2190";
    if (keys == "Right")
        return "\u2192";
    return keys;
}

// A menu's caption in a list: without the ellipsis that says the command opens something.
std::string ListCaption(const char* Caption)
{
    std::string text = Caption;
    const std::string ellipsis = "\u2026";
    // The ellipsis is one character but several bytes in UTF-8, so its size in bytes is cut off.
    // The capital stays, unlike in a tooltip, since each caption stands on its own line.
    if (text.ends_with(ellipsis))
        text.erase(text.size() - ellipsis.size());
    return text;
}

} // namespace

std::vector<TKeyRow> KeyRows()
{
    std::vector<TKeyRow> rows;
    for (const TCommandRow& row : CommandTable()) {
        std::string keys;
        for (const char* key : row.Keys) {
            if (!keys.empty())
                keys += ", ";
            // A key of the value field is wrapped in a phrase saying where it works; Enter for Add
            // is the one such key. The separator is added before this, so Redo reads "Ctrl+Y,
            // Ctrl+Shift+Z" in a single row.
            keys += row.Scope == TKeyScope::Window
                        ? Readable(key)
                        : I18N::Text(I18N::TText::KeysInValueField, {{"keys", key}});
        }
        rows.push_back({std::move(keys), ListCaption(I18N::Text(row.Caption))});
    }
    for (const TPlayerKey& key : PlayerKeys())
        rows.push_back({Readable(key.Keys), I18N::Text(key.Caption)});
    // CloseKey belongs to no table, so its row is added by hand, last.
    rows.push_back({CloseKey, I18N::Text(I18N::TText::KeysClose)});
    return rows;
}

} // namespace FORM
