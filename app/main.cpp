#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "DSinterface/DSinterface.h"
#include "DSinterface/LessonWindow.h"
#include "DSinterface/Settings.h"
#include "DSinterface/Translators.h"
#include "form/Lesson.h"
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

// Qt's own options, which QApplication takes off the command line; Qt reads them with one dash or
// two.
constexpr std::array<std::string_view, 12> QtOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
constexpr std::array<std::string_view, 5> QtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& Names, std::string_view Name)
{
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

// What the command line asks for. Problem is the first thing wrong with it, and Argument the
// argument it is about; the text is written once the language is known.
struct TCommandLine {
    std::optional<I18N::TLanguage> Language;
    bool Help = false;
    bool PlatformChosen = false;
    std::optional<std::string> CheckLesson;
    std::optional<std::string> Lesson;
    std::optional<I18N::TText> Problem;
    std::string Argument;
};

// "--lang en", "--lang=RU", "--check-lesson FILE", "--lesson FILE", Qt's options and --help;
// anything else is refused.
TCommandLine ReadCommandLine(int argc, char* argv[])
{
    constexpr std::string_view lang = "--lang";
    constexpr std::string_view checkLesson = "--check-lesson";
    constexpr std::string_view lesson = "--lesson";
    TCommandLine line;
    const auto refuse = [&line](I18N::TText Problem, std::string_view Argument) {
        if (!line.Problem) {
            line.Problem = Problem;
            line.Argument = Argument;
        }
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // "--NAME FILE" or "--NAME=FILE" into Value; false when the argument is another.
        const auto fileOption = [&](std::string_view Name, std::optional<std::string>& Value) {
            if (arg != Name &&
                !(arg.starts_with(Name) && arg.size() > Name.size() && arg[Name.size()] == '='))
                return false;
            if (arg == Name && i + 1 == argc)
                refuse(I18N::TText::OptionNeedsValue, arg);
            else
                Value = arg == Name ? std::string(argv[++i]) : std::string(arg.substr(Name.size() + 1));
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            line.Help = true;
        } else if (arg == lang || (arg.starts_with(lang) && arg[lang.size()] == '=')) {
            if (arg == lang && i + 1 == argc) {
                refuse(I18N::TText::LangUsage, arg);
                continue;
            }
            const std::string_view name =
                arg == lang ? std::string_view(argv[++i]) : arg.substr(lang.size() + 1);
            line.Language = I18N::LanguageNamed(name);
            if (!line.Language)
                refuse(I18N::TText::LangUsage, arg);
        } else if (fileOption(checkLesson, line.CheckLesson) || fileOption(lesson, line.Lesson)) {
            continue;
        } else if (arg.size() > 1 && arg[0] == '-') {
            const std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
            if (Among(QtOptionsWithValue, name)) {
                if (i + 1 == argc)
                    refuse(I18N::TText::OptionNeedsValue, arg);
                ++i;
                line.PlatformChosen = line.PlatformChosen || name == "platform";
            } else if (!Among(QtFlags, name)) {
                refuse(I18N::TText::UnknownOption, arg);
            }
        } else {
            refuse(I18N::TText::StrayArgument, arg);
        }
    }
    return line;
}

// Qt aborts when its platform plugin finds no display. Without a platform chosen by hand (the
// variable or -platform), an X or a Wayland display is what the window needs.
bool NoDisplay(const TCommandLine& Line)
{
    if (Line.PlatformChosen || Set("QT_QPA_PLATFORM"))
        return false;
    return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
}

// Checks a lesson as a compiler checks a source: every fault on stderr, placed by its line and
// column; the status is whether the lesson can be opened.
int CheckLesson(const std::string& Path)
{
    std::string reason;
    const std::optional<std::string> text = ReadLessonFile(Path, reason);
    if (!text) {
        std::cerr << I18N::Text(I18N::TText::LessonCannotOpen, {{"file", Path}, {"reason", reason}}) << '\n';
        return EXIT_FAILURE;
    }
    const FORM::TLessonRead read = FORM::ReadLesson(*text);
    for (const FORM::TLessonFault& fault : read.Faults)
        std::cerr << fault.Message(Path, I18N::Language()) << '\n';
    if (!read)
        return EXIT_FAILURE;
    std::cout << I18N::Text(I18N::TText::LessonGood,
                            {{"file", Path}, {"steps", std::to_string(read.Value->Steps.size())}})
              << '\n';
    return EXIT_SUCCESS;
}

I18N::TLanguage StartLanguage(const std::optional<I18N::TLanguage>& Asked)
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
    const TCommandLine line = ReadCommandLine(argc, argv);
    SETTINGS::KeepSettingsInConfigFolder();
    I18N::SetLanguage(StartLanguage(line.Language));
    if (line.Problem) {
        std::cerr << I18N::Text(*line.Problem, {{"argument", line.Argument}}) << '\n'
                  << I18N::Text(I18N::TText::Usage) << '\n';
        return UsageExit;
    }
    if (line.Help) {
        std::cout << I18N::Text(I18N::TText::Usage) << '\n';
        return EXIT_SUCCESS;
    }
    if (line.CheckLesson)
        return CheckLesson(*line.CheckLesson);
    if (NoDisplay(line)) {
        std::cerr << I18N::Text(I18N::TText::NoDisplay) << '\n';
        return NoDisplayExit;
    }
    QApplication application(argc, argv);
    // The names QSettings files what the program remembers under.
    QApplication::setOrganizationName(QStringLiteral("dstructs"));
    QApplication::setApplicationName(QStringLiteral("dstructs"));
    // The desktop matches the window to its entry, and so to the entry's icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(DS_APP_ID));
    VCL::UseClassicLook();
    // The language changes in the window from then on (TForm1::ChooseLanguage), the session kept.
    const TTranslators translators(I18N::Language());
    try {
        TForm1 form;
        form.show();
        if (line.Lesson)
            form.OpenLesson(QString::fromStdString(*line.Lesson));
        return QApplication::exec();
    } catch (const VCL::Exception& error) {
        // The box is gone once closed; a terminal or a session log keeps the reason.
        std::cerr << "dstructs: " << error.what() << '\n';
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromUtf8(error.what()));
        return 1;
    }
}
