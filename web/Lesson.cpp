#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "form/Lesson.h"
#include "i18n/Catalogue.h"

// The lesson the page was opened with (web/page/panels/lesson.js): its file's bytes go to the
// core's reader as they came, and the page shows what the reader says of them, in the page's
// language, faults and all.
namespace {

using emscripten::val;

struct TOpenedLesson {
    // As the faults name it: the shipped lesson's file, or the address it came from.
    std::string File;
    FORM::TLessonRead Read;
};

std::optional<TOpenedLesson> Opened;

const char* KindName(FORM::TLessonBlock::TKind Kind)
{
    switch (Kind) {
    case FORM::TLessonBlock::TKind::Item:
        return "item";
    case FORM::TLessonBlock::TKind::NumberedItem:
        return "numbered";
    case FORM::TLessonBlock::TKind::Paragraph:
        break;
    }
    return "paragraph";
}

// A text's blocks and spans for the page to make text nodes of: never markup.
val Blocks(const FORM::TLessonText& Text)
{
    val blocks = val::array();
    for (const FORM::TLessonBlock& block : Text.Blocks) {
        val spans = val::array();
        for (const FORM::TLessonSpan& span : block.Spans) {
            val shown = val::object();
            shown.set("text", span.Text);
            shown.set("emphasis", span.Emphasis);
            spans.call<void>("push", shown);
        }
        val shown = val::object();
        shown.set("kind", std::string(KindName(block.Kind)));
        shown.set("number", block.Number);
        shown.set("spans", spans);
        blocks.call<void>("push", shown);
    }
    return blocks;
}

// The language a lesson is shown in: the page's where the lesson speaks it, else its own.
I18N::TLanguage ShownLanguage(const FORM::TLesson& Lesson)
{
    const I18N::TLanguage page = I18N::Language();
    if (Lesson.SpeaksIn(page))
        return page;
    return page == I18N::TLanguage::Russian ? I18N::TLanguage::English : I18N::TLanguage::Russian;
}

// Reads a lesson's file: Bytes as they came (at most one byte past the reader's limit, which the
// page stops at), named File in what the reader says of them. True when it can be opened.
bool LessonOpen(const std::string& Bytes, const std::string& File)
{
    Opened = TOpenedLesson{File, FORM::ReadLesson(Bytes)};
    return Opened->Read.Value.has_value();
}

// What the page shows of the lesson: whether there is one and it can be opened, the reader's
// faults in the page's language, and the lesson's title and texts.
val LessonShown()
{
    val shown = val::object();
    shown.set("opened", Opened.has_value());
    if (!Opened)
        return shown;
    const I18N::TLanguage language = I18N::Language();
    val faults = val::array();
    bool errors = false;
    for (const FORM::TLessonFault& fault : Opened->Read.Faults) {
        errors = errors || !fault.Warning;
        val said = val::object();
        said.set("warning", fault.Warning);
        said.set("text", fault.Message(Opened->File, language));
        faults.call<void>("push", said);
    }
    shown.set("faults", faults);
    shown.set("good", Opened->Read.Value.has_value());
    shown.set("file", Opened->File);
    if (!Opened->Read.Value)
        return shown;
    const FORM::TLesson& lesson = *Opened->Read.Value;
    const auto in = static_cast<std::size_t>(ShownLanguage(lesson));
    shown.set("title", lesson.Title[in]);
    val steps = val::array();
    for (const FORM::TLessonStep& step : lesson.Steps) {
        val shownStep = val::object();
        shownStep.set("text", Blocks(step.Text[in]));
        if (step.Question[in])
            shownStep.set("question", Blocks(*step.Question[in]));
        steps.call<void>("push", shownStep);
    }
    shown.set("steps", steps);
    return shown;
}

} // namespace

EMSCRIPTEN_BINDINGS(dstructs_lesson)
{
    // The reader's limit on a file's size: the page stops reading a lesson's file one byte past it.
    emscripten::constant("lessonFileBytes", FORM::LessonFileLimit);
    emscripten::function("lessonOpen", &LessonOpen);
    emscripten::function("lessonShown", &LessonShown);
}
