#include <QApplication>
#include <QMessageBox>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

#include "DSinterface/DSinterface.h"
#include "DSinterface/Settings.h"
#include "DSinterface/Translators.h"
#include "i18n/Catalogue.h"
#include "vcl/qt/Exception.h"
#include "vcl/qt/Look.h"

namespace {

// Exit codes of our own, apart from Qt's abort.
constexpr int NoDisplayExit = 3;
constexpr int UsageExit = 2;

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

// "--lang en" or "--lang=ru": the language asked for on the command line. Bad is set when the
// option names no language of the program.
std::optional<FORM::TLanguage> LanguageAsked(int argc, char* argv[], bool& Bad)
{
    constexpr std::string_view option = "--lang";
    std::optional<FORM::TLanguage> asked;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view name;
        if (arg == option && i + 1 < argc)
            name = argv[++i];
        else if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=')
            name = arg.substr(option.size() + 1);
        else if (arg == option)
            Bad = true;
        else
            continue;
        asked = I18N::LanguageNamed(name);
        Bad = Bad || !asked;
    }
    return asked;
}

FORM::TLanguage StartLanguage(const std::optional<FORM::TLanguage>& Asked)
{
    if (Asked)
        return *Asked;
    return SETTINGS::RememberedLanguage().value_or(I18N::LanguageOfEnvironment());
}

} // namespace

int main(int argc, char* argv[])
{
    // A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default ends the program
    // and loses the session; ignored, the write fails with EFBIG and the save tells why.
    std::signal(SIGXFSZ, SIG_IGN);
    bool bad = false;
    const std::optional<FORM::TLanguage> asked = LanguageAsked(argc, argv, bad);
    SETTINGS::KeepSettingsInConfigFolder();
    I18N::SetLanguage(StartLanguage(asked));
    if (bad) {
        std::cerr << I18N::Text(I18N::TText::LangUsage) << '\n';
        return UsageExit;
    }
    if (NoDisplay(argc, argv)) {
        std::cerr << I18N::Text(I18N::TText::NoDisplay) << '\n';
        return NoDisplayExit;
    }
    QApplication application(argc, argv);
    // The names QSettings files what the program remembers under.
    QApplication::setOrganizationName(QStringLiteral("dstructs"));
    QApplication::setApplicationName(QStringLiteral("dstructs"));
    VCL::UseClassicLook();
    // The language changes in the window from then on (TForm1::ChooseLanguage), the session kept.
    const TTranslators translators(I18N::Language());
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
