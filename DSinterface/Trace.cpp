/*
 * Prints lines to standard error, flushed one by one; the switch is read once, at the first call.
 */
#include "DSinterface/Trace.h"

#include <cstdio>

void TraceLine(const QString& Line)
{
    static const bool on = qEnvironmentVariableIsSet("DSTRUCTS_TRACE");
    if (!on)
        return;
    const QByteArray bytes = Line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}
