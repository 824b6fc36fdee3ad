#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "DSinterface/DSinterface.h"
#include "vcl/qt/Exception.h"
#include "vcl/qt/Look.h"

namespace {

// Exit codes of our own, apart from Qt's abort.
constexpr int NoDisplayExit = 3;

bool Set(const char* Name)
{
    const char* value = std::getenv(Name);
    return value != nullptr && *value != '\0';
}

// Qt aborts when its platform plugin finds no display. Without a platform chosen by hand (the
// variable or -platform), an X or a Wayland display is what the window needs.
bool NoDisplay(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return false;
    if (Set("QT_QPA_PLATFORM"))
        return false;
    return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[])
{
    if (NoDisplay(argc, argv)) {
        std::cerr << "dstructs: there is no display to open the window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set). Start it in a desktop session, or serve the web "
                     "edition with ./run.sh --web and open it in a browser.\n";
        return NoDisplayExit;
    }
    QApplication application(argc, argv);
    // The names QSettings files what the program remembers under.
    QApplication::setOrganizationName(QStringLiteral("dstructs"));
    QApplication::setApplicationName(QStringLiteral("dstructs"));
    VCL::UseClassicLook();
    try {
        TForm1 form;
        form.show();
        return QApplication::exec();
    } catch (const VCL::Exception& error) {
        // The box is gone once closed; a terminal or a session log keeps the reason.
        std::cerr << "dstructs: " << error.what() << '\n';
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromUtf8(error.what()));
        return 1;
    }
}
