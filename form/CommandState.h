#pragma once

#include <vector>

#include "form/Commands.h"
#include "form/FormCore.h"

namespace FORM {

// Whether a command would do something now: a menu shows the others disabled. A key of a
// disabled command still goes to the core, which then does nothing.
bool CommandEnabled(const TFormCore& Core, const TFormView& View, TCommand Command);

// The commands in the order of the shortcut table, each once: the context menu's items.
std::vector<TCommand> MenuCommands();

// The keys a menu shows for a command: those of its first row in the table.
const char* CommandKeys(TCommand Command);

} // namespace FORM
