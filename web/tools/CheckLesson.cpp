#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "form/Lesson.h"
#include "i18n/Catalogue.h"

// Checks a lesson before it is packed into a page (web/tools/lesson-page.mjs) with the reader the
// page opens it with, as `dstructs --check-lesson` does: every fault on stderr with its line and
// column, in the language of --lang (English unless told). A lesson that can be opened prints its
// titles on stdout, a line each, "ru Заголовок": the package's manifest names the lesson by them.
// Usage: node lesson_check.js [--lang ru|en] LESSON.json
int main(int argc, char* argv[])
{
    I18N::TLanguage language = I18N::TLanguage::English;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--lang" && i + 1 < argc)
            language = I18N::LanguageNamed(argv[++i]).value_or(language);
        else
            path = arg;
    }
    if (path.empty()) {
        std::cerr << "usage: lesson_check [--lang ru|en] LESSON.json\n";
        return 2;
    }
    std::ifstream file(path, std::ios::binary);
    // One byte past the limit is enough for the reader to refuse the file unread.
    std::string text(FORM::LessonFileLimit + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file && !file.eof()) {
        std::cerr << I18N::Text(I18N::TText::LessonCannotOpen, language,
                                {{"file", path}, {"reason", std::strerror(errno)}})
                  << '\n';
        return EXIT_FAILURE;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    const FORM::TLessonRead read = FORM::ReadLesson(text);
    for (const FORM::TLessonFault& fault : read.Faults)
        std::cerr << fault.Message(path, language) << '\n';
    if (!read)
        return EXIT_FAILURE;
    for (const I18N::TLanguage spoken : {I18N::TLanguage::Russian, I18N::TLanguage::English})
        if (read.Value->SpeaksIn(spoken))
            std::cout << I18N::LanguageCode(spoken) << ' '
                      << read.Value->Title[static_cast<std::size_t>(spoken)] << '\n';
    return EXIT_SUCCESS;
}
