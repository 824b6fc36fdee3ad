/*
 * Paints the chain of a stack, a queue or one stack of a system, and the system's memory map, and
 * picks the file name a save is offered under. The model overloads build temporary structures from
 * the saved states and hand borrowed pointers to the structure overloads, which do the painting.
 * The Draw functions first give the image its size and font and then go the same way, so a copy is
 * painted by the same calls as the window's picture.
 */
#include "form/Pictures.h"

#include "dstruct/Queue.h"
#include "dstruct/Strategies.h"
#include "form/ExerciseSession.h"
#include "i18n/Catalogue.h"

using namespace VCL;

namespace FORM {

namespace {

void Prepare(const TPictureSize& Size, TImage& Image)
{
    Image.SetBitmapWidth(Size.Width);
    Image.SetBitmapHeight(Size.Height);
    Image.Canvas().Font.Size = Size.FontSize;
}

} // namespace

std::unique_ptr<DSTRUCT::TStack> StackOf(const DSTRUCT::TLinearState& State)
{
    // The capacity and the contents come from the same state: the stack is made with its MemSize
    // first and filled after.
    auto stack = std::make_unique<DSTRUCT::TStack>(State.MemSize);
    stack->RestoreState(State);
    return stack;
}

std::unique_ptr<DSTRUCT::TQueue> QueueOf(const DSTRUCT::TLinearState& State)
{
    auto queue = std::make_unique<DSTRUCT::TQueue>(State.MemSize);
    queue->RestoreState(State);
    return queue;
}

std::unique_ptr<DSTRUCT::TMultiStack> SystemOf(const DSTRUCT::TSystemState& State)
{
    // The method named in the state decides which system is made, so the choice has to come before
    // the restore.
    auto system = DSTRUCT::NewSystem(State.Method);
    system->RestoreState(State);
    return system;
}

void PaintChain(const TDrawnStructures& Structures, int Kind, int ViewWidth, TImage& Image)
{
    // A null pointer for the kind asked for, or a kind not listed, leaves the image as it was.
    switch (Kind) {
    case skStack:
        if (Structures.Stack)
            Structures.Stack->Print(ChainLeft, ChainTop, ViewWidth, Image, clCellGreen, clTopCoral,
                                    clFrameBlue, clPaleMint);
        break;
    case skQueue:
        if (Structures.Queue)
            Structures.Queue->Print(ChainLeft, ChainTop, ViewWidth, Image, clCellGreen, clTopCoral,
                                    clFrameBlue, clPaleMint);
        break;
    case skNStacks:
        if (Structures.System)
            Structures.System->PrintStack(Structures.ActiveStack, ChainLeft, ChainTop, ViewWidth, Image,
                                          clCellGreen, clTopCoral, clFrameBlue, clPaleMint);
        break;
    default: break;
    }
}

void PaintMemoryMap(const TDrawnStructures& Structures, TImage& Image)
{
    if (Structures.System)
        Structures.System->PrintMemMap(Structures.ActiveStack, Image, clFrameBlue, clActiveLime, clCellGreen,
                                       clPaleMint);
}

// A model's pictures are drawn on structures made from its states for the drawing.
void PaintChain(const TModel& Model, int Kind, int ViewWidth, TImage& Image)
{
    // These owners live until the function returns, so the raw pointers passed on stay valid while
    // painting. If the model lacks the state for Kind, all three stay null and nothing is drawn.
    std::unique_ptr<DSTRUCT::TStack> stack;
    std::unique_ptr<DSTRUCT::TQueue> queue;
    std::unique_ptr<DSTRUCT::TMultiStack> system;
    if (Kind == skStack && Model.Stack)
        stack = StackOf(*Model.Stack);
    else if (Kind == skQueue && Model.Queue)
        queue = QueueOf(*Model.Queue);
    else if (Kind == skNStacks && Model.System)
        system = SystemOf(*Model.System);
    PaintChain({stack.get(), queue.get(), system.get(), Model.ActiveStack}, Kind, ViewWidth, Image);
}

void PaintMemoryMap(const TModel& Model, TImage& Image)
{
    // The temporary system lives to the end of the full expression, so the pointer from get()
    // holds for the whole call.
    if (Model.System)
        PaintMemoryMap({nullptr, nullptr, SystemOf(*Model.System).get(), Model.ActiveStack}, Image);
}

void DrawChain(const TModel& Model, int ViewWidth, const TPictureSize& Size, TImage& Image)
{
    Prepare(Size, Image);
    PaintChain(Model, Model.StructKind, ViewWidth, Image);
}

void DrawMemoryMap(const TModel& Model, const TPictureSize& Size, TImage& Image)
{
    // The size and font are set even outside the system mode; just the map is left out.
    Prepare(Size, Image);
    if (Model.StructKind == skNStacks)
        PaintMemoryMap(Model, Image);
}

std::string SuggestedFileName(const TModel& Model, TSaved What)
{
    using I18N::TText;
    switch (What) {
    case TSaved::Chain:
        // ActiveStack counts from 0 and the name from 1, so active stack 2 gives number 3.
        if (Model.StructKind == skNStacks)
            return I18N::Text(TText::FileSystemStack, Model.Language,
                              {{"stack", std::to_string(Model.ActiveStack + 1)}});
        return I18N::Text(Model.StructKind == skQueue ? TText::FileQueue : TText::FileStack, Model.Language);
    case TSaved::MemoryMap: return I18N::Text(TText::FileMemoryMap, Model.Language);
    case TSaved::BeforeAfter: return I18N::Text(TText::FileRepacking, Model.Language);
    case TSaved::History: return I18N::Text(TText::FileHistory, Model.Language);
    case TSaved::State: return I18N::Text(TText::FileState, Model.Language);
    case TSaved::Score: return TExerciseSession::SuggestedFileName(Model.Language);
    }
    // Reached when What is none of the listed values; the suggested name is then empty.
    return {};
}

} // namespace FORM
