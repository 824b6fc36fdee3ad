/*
 * Derives what the context menu, the save commands and the picture tooltips show from the command
 * table, so keys and captions stay defined in one place. PictureHint joins the first keys and the
 * captions of a few commands into one tooltip, with InSentence adapting each caption. SaveTargetOf
 * redirects only a chain save, by the window in front.
 */
#include "form/CommandState.h"

#include "i18n/Catalogue.h"

namespace FORM {

namespace {

using C = TControl;

// A caption as it reads inside a sentence: its first letter small and no closing ellipsis. The
// captions begin with a capital of the basic Latin or Cyrillic alphabet.
std::string InSentence(std::string Caption)
{
    const std::string ellipsis = "\u2026";
    if (Caption.ends_with(ellipsis))
        Caption.erase(Caption.size() - ellipsis.size());
    // Compared as unsigned bytes: where plain char is signed, 0xD0 would read as a negative number
    // and no Cyrillic test could match.
    unsigned char* first = reinterpret_cast<unsigned char*>(Caption.data());
    if (Caption.size() >= 2 && first[0] == 0xD0 && first[1] >= 0x90 && first[1] <= 0x9F) {
        first[1] += 0x20; // А … П
    } else if (Caption.size() >= 2 && first[0] == 0xD0 && first[1] >= 0xA0 && first[1] <= 0xAF) {
        // From р on the small letters have another lead byte, so both bytes change: Р is D0 A0, р
        // is D1 80. Ё, D0 81, is in neither range and stays capital.
        first[0] = 0xD1; // Р … Я
        first[1] -= 0x20;
    } else if (!Caption.empty() && first[0] >= 'A' && first[0] <= 'Z') {
        first[0] += 'a' - 'A';
    }
    return Caption;
}

} // namespace

TSaved SaveTargetOf(TSaved Asked, TFrontWindow Front)
{
    if (Asked != TSaved::Chain)
        return Asked;
    switch (Front) {
    case TFrontWindow::History: return TSaved::History;
    case TFrontWindow::Repacking: return TSaved::BeforeAfter;
    case TFrontWindow::Exercises: return TSaved::Score;
    case TFrontWindow::Main: break;
    }
    return TSaved::Chain;
}

std::vector<TCommand> MenuCommands()
{
    std::vector<TCommand> commands;
    for (const TCommandRow& row : CommandTable())
        if (row.Act.Kind != TActKind::Language)
            commands.push_back(row.Command);
    return commands;
}

const char* CommandKeys(TCommand Command) { return CommandRow(Command).Keys.front(); }

bool StartsMenuGroup(TCommand Command) { return CommandRow(Command).StartsMenuGroup; }
std::string PictureHint(TControl Picture)
{
    using enum TCommand;
    // Any picture other than imgNStks gets the second list.
    const std::vector<TCommand> offered =
        Picture == C::imgNStks ? std::vector{ExplainRepacking, SaveMemoryMap, PreviousStack, NextStack}
                               : std::vector{Undo, Redo, ExplainRepacking, ShowHistory, SaveChain};
    std::string hint = std::string(I18N::Text(I18N::TText::MenuHint)) + ";\n";
    for (std::size_t i = 0; i < offered.size(); ++i)
        hint += (i ? ", " : "") + std::string(CommandKeys(offered[i])) + " — " +
                InSentence(CommandCaption(offered[i]));
    return hint;
}

} // namespace FORM
