/*
 * Holds the tables that tie commands to keys and caption ids, and answers questions about a
 * command from them. The rows are searched from the top, so their order decides both how the list
 * of keys reads and which of a command's keys counts as its first. Captions are stored as ids and
 * turned into text at each call, so they follow the language set at that moment.
 */
#include "form/Commands.h"

#include <algorithm>

#include "i18n/Catalogue.h"

namespace FORM {

const std::vector<TShortcut>& Shortcuts()
{
    using enum TCommand;
    using T = I18N::TText;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference and to the Keys pointers.
    static const std::vector<TShortcut> table = {
        {Add, "Enter", T::CommandAdd},
        {Take, "Ctrl+D", T::CommandTake},
        {ShowStack, "F2", T::CommandShowStack},
        {ShowQueue, "F3", T::CommandShowQueue},
        {ShowSystem, "F4", T::CommandShowSystem},
        {PreviousStack, "PgUp", T::CommandPreviousStack},
        {NextStack, "PgDown", T::CommandNextStack},
        {Method0, "F5", T::CommandMethod0},
        {Method1, "F6", T::CommandMethod1},
        {Method2, "F7", T::CommandMethod2},
        {Method3, "F8", T::CommandMethod3},
        {Undo, "Ctrl+Z", T::CommandUndo},
        {Redo, "Ctrl+Y", T::CommandRedo},
        {Redo, "Ctrl+Shift+Z", T::CommandRedo},
        {ExplainRepacking, "Ctrl+E", T::CommandExplain},
        {ShowHistory, "Ctrl+H", T::CommandHistory},
        {SaveChain, "Ctrl+S", T::CommandSaveChain},
        {SaveMemoryMap, "Ctrl+Shift+S", T::CommandSaveMap},
        {ShowKeys, "F1", T::CommandKeys},
        // Browsers and desktops leave Ctrl+Shift with a digit alone; with a letter many take it
        // (reloading, developer tools, an input method's Unicode and emoji entry).
        {LanguageRussian, "Ctrl+Shift+1", T::LanguageRussian},
        {LanguageEnglish, "Ctrl+Shift+2", T::LanguageEnglish},
    };
    return table;
}

const char* CommandCaption(TCommand Command)
{
    for (const TShortcut& shortcut : Shortcuts())
        if (shortcut.Command == Command)
            return I18N::Text(shortcut.Caption);
    // Reached for a command without a row: the caller still gets a valid string, not null.
    return "";
}

bool IsWindowKey(TCommand Command) { return Command != TCommand::Add; }

bool IsCoreCommand(TCommand Command)
{
    switch (Command) {
    case TCommand::ExplainRepacking:
    case TCommand::ShowHistory:
    case TCommand::SaveChain:
    case TCommand::SaveMemoryMap:
    case TCommand::ShowKeys:
    case TCommand::LanguageRussian:
    case TCommand::LanguageEnglish: return false;
    // A new command that a front-end runs needs a case above; without one it would count as the
    // core's.
    default: return true;
    }
}

std::optional<TLanguage> LanguageOf(TCommand Command)
{
    switch (Command) {
    case TCommand::LanguageRussian: return TLanguage::Russian;
    case TCommand::LanguageEnglish: return TLanguage::English;
    default: return std::nullopt;
    }
}

const std::vector<TPlayerKey>& PlayerKeys()
{
    using enum TPlayerCommand;
    using T = I18N::TText;
    static const std::vector<TPlayerKey> table = {
        {StepBack, "Left", T::KeysStepBack},
        {StepForward, "Right", T::KeysStepForward},
        {Rewind, "Home", T::KeysRewind},
        {ToEnd, "End", T::KeysToEnd},
    };
    return table;
}

namespace {

// The arrows as they are printed on the keys.
std::string Readable(const char* Keys)
{
    // A std::string, so that == compares the text and not the addresses of two literals.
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
    if (text.ends_with(ellipsis))
        text.erase(text.size() - ellipsis.size());
    return text;
}

} // namespace

std::vector<TKeyRow> KeyRows()
{
    std::vector<TKeyRow> rows;
    // listed[i] is the command of rows[i], so the two must grow together; the rows without a
    // command are added after the loop, when the pairing is no longer used.
    std::vector<TCommand> listed;
    for (const TShortcut& shortcut : Shortcuts()) {
        // The value field's key, Enter for Add, is worded together with its place, since it does
        // not add from elsewhere.
        std::string keys = IsWindowKey(shortcut.Command)
                               ? Readable(shortcut.Keys)
                               : I18N::Text(I18N::TText::KeysInValueField, {shortcut.Keys});
        const auto at = std::find(listed.begin(), listed.end(), shortcut.Command);
        if (at != listed.end()) {
            // Redo's second row lands here: its line becomes "Ctrl+Y, Ctrl+Shift+Z" and keeps the
            // first row's place and caption.
            rows[static_cast<std::size_t>(at - listed.begin())].Keys += ", " + keys;
            continue;
        }
        listed.push_back(shortcut.Command);
        rows.push_back({std::move(keys), ListCaption(I18N::Text(shortcut.Caption))});
    }
    for (const TPlayerKey& key : PlayerKeys())
        rows.push_back({Readable(key.Keys), I18N::Text(key.Caption)});
    rows.push_back({CloseKey, I18N::Text(I18N::TText::KeysClose)});
    return rows;
}

} // namespace FORM
