// libFuzzer entry for the lesson reader: every input must be read or refused without a fault, each
// fault placed inside the text and worded in both languages, and a lesson it accepts must hold what
// its limits allow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "form/Lesson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    const FORM::TLessonRead read = FORM::ReadLesson(text);
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (read.Faults.size() > FORM::LessonFaultLimit + 1 || (!read && read.Faults.empty()))
        std::abort();
    for (const FORM::TLessonFault& fault : read.Faults) {
        if (fault.Line < 1 || fault.Line > lines || fault.Column < 1 ||
            static_cast<std::size_t>(fault.Column) > text.size() + 1)
            std::abort();
        for (FORM::TLanguage language : {FORM::TLanguage::Russian, FORM::TLanguage::English})
            if (fault.Message("f", language).empty())
                std::abort();
    }
    if (!read)
        return 0;
    const FORM::TLesson& lesson = *read.Value;
    if (lesson.Steps.empty() || lesson.Steps.size() > FORM::LessonStepLimit ||
        !(lesson.SpeaksIn(FORM::TLanguage::Russian) || lesson.SpeaksIn(FORM::TLanguage::English)))
        std::abort();
    for (const FORM::TLessonStep& step : lesson.Steps) {
        if (step.Operations.size() > FORM::LessonOperationLimit)
            std::abort();
        // Said plainly a text grows by its items' bullets alone, each two bytes longer than "- ".
        for (FORM::TLanguage language : {FORM::TLanguage::Russian, FORM::TLanguage::English})
            if (lesson.SpeaksIn(language) &&
                FORM::PlainText(step.Text[static_cast<std::size_t>(language)]).size() >
                    FORM::LessonTextLimit * 2)
                std::abort();
    }
    return 0;
}
