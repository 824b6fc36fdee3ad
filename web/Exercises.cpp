/*
 * Binds free functions to JavaScript; those that need state share one panel object, built at first
 * use. The panel passes its calls to a session, either its own or one lent through LendExercises,
 * and chooses between them anew at each access. Events change that session and then redraw the
 * canvases, while Shown redraws too and gathers the rest of the state into one plain JavaScript
 * object. The solution's explanation is kept between draws and remade when the key it was made for
 * no longer matches.
 */
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dstruct/Strategies.h"
#include "form/ExerciseSession.h"
#include "form/RepackingExplain.h"
#include "vcl/web/ImageView.h"
#include "web/Exercises.h"
#include "web/PanelMaps.h"
#include "web/Values.h"
#include "web/WebForm.h"

// The exercises' panel of the page (web/page/panels/exercises.js): the core's session takes the
// student's events by name and says what the panel shows; the proposal's memory map and the model
// solution's frames are drawn by the core on the panel's canvases.
namespace {

using emscripten::val;
using FORM::TExerciseSession;

const char* const ProposalCanvas = "exerciseMap";
const char* const SolutionCanvas = "exerciseSolution";
// Taller than the window's map, for a finger to take a boundary.
constexpr int ProposalMapHeight = 2 * FORM::ExplainMapHeight;

using WEB::Strings;

// One answer field as a plain object. A mark that is neither right nor wrong goes as the empty
// string, so the page gets a string in every case.
val FieldOf(const FORM::TSessionField& Field)
{
    val field = val::object();
    field.set("name", Field.Name);
    field.set("text", Field.Text);
    field.set("mark", Field.Mark == FORM::TMark::Right   ? "right"
                      : Field.Mark == FORM::TMark::Wrong ? "wrong"
                                                         : "");
    field.set("told", Field.Told);
    return field;
}

class TExercisesPanel {
public:
    TExercisesPanel()
        : own_(std::random_device{}()),
          map_(ProposalCanvas, WEB::PanelMapWidth, ProposalMapHeight),
          solution_(SolutionCanvas, WEB::PanelMapWidth, FORM::ExplainMapHeight)
    {
    }

    // An event by the page's name for it, with a number and a text where it takes them; false
    // where the session refused it (a seed that is none, a boundary that cannot move).
    bool Do(const std::string& Name, int Number, const std::string& Text)
    {
        bool done = true;
        // The range tests stand in the conditions because the numbers are cast to enumerations: an
        // "outcome" equal to OutcomeCount matches no branch, falls through to the last else and is
        // refused without reaching the session. For "method" a negative number is a value of its
        // own and means no method chosen, so -1 passes an empty optional and 0 passes method 0.
        if (Name == "type")
            Session().Type(Number, Text);
        else if (Name == "extra")
            Session().TypeExtra(Text);
        else if (Name == "outcome" && Number >= 0 && Number < FORM::OutcomeCount)
            Session().ChooseOutcome(static_cast<FORM::TOutcome>(Number));
        else if (Name == "kind" && Number >= 0 && Number < FORM::ExerciseKindCount)
            Session().ChooseKind(static_cast<FORM::TExerciseKind>(Number));
        else if (Name == "method")
            Session().ChooseMethod(Number < 0 ? std::nullopt : std::optional<int>(Number));
        else if (Name == "seed")
            done = Session().TypeSeed(Text);
        else if (Name == "new")
            Session().NewTask();
        else if (Name == "check")
            Session().Check();
        else if (Name == "hint")
            Session().AskHint();
        else if (Name == "show")
            Session().ShowSolution();
        else if (Name == "select")
            Session().SelectStack(Number);
        else if (Name == "move")
            done = Session().MoveBoundary(Number);
        else if (Name == "player")
            done = Play(Text);
        else
            done = false;
        // Lent is asked again here, after the event, so the callback is skipped once no session is
        // lent. It runs before the drawing, whatever the event's result was.
        if (Lent() && after_)
            after_();
        Draw();
        return done;
    }

    void Lend(std::function<TExerciseSession*()> Lent, std::function<void()> After)
    {
        // A later call replaces both functions together. The panel's own session is left as it is,
        // and the student finds it unchanged when the lending ends.
        lent_ = std::move(Lent);
        after_ = std::move(After);
    }

    // The pointer on the map at X of a map Width pixels wide as the page shows it.
    void Drag(int Stack, int X, int Width)
    {
        // Scales from the shown width to the bitmap's: X = 150 on a map shown 300 wide gives half
        // of PanelMapWidth. Multiplying before the integer division keeps the precision, and a
        // width of 0 counts as 1 so that nothing is divided by zero.
        Session().DragBoundary(Stack, X * WEB::PanelMapWidth / std::max(Width, 1), WEB::PanelMapWidth);
        Draw();
    }

    bool GoOn()
    {
        WEB::TWebForm& form = *WEB::TWebForm::Current();
        // The session is given the window's present model and may answer with another for the
        // window to start from. An empty answer leaves the window alone, and the page gets false.
        const std::optional<FORM::TModel> state = Session().GoOn(form.Core().Model());
        if (state)
            form.StartFrom(*state);
        Draw();
        return state.has_value();
    }

    // The player's tick: true when the frame changed.
    bool Tick()
    {
        const bool changed = Session().Player().Tick();
        Draw();
        return changed;
    }

    val Shown()
    {
        // Drawing first brings the canvases up to date with changes that came by no event of this
        // panel, such as another language or another lent session.
        Draw();
        const FORM::TSessionShown shown = Session().Shown();
        const FORM::TExerciseTask& task = Session().Exercise().Task();
        val state = val::object();
        // The seed goes as text, the same form in which the "seed" event takes it back.
        state.set("seed", std::to_string(task.Seed));
        state.set("kind", static_cast<int>(task.Kind));
        state.set("method", task.Method);
        state.set("question", shown.Question);
        state.set("givens", Strings(shown.Givens));
        val fields = val::array();
        for (const FORM::TSessionField& field : shown.Fields)
            fields.call<void>("push", FieldOf(field));
        state.set("fields", fields);
        state.set("extra", FieldOf(shown.Extra));
        state.set("outcomes", Strings(shown.Outcomes));
        state.set("misconception", shown.Misconception);
        state.set("explanation", shown.Explanation);
        state.set("hint", shown.Hint);
        state.set("seedTold", shown.SeedTold);
        state.set("score", shown.Score);
        state.set("try", shown.Try);
        state.set("canCheck", shown.CanCheck);
        state.set("canHint", shown.CanHint);
        state.set("canShow", shown.CanShow);
        state.set("canGoOn", shown.CanGoOn);
        state.set("solutionShown", shown.SolutionShown);
        state.set("selected", shown.SelectedStack);
        state.set("announcement", Session().Announcement());
        const std::optional<FORM::TRepackingExplain>& explain = Explained();
        const FORM::TRepackingPlayer& player = Session().Player();
        // The title and step text are set only when there is an explanation; otherwise those two
        // properties are missing from the object, so "solution" has to be read first.
        state.set("solution", explain.has_value());
        if (explain) {
            state.set("solutionTitle", explain->Title());
            state.set("solutionStep", explain->StepText(player.Step()));
        }
        state.set("step", player.Step());
        state.set("stepCount", player.StepCount());
        state.set("playing", player.Playing());
        state.set("interval", player.TimerInterval());
        return state;
    }

    std::string Csv() const { return Session().Csv(); }

private:
    // Null both when no lender was set and when the lender has no session to give at the moment;
    // Session then falls back on the panel's own.
    TExerciseSession* Lent() const { return lent_ ? lent_() : nullptr; }
    TExerciseSession& Session()
    {
        TExerciseSession* lent = Lent();
        return lent ? *lent : own_;
    }
    // The same choice for const methods; Csv needs it, so the table too comes from the lent
    // session while there is one.
    const TExerciseSession& Session() const
    {
        const TExerciseSession* lent = Lent();
        return lent ? *lent : own_;
    }

    // Only the two single steps pass on the player's answer, so "back" or "forward" can make Do
    // return false; play, rewind and end give true.
    bool Play(const std::string& Command)
    {
        FORM::TRepackingPlayer& player = Session().Player();
        if (Command == "play")
            player.TogglePlay();
        else if (Command == "back")
            return player.StepBack();
        else if (Command == "forward")
            return player.StepForward();
        else if (Command == "rewind")
            player.Rewind();
        else if (Command == "end")
            player.ToEnd();
        return true;
    }

    // The solution's explanation, made again only for another task or another language.
    const std::optional<FORM::TRepackingExplain>& Explained()
    {
        // The values stand in the order of Key's members, as the braces fill them by position. The
        // session's address is among them, so changing between the own and a lent session also
        // remakes the explanation.
        const Key key{&Session(),
                      Session().Seed(),
                      Session().Position(),
                      Session().Exercise().Task().Seed,
                      Session().Exercise().Task().Kind,
                      I18N::Language(),
                      Session().Player().RecordCount() > 0};
        // An empty explainedFor_ equals no key, so the first call always asks the session. An
        // empty answer is kept like any other and not asked for again until the key changes.
        if (!(key == explainedFor_)) {
            explained_ = Session().SolutionExplained();
            explainedFor_ = key;
        }
        // The reference is to the kept member itself: a later call may replace what it refers to,
        // so it should not be held across a change of the session.
        return explained_;
    }

    void Draw()
    {
        // Each draw starts on a new bitmap, and Present comes last, when the picture is complete.
        map_.NewBitmap(WEB::PanelMapWidth, ProposalMapHeight);
        Session().DrawProposal(map_.Image());
        map_.Present();
        // Without an explanation the second canvas is not touched and keeps what it last showed;
        // the page learns from Shown's "solution" whether there is one.
        if (const auto& explain = Explained()) {
            solution_.NewBitmap(WEB::PanelMapWidth, FORM::ExplainMapHeight);
            explain->DrawFrame(Session().Player().Step(), solution_.Image());
            solution_.Present();
        }
    }

    // Everything the kept explanation is taken to depend on. Comparison goes member by member, so
    // a new dependency needs a member here and its value in Explained.
    struct Key {
        const TExerciseSession* Of = nullptr;
        std::uint32_t SessionSeed = 0;
        int Position = -1;
        std::uint32_t TaskSeed = 0;
        FORM::TExerciseKind Kind = FORM::TExerciseKind::Bases;
        I18N::TLanguage Language = I18N::TLanguage::Russian;
        // Whether the player had records when the explanation was asked for. Without it, an empty
        // answer got before the records existed would still be served after they came.
        bool Shown = false;
        bool operator==(const Key&) const = default;
    };

    TExerciseSession own_;
    std::function<TExerciseSession*()> lent_;
    std::function<void()> after_;
    VCL::TImageView map_;
    VCL::TImageView solution_;
    std::optional<FORM::TRepackingExplain> explained_;
    std::optional<Key> explainedFor_;
};

TExercisesPanel& Panel()
{
    // Built by the first call that needs it and not while the module loads, so the bindings below
    // can be registered without creating the session or the image views.
    static TExercisesPanel panel;
    return panel;
}

bool ExerciseDo(const std::string& Name, int Number, const std::string& Text)
{
    return Panel().Do(Name, Number, Text);
}
void ExerciseDrag(int Stack, int X, int Width) { Panel().Drag(Stack, X, Width); }
bool ExerciseGoOn() { return Panel().GoOn(); }
bool ExerciseTick() { return Panel().Tick(); }
val ExerciseShown() { return Panel().Shown(); }
std::string ExerciseCsv() { return Panel().Csv(); }
std::string ExerciseFileName() { return TExerciseSession::SuggestedFileName(); }

// The panel's own captions from the core's catalogue: its title, the kinds and the methods.
val ExerciseCaptions()
{
    using I18N::TText;
    val captions = val::object();
    captions.set("title", std::string(I18N::Text(TText::CommandExercises)));
    captions.set("kind", std::string(I18N::Text(TText::ExerciseCsvKind)));
    captions.set("method", std::string(I18N::Text(TText::ExerciseCsvMethod)));
    captions.set("seed", std::string(I18N::Text(TText::ExerciseCsvSeed)));
    captions.set("kinds", Strings({I18N::Text(TText::ExerciseKindBases), I18N::Text(TText::ExerciseKindMoves),
                                   I18N::Text(TText::ExerciseKindNext)}));
    // Indexed by the loop below, so RelocMethodCount must not exceed the number of names here; a
    // new method needs its name added.
    constexpr TText MethodNames[] = {TText::MethodName0, TText::MethodName1, TText::MethodName2,
                                     TText::MethodName3};
    // Each method's number and name, which the page's text puts together.
    val methods = val::array();
    for (int m = 0; m < DSTRUCT::RelocMethodCount; ++m) {
        val method = val::object();
        // Numbers told to the student start at 1: m = 0 gives "1" beside MethodName0.
        method.set("number", I18N::Text(TText::MethodNumber, {{"method", std::to_string(m + 1)}}));
        method.set("name", std::string(I18N::Text(MethodNames[m])));
        methods.call<void>("push", method);
    }
    captions.set("methods", methods);
    return captions;
}

} // namespace

// Reaches the panel from outside the unnamed namespace. An empty Lent puts the panel back on its
// own session.
void WEB::LendExercises(std::function<FORM::TExerciseSession*()> Lent, std::function<void()> After)
{
    Panel().Lend(std::move(Lent), std::move(After));
}

EMSCRIPTEN_BINDINGS(dstructs_exercises)
{
    emscripten::function("exerciseDo", &ExerciseDo);
    emscripten::function("exerciseDrag", &ExerciseDrag);
    emscripten::function("exerciseGoOn", &ExerciseGoOn);
    emscripten::function("exerciseTick", &ExerciseTick);
    emscripten::function("exerciseShown", &ExerciseShown);
    emscripten::function("exerciseCaptions", &ExerciseCaptions);
    emscripten::function("exerciseCsv", &ExerciseCsv);
    emscripten::function("exerciseFileName", &ExerciseFileName);
}
