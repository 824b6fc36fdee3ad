#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "form/Lesson.h"
#include "form/LessonSession.h"
#include "form/RepackingPlayer.h"
#include "i18n/Catalogue.h"
#include "web/Exercises.h"
#include "web/Values.h"
#include "web/WebForm.h"

// The lesson the page was opened with (web/page/panels/lesson.js): its file's bytes go to the
// core's reader as they came, the page shows what the reader says of them, faults and all, and a
// lesson that can be opened runs in the core's session (form/LessonSession.h) on the page's
// window, its step's exercise worked in the exercises' panel.
namespace {

using emscripten::val;

struct TOpenedLesson {
    // As the faults name it: the shipped lesson's file, or the address it came from.
    std::string File;
    FORM::TLessonRead Read;
    std::optional<FORM::TLessonSession> Session;
    // The exercises' panel works on the step's exercise, from "Do the exercise" until the step
    // changes.
    bool Lending = false;
};

std::optional<TOpenedLesson> Opened;

const char* KindName(FORM::TLessonBlock::TKind Kind)
{
    switch (Kind) {
    case FORM::TLessonBlock::TKind::Item: return "item";
    case FORM::TLessonBlock::TKind::NumberedItem: return "numbered";
    case FORM::TLessonBlock::TKind::Paragraph: break;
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

using WEB::Strings;

// The session's steps on the page's window, rendered once at the end.
template <typename Step>
bool OnWindow(Step&& step)
{
    WEB::TWebForm* form = WEB::TWebForm::Current();
    if (form == nullptr || !Opened || !Opened->Session)
        return false;
    bool done = false;
    form->Act([&](FORM::TFormCore& Core) { done = step(*Opened->Session, Core); });
    return done;
}

FORM::TExerciseSession* LentExercise()
{
    return Opened && Opened->Session && Opened->Lending ? Opened->Session->Exercise() : nullptr;
}

void RecordExercise()
{
    if (Opened && Opened->Session)
        Opened->Session->RecordExercise();
}

// Reads a lesson's file: Bytes as they came (at most one byte past the reader's limit, which the
// page stops at), named File in what the reader says of them. True when it can be opened; its
// session then waits for lessonStart() or lessonResume().
bool LessonOpen(const std::string& Bytes, const std::string& File)
{
    Opened.emplace();
    Opened->File = File;
    Opened->Read = FORM::ReadLesson(Bytes);
    if (Opened->Read.Value)
        Opened->Session.emplace(*Opened->Read.Value);
    WEB::LendExercises(LentExercise, RecordExercise);
    return Opened->Session.has_value();
}

// The first step entered.
bool LessonStart()
{
    return OnWindow([](FORM::TLessonSession& Session, FORM::TFormCore& Core) {
        Session.Start(Core);
        return true;
    });
}

// Goes on where a course site kept the student's place; false (the lesson not started) when the
// place is refused.
bool LessonResume(const std::string& Place)
{
    return OnWindow(
        [&](FORM::TLessonSession& Session, FORM::TFormCore& Core) { return Session.Resume(Place, Core); });
}

// An event of the panel's by its name, with a number where it takes one; false where nothing
// was done.
bool LessonDo(const std::string& Name, int Number)
{
    if (!Opened || !Opened->Session)
        return false;
    FORM::TLessonSession& session = *Opened->Session;
    if (Name == "exercise") {
        Opened->Lending = session.Exercise() != nullptr;
        return Opened->Lending;
    }
    if (Name == "play") {
        session.TogglePlay();
        return true;
    }
    if (Name == "speed") {
        session.SetSpeed(Number);
        return true;
    }
    const int step = session.Step();
    const bool done = OnWindow([&](FORM::TLessonSession& Session, FORM::TFormCore& Core) {
        if (Name == "next")
            return Session.Next(Core);
        if (Name == "back")
            return Session.Back(Core);
        if (Name == "goto")
            return Session.GoTo(Number, Core);
        if (Name == "operation")
            return Session.StepOperation(Core);
        if (Name == "replay") {
            Session.Replay(Core);
            return true;
        }
        return false;
    });
    if (session.Step() != step)
        Opened->Lending = false;
    return done;
}

// The player's tick: true when an operation was played.
bool LessonTick()
{
    return OnWindow([](FORM::TLessonSession& Session, FORM::TFormCore& Core) { return Session.Tick(Core); });
}

// What the page shows of the lesson: whether there is one and it can be opened, the reader's
// faults in the page's language, and the session as it stands, with what a course site records.
val LessonShown()
{
    val shown = val::object();
    shown.set("opened", Opened.has_value());
    if (!Opened)
        return shown;
    const I18N::TLanguage language = I18N::Language();
    val faults = val::array();
    for (const FORM::TLessonFault& fault : Opened->Read.Faults) {
        val said = val::object();
        said.set("warning", fault.Warning);
        said.set("text", fault.Message(Opened->File, language));
        faults.call<void>("push", said);
    }
    shown.set("faults", faults);
    shown.set("good", Opened->Session.has_value());
    shown.set("file", Opened->File);
    if (!Opened->Session)
        return shown;
    const FORM::TLessonSession& session = *Opened->Session;
    const FORM::TLessonShown step = session.Shown(language);
    shown.set("textLanguage", std::string(I18N::LanguageCode(step.TextLanguage)));
    shown.set("title", step.Title);
    shown.set("stepOf", step.StepOf);
    shown.set("step", step.Step);
    shown.set("stepCount", step.StepCount);
    shown.set("text", Blocks(step.Text));
    if (step.Question)
        shown.set("question", Blocks(*step.Question));
    shown.set("stateTold", step.StateTold);
    shown.set("operations", Strings(step.Operations));
    shown.set("played", step.Played);
    shown.set("playing", step.Playing);
    shown.set("speed", step.Speed);
    shown.set("interval", session.TimerInterval());
    shown.set("canBack", step.CanBack);
    shown.set("canNext", step.CanNext);
    shown.set("canPlay", step.CanPlay);
    shown.set("canStep", step.CanStep);
    shown.set("canReplay", step.CanReplay);
    shown.set("hasExercise", step.HasExercise);
    shown.set("exercise", step.Exercise);
    shown.set("canOpenExercise", step.CanOpenExercise);
    shown.set("lending", Opened->Lending && session.Task().has_value());
    shown.set("score", step.Score);
    shown.set("status", step.Status);
    shown.set("announcement", session.Announcement(language));
    const FORM::TLessonResult result = session.Result();
    val site = val::object();
    site.set("status", std::string(FORM::ScormStatus(result.Status)));
    site.set("raw", result.Raw ? val(*result.Raw) : val::null());
    site.set("min", result.Min);
    site.set("max", result.Max);
    site.set("place", session.Place());
    shown.set("result", site);
    return shown;
}

} // namespace

EMSCRIPTEN_BINDINGS(dstructs_lesson)
{
    // The reader's limit on a file's size: the page stops reading a lesson's file one byte past it.
    emscripten::constant("lessonFileBytes", FORM::LessonFileLimit);
    // The page's address asks for a lesson by this parameter of its query.
    emscripten::constant("lessonAddressKey", std::string(FORM::LessonAddressKey));
    emscripten::constant("lessonMinSpeed", FORM::PlayerMinSpeed);
    emscripten::constant("lessonMaxSpeed", FORM::PlayerMaxSpeed);
    emscripten::function("lessonOpen", &LessonOpen);
    emscripten::function("lessonStart", &LessonStart);
    emscripten::function("lessonResume", &LessonResume);
    emscripten::function("lessonDo", &LessonDo);
    emscripten::function("lessonTick", &LessonTick);
    emscripten::function("lessonShown", &LessonShown);
}
