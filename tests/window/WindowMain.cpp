#include <QApplication>
#include <gtest/gtest.h>

#include "vcl/qt/Look.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns on every size constraint it cannot pass on to a window system.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")) && previousHandler != nullptr)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    // The window tests never need a display, also when the test list is read at build time.
    VCL::PreferOffscreen();
    previousHandler = qInstallMessageHandler(QuietHandler);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
