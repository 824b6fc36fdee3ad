#include "form/Commands.h"

#include "i18n/Catalogue.h"

namespace FORM {

const std::vector<TShortcut>& Shortcuts()
{
    using enum TCommand;
    using T = I18N::TText;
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
    };
    return table;
}

const char* CommandCaption(TCommand Command)
{
    for (const TShortcut& shortcut : Shortcuts())
        if (shortcut.Command == Command)
            return I18N::Text(shortcut.Caption);
    return "";
}

bool IsWindowKey(TCommand Command) { return Command != TCommand::Add; }

bool IsCoreCommand(TCommand Command)
{
    switch (Command) {
    case TCommand::ExplainRepacking:
    case TCommand::ShowHistory:
    case TCommand::SaveChain:
    case TCommand::SaveMemoryMap: return false;
    default: return true;
    }
}

} // namespace FORM
