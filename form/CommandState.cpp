/*
 * Answers what a menu or tooltip needs to know about the commands: whether each would do something
 * now, in what order and groups they stand and which keys they show. Nothing is stored here: the
 * answers come from the core's shown state and from the shortcut table, so a new row there reaches
 * the menu order and the key lookup by itself, while a new command also needs its own case in
 * CommandEnabled.
 */
#include "form/CommandState.h"

#include <algorithm>

#include "i18n/Catalogue.h"

namespace FORM {

namespace {

using C = TControl;

// A radio button's command does something only while another button of its group is checked.
bool CanChoose(const TShownState& Shown, C Radio) { return Shown.At(Radio).Enabled && !Shown.At(Radio).Checked; }

// A caption as it reads inside a sentence: its first letter small and no closing ellipsis. The
// captions begin with a capital of the basic Latin or Cyrillic alphabet.
std::string InSentence(std::string Caption)
{
    const std::string ellipsis = "\u2026";
    if (Caption.ends_with(ellipsis))
        Caption.erase(Caption.size() - ellipsis.size());
    // Unsigned, because a plain char may be signed and would then never equal 0xD0. The Cyrillic
    // letters below take two bytes each in UTF-8; Ё (D0 81) lies outside both ranges and stays a
    // capital.
    unsigned char* first = reinterpret_cast<unsigned char*>(Caption.data());
    if (Caption.size() >= 2 && first[0] == 0xD0 && first[1] >= 0x90 && first[1] <= 0x9F) {
        first[1] += 0x20; // А … П
    } else if (Caption.size() >= 2 && first[0] == 0xD0 && first[1] >= 0xA0 && first[1] <= 0xAF) {
        // The small letters from р on have the next lead byte: Р is D0 A0 and becomes D1 80.
        first[0] = 0xD1; // Р … Я
        first[1] -= 0x20;
    } else if (!Caption.empty() && first[0] >= 'A' && first[0] <= 'Z') {
        first[0] += 'a' - 'A';
    }
    return Caption;
}

} // namespace

bool CommandEnabled(const TFormCore& Core, TCommand Command)
{
    const TShownState& View = Core.Shown();
    using enum TCommand;
    // Indexed by the distance from Method0, so Method0 … Method3 must stay consecutive in TCommand
    // and in the order of these buttons: Method2 gives 2 and so rbReloc2.
    constexpr C methods[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
    const bool system = Core.StructKind == skNStacks;
    switch (Command) {
    case Add: return View.At(C::btnStkAdd).Enabled;
    case Take: return View.At(C::btnStkRead).Enabled;
    case ShowStack: return CanChoose(View, C::rbStack);
    case ShowQueue: return CanChoose(View, C::rbQueue);
    case ShowSystem: return CanChoose(View, C::rbNStacks);
    case PreviousStack: return system && View.At(C::tbActive).Enabled && View.At(C::tbActive).Value > 0;
    case NextStack:
        return system && View.At(C::tbActive).Enabled && View.At(C::tbActive).Value < View.At(C::tbActive).Maximum;
    case Method0:
    case Method1:
    case Method2:
    case Method3:
        return system && CanChoose(View, methods[static_cast<int>(Command) - static_cast<int>(Method0)]);
    case Undo: return Core.History().CanUndo();
    case Redo: return Core.History().CanRedo();
    case SaveMemoryMap: return system;
    case ExplainRepacking:
    case ShowHistory:
    case SaveChain:
    case ShowKeys: return true;
    // Choosing the language already in use would change nothing: under Russian, LanguageRussian is
    // disabled and LanguageEnglish enabled.
    case LanguageRussian:
    case LanguageEnglish: return LanguageOf(Command) != I18N::Language();
    }
    return false;
}

TSaveTarget SaveTargetOf(TFrontWindow Front)
{
    switch (Front) {
    case TFrontWindow::History: return TSaveTarget::HistoryCsv;
    case TFrontWindow::Repacking: return TSaveTarget::BeforeAfter;
    case TFrontWindow::Main: break;
    }
    return TSaveTarget::Chain;
}

std::vector<TCommand> MenuCommands()
{
    std::vector<TCommand> commands;
    // Redo has two rows, and the search drops the second: a command keeps the place of its first
    // row.
    for (const TShortcut& shortcut : Shortcuts())
        if (!LanguageOf(shortcut.Command) &&
            std::find(commands.begin(), commands.end(), shortcut.Command) == commands.end())
            commands.push_back(shortcut.Command);
    return commands;
}

const char* CommandKeys(TCommand Command)
{
    for (const TShortcut& shortcut : Shortcuts())
        if (shortcut.Command == Command)
            return shortcut.Keys;
    return "";
}

bool StartsMenuGroup(TCommand Command)
{
    using enum TCommand;
    // Add opens the menu and is left out, so no separator stands above it. The groups rely on the
    // table's order: moving a row there can put a command into another group.
    for (TCommand first :
         {ShowStack, PreviousStack, Method0, Undo, ExplainRepacking, SaveChain, ShowKeys, LanguageRussian})
        if (Command == first)
            return true;
    return false;
}

std::string PictureHint(TControl Picture)
{
    using enum TCommand;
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
