#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Queue.h"
#include "dstruct/Stack.h"
#include "form/Pictures.h"
#include "vcl/web/ImageView.h"

// For the browser tests only: draws a given state of a structure through the same pictures and
// canvas as the window, on the page's <canvas id="testImage">, and shows it at once.
namespace {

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

} // namespace

EMSCRIPTEN_BINDINGS(dstructs_testing)
{
    emscripten::function("testDrawStack", &DrawStack);
    emscripten::function("testDrawQueue", &DrawQueue);
    emscripten::function("testDrawMemMap", &DrawMemMap);
}
