#include "form/CommandState.h"

#include <algorithm>

namespace FORM {

namespace {

using C = TControl;

// A radio button's command does something only while another button of its group is checked.
bool CanChoose(const TFormView& View, C Radio) { return View.Enabled(Radio) && !View.Checked(Radio); }

} // namespace

bool CommandEnabled(const TFormCore& Core, const TFormView& View, TCommand Command)
{
    using enum TCommand;
    constexpr C methods[] = {C::rbReloc0, C::rbReloc1, C::rbReloc2, C::rbReloc3};
    const bool system = Core.StructKind == skNStacks;
    switch (Command) {
    case Take: return View.Enabled(C::btnStkRead);
    case ShowStack: return CanChoose(View, C::rbStack);
    case ShowQueue: return CanChoose(View, C::rbQueue);
    case ShowSystem: return CanChoose(View, C::rbNStacks);
    case PreviousStack: return system && View.Enabled(C::tbActive) && View.Value(C::tbActive) > 0;
    case NextStack:
        return system && View.Enabled(C::tbActive) && View.Value(C::tbActive) < View.Maximum(C::tbActive);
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
    case SaveChain: return true;
    }
    return false;
}

std::vector<TCommand> MenuCommands()
{
    std::vector<TCommand> commands;
    for (const TShortcut& shortcut : Shortcuts())
        if (std::find(commands.begin(), commands.end(), shortcut.Command) == commands.end())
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

} // namespace FORM
