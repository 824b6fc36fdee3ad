#pragma once

#include <QIcon>
#include <QPixmap>

// The window's icon: three boxes of a stack in the program's colours, its top marked.
QIcon FormIcon();

// The same drawing at any square size, for the icons of the installed web page.
QPixmap FormIconPixmap(int Size);
