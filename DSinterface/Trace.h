#pragma once

#include <QString>

// A line of the window's state on the standard error, for the end-to-end test that drives the real
// program; only when the environment sets DSTRUCTS_TRACE, so that a user's program prints nothing.
void TraceLine(const QString& Line);
