#pragma once

#include <QIcon>

// The window's icon: three boxes of a stack in the program's colours, its top marked.
QIcon FormIcon();
