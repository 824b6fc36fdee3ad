#include "form/Pictures.h"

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

void PaintChain(const TFormCore& Core, int Kind, int ViewWidth, TImage& Image)
{
    switch (Kind) {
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

void PaintMemoryMap(const TFormCore& Core, TImage& Image)
{
    if (Core.CurSystem)
        Core.CurSystem->PrintMemMap(Core.ActiveStack, Image, clFrameBlue, clActiveLime, clCellGreen,
                                    clPaleMint);
}

void DrawChain(TFormCore& Core, int ViewWidth, const TPictureSize& Size, TImage& Image)
{
    Prepare(Size, Image);
    PaintChain(Core, Core.StructKind, ViewWidth, Image);
}

void DrawMemoryMap(TFormCore& Core, const TPictureSize& Size, TImage& Image)
{
    Prepare(Size, Image);
    if (Core.StructKind == skNStacks)
        PaintMemoryMap(Core, Image);
}

std::string SuggestedFileName(const TFormCore& Core, TSaved What)
{
    using I18N::TText;
    switch (What) {
    case TSaved::Chain:
        if (Core.StructKind == skNStacks)
            return I18N::Text(TText::FileSystemStack, {{"stack", std::to_string(Core.ActiveStack + 1)}});
        return I18N::Text(Core.StructKind == skQueue ? TText::FileQueue : TText::FileStack);
    case TSaved::MemoryMap: return I18N::Text(TText::FileMemoryMap);
    case TSaved::BeforeAfter: return I18N::Text(TText::FileRepacking);
    case TSaved::History: return I18N::Text(TText::FileHistory);
    }
    return {};
}

} // namespace FORM
