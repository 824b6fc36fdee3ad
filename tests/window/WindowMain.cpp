#include <QApplication>
#include <QTemporaryDir>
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
    // What the program remembers goes to a folder of the run's own, never the user's.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("dstructs-test"));
    QApplication::setApplicationName(QStringLiteral("dstructs-test"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
