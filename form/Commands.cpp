#include "form/Commands.h"

namespace FORM {

const std::vector<TShortcut>& Shortcuts()
{
    using enum TCommand;
    static const std::vector<TShortcut> table = {
        {Add, "Enter", "Добавить"},
        {Take, "Ctrl+D", "Достать"},
        {ShowStack, "F2", "Стек"},
        {ShowQueue, "F3", "Очередь"},
        {ShowSystem, "F4", "Система стеков"},
        {PreviousStack, "PgUp", "Предыдущий стек"},
        {NextStack, "PgDown", "Следующий стек"},
        {Method0, "F5", "Метод 1: поровну"},
        {Method1, "F6", "Метод 2: тенденции роста"},
        {Method2, "F7", "Метод 3: комбинированный"},
        {Method3, "F8", "Метод 4: адаптивный"},
        {Undo, "Ctrl+Z", "Отменить"},
        {Redo, "Ctrl+Y", "Повторить"},
        {Redo, "Ctrl+Shift+Z", "Повторить"},
        {ExplainRepacking, "Ctrl+E", "Объяснить перепаковку…"},
        {ShowHistory, "Ctrl+H", "История…"},
        {SaveChain, "Ctrl+S", "Сохранить цепочку…"},
        {SaveMemoryMap, "Ctrl+Shift+S", "Сохранить карту памяти…"},
    };
    return table;
}

const char* CommandCaption(TCommand Command)
{
    for (const TShortcut& shortcut : Shortcuts())
        if (shortcut.Command == Command)
            return shortcut.Caption;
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
