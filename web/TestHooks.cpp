#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Queue.h"
#include "dstruct/Stack.h"
#include "form/Exercise.h"
#include "form/Pictures.h"
#include "i18n/Catalogue.h"
#include "vcl/web/ImageView.h"
#include "web/WebForm.h"

// Linked into the test page only (build/web/web/static-test): what the browser tests and the
// speed benchmark need to look inside the program. The shipped page has none of it.

// While the page has a DS.tickLog object, every tick of a timer adds its duration in
// milliseconds to DS.tickLog["Timer1"] or DS.tickLog["Timer2"]. The pictures are put on their
// canvases and the changes rendered inside the tick, so the time includes them, as a tick on the
// desktop includes its redraws; the browser's style, layout and paint of the tick's changes come
// in the next frame, as the desktop's painting comes after its tick.
EM_JS(double, web_tick_begin, (), { return globalThis.DS && DS.tickLog ? performance.now() : -1; });
EM_JS(void, web_tick_end, (int timer, double start), {
    const log = globalThis.DS && DS.tickLog;
    if (!log || start < 0)
        return;
    const key = 'Timer' + timer;
    if (!log[key])
        log[key] = [];
    log[key].push(performance.now() - start);
});

namespace {

const WEB::TTickProbe TickLog{&web_tick_begin, &web_tick_end};

// What the program holds that the window shows, for the tests to compare with what the page shows.
emscripten::val Shown()
{
    using emscripten::val;
    const FORM::TShownState& state = WEB::TWebForm::Current()->Core().Shown();
    val controls = val::object();
    for (int c = 0; c < FORM::ControlCount; ++c) {
        const auto control = static_cast<FORM::TControl>(c);
        const FORM::TControlShown& shown = state.At(control);
        val fields = val::object();
        fields.set("text", shown.Text);
        fields.set("errorText", shown.ErrorText);
        fields.set("enabled", shown.Enabled);
        fields.set("checked", shown.Checked);
        fields.set("visible", shown.Visible);
        fields.set("readOnly", shown.ReadOnly);
        fields.set("tabStop", shown.TabStop);
        fields.set("value", shown.Value);
        fields.set("minimum", shown.Minimum);
        fields.set("maximum", shown.Maximum);
        val rect = val::array();
        for (const int n : {shown.Rect.Left, shown.Rect.Top, shown.Rect.Width, shown.Rect.Height})
            rect.call<void>("push", n);
        fields.set("rect", rect);
        controls.set(FORM::ControlName(control), fields);
    }
    val result = val::object();
    result.set("controls", controls);
    result.set("outerWidth", state.OuterWidth);
    result.set("outerHeight", state.OuterHeight);
    return result;
}

// The core's own answer to the task of Kind, Method and Seed (as the exercises' panel takes it), for
// the tests to answer it by keys as a student who knows it.
emscripten::val ExerciseSolution(int Kind, int Method, unsigned Seed)
{
    using emscripten::val;
    const FORM::TExerciseTask task = FORM::MakeTask(static_cast<FORM::TExerciseKind>(Kind), Method, Seed);
    const FORM::TExerciseSolution solution = FORM::Solve(task);
    const auto ints = [](const std::vector<int>& Values) {
        val array = val::array();
        for (const int v : Values)
            array.call<void>("push", v);
        return array;
    };
    val result = val::object();
    result.set("freeCells", solution.FreeCells);
    result.set("firstCells", ints(solution.FirstCells));
    result.set("order", ints(solution.Order));
    result.set("cellsMoved", solution.CellsMoved);
    result.set("outcome", static_cast<int>(solution.Outcome));
    result.set("taken", solution.Taken);
    result.set("head", solution.Head);
    result.set("tail", solution.Tail);
    result.set("queue", task.Structure == FORM::TNextStructure::Queue);
    return result;
}

// Renders Text in the named control of the page as the program renders a step's texts, though the
// program holds another: any text, whatever characters it holds, must reach the page unchanged.
bool RenderText(const std::string& Name, const std::string& Text)
{
    for (int c = 0; c < FORM::ControlCount; ++c) {
        const auto control = static_cast<FORM::TControl>(c);
        if (Name != FORM::ControlName(control))
            continue;
        FORM::TShownState state = WEB::TWebForm::Current()->Core().Shown();
        state.At(control).Text = Text;
        FORM::TShownChanges changes;
        changes.Fields[static_cast<std::size_t>(c)] = FORM::sfText;
        WEB::TWebView().Show(state, changes);
        return true;
    }
    return false;
}

// Draws a given state of a structure through the same pictures and canvas as the window, on the
// page's <canvas id="testImage">, and shows it at once.

const char* const TestImageName = "testImage";
using FORM::ChainFontSize;
using FORM::ChainLeft;
using FORM::ChainTop;

VCL::TImageView& TestImage(int Width, int Height)
{
    static VCL::TImageView image(TestImageName, Width, Height);
    image.NewBitmap(Width, Height);
    image.Image().Canvas().Font.Size = ChainFontSize;
    return image;
}

std::vector<int> Ints(const emscripten::val& Array) { return emscripten::vecFromJSArray<int>(Array); }

void DrawStack(emscripten::val Values, int ViewWidth, int Width, int Height)
{
    DSTRUCT::TStack stack(25);
    for (int v : Ints(Values))
        stack.Put(v);
    VCL::TImageView& image = TestImage(Width, Height);
    stack.Print(ChainLeft, ChainTop, ViewWidth, image.Image(), VCL::clCellGreen, VCL::clTopCoral,
                VCL::clFrameBlue, VCL::clPaleMint);
    image.Present();
}

// The queue first puts and takes Turns values, so that its elements wrap round its cells.
void DrawQueue(emscripten::val Values, int Cells, int Turns, int ViewWidth, int Width, int Height)
{
    DSTRUCT::TQueue queue(Cells);
    for (int k = 0; k < Turns; ++k) {
        int v = k;
        queue.Put(v);
        queue.Get();
    }
    for (int v : Ints(Values))
        queue.Put(v);
    VCL::TImageView& image = TestImage(Width, Height);
    queue.Print(ChainLeft, ChainTop, ViewWidth, image.Image(), VCL::clCellGreen, VCL::clTopCoral,
                VCL::clFrameBlue, VCL::clPaleMint);
    image.Present();
}

// Bases: the eleven cell offsets of the regions, the last one the end of the memory.
void DrawMemMap(emscripten::val Bases, emscripten::val Counts, int Active, int Width, int Height)
{
    DSTRUCT::TMultiStack system;
    const std::vector<int> bases = Ints(Bases);
    const std::vector<int> counts = Ints(Counts);
    for (int i = 0; i <= DSTRUCT::StackCount && i < static_cast<int>(bases.size()); ++i)
        system.NewBase[i] = system.Memory + bases[static_cast<std::size_t>(i)];
    for (int i = 0; i < DSTRUCT::StackCount && i < static_cast<int>(counts.size()); ++i)
        system.Stacks[i]->DataCount = counts[static_cast<std::size_t>(i)];
    VCL::TImageView& image = TestImage(Width, Height);
    system.PrintMemMap(Active, image.Image(), VCL::clFrameBlue, VCL::clActiveLime, VCL::clCellGreen,
                       VCL::clPaleMint);
    image.Present();
}

// Rectangles on white, x1, y1, x2, y2 and colour each, filled and framed in their colours:
// pictures that differ from one another exactly where a test wants them to.
void DrawRectangles(int Width, int Height, emscripten::val Rectangles)
{
    VCL::TImageView& image = TestImage(Width, Height);
    VCL::TCanvas& canvas = image.Image().Canvas();
    canvas.Pen.Width = 1;
    const std::vector<int> r = Ints(Rectangles);
    for (std::size_t k = 0; k + 5 <= r.size(); k += 5) {
        canvas.Brush.SetColor(static_cast<VCL::TColor>(r[k + 4]));
        canvas.Pen.Color = static_cast<VCL::TColor>(r[k + 4]);
        canvas.Rectangle(r[k], r[k + 1], r[k + 2], r[k + 3]);
    }
    image.Present();
}

} // namespace

// Runs as the module starts, before the window is made.
EMSCRIPTEN_BINDINGS(dstructs_testing)
{
    WEB::TickProbe = &TickLog;
    // Every text of the catalogue in a language ("ru", "en"), for the check that no text of the
    // other one is shown.
    emscripten::function(
        "testAllTexts", +[](const std::string& Code) {
            emscripten::val texts = emscripten::val::array();
            for (const std::string& text :
                 I18N::AllTexts(I18N::LanguageNamed(Code).value_or(I18N::TLanguage::Russian)))
                texts.call<void>("push", text);
            return texts;
        });
    emscripten::function("testExerciseSolution", &ExerciseSolution);
    emscripten::function("testDrawStack", &DrawStack);
    emscripten::function("testDrawQueue", &DrawQueue);
    emscripten::function("testDrawMemMap", &DrawMemMap);
    emscripten::function("testDrawRectangles", &DrawRectangles);
    emscripten::function("testShown", &Shown);
    emscripten::function("testRenderText", &RenderText);
}
