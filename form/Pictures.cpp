#include "form/Pictures.h"

using namespace VCL;

namespace FORM {

namespace {

// Where the core puts the chain's first box; a window test compares the pixels of a redrawn
// chain with the window's own, so the two cannot drift apart unseen.
constexpr int ChainLeft = 20;
constexpr int ChainTop = 10;

void Prepare(const TPictureSize& Size, TImage& Image)
{
    Image.SetBitmapWidth(Size.Width);
    Image.SetBitmapHeight(Size.Height);
    Image.Canvas().Font.Size = Size.FontSize;
}

} // namespace

void DrawChain(TFormCore& Core, int ViewWidth, const TPictureSize& Size, TImage& Image)
{
    Prepare(Size, Image);
    switch (Core.StructKind) {
    case skStack:
        if (Core.Stack)
            Core.Stack->Print(ChainLeft, ChainTop, ViewWidth, Image, clCellGreen, clTopCoral, clFrameBlue,
                              clPaleMint);
        break;
    case skQueue:
        if (Core.Queue)
            Core.Queue->Print(ChainLeft, ChainTop, ViewWidth, Image, clCellGreen, clTopCoral, clFrameBlue,
                              clPaleMint);
        break;
    case skNStacks:
        if (Core.CurSystem)
            Core.CurSystem->PrintStack(Core.ActiveStack, ChainLeft, ChainTop, ViewWidth, Image, clCellGreen,
                                       clTopCoral, clFrameBlue, clPaleMint);
        break;
    default: break;
    }
}

void DrawMemoryMap(TFormCore& Core, const TPictureSize& Size, TImage& Image)
{
    Prepare(Size, Image);
    if (Core.StructKind == skNStacks && Core.CurSystem)
        Core.CurSystem->PrintMemMap(Core.ActiveStack, Image, clFrameBlue, clActiveLime, clCellGreen,
                                    clPaleMint);
}

} // namespace FORM
