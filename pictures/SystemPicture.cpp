#include <cmath>

#include "dstruct/MultiStack.h"
#include "pictures/MemMap.h"

namespace DSTRUCT {

void TMultiStack::PrintStack(int StackIndex, int X0, int Y0, int ViewWidth, VCL::TImage& Image,
                             VCL::TColor CellColor, VCL::TColor MarkColor, VCL::TColor AccentColor,
                             VCL::TColor BackColor)
{
    if (StackIndex < 0 || StackIndex >= StackCount)
        return;
    Stacks[StackIndex]->Print(X0, Y0, ViewWidth, Image, CellColor, MarkColor, AccentColor, BackColor);
}

VCL::TSpan TMultiStack::StackBoxSpan(int StackIndex, int Index, int X0, int FontSize) const
{
    if (StackIndex < 0 || StackIndex >= StackCount)
        return {};
    return Stacks[StackIndex]->BoxSpan(Index, X0, FontSize);
}

void TMultiStack::PrintMemMap(int ActiveIndex, VCL::TImage& Image, VCL::TColor FrameColor,
                              VCL::TColor ActiveColor, VCL::TColor FillColor, VCL::TColor BackColor)
{
    DrawMemMap(MemLayoutOf(*this), ActiveIndex, ActiveIndex, Image, FrameColor, ActiveColor, FillColor,
               BackColor);
}

// A region's size is the difference of two bases, as the repacking gives capacities; the map
// draws sizes, not bases.
TMemLayout MemLayoutOf(const TMultiStack& System)
{
    TMemLayout layout;
    for (int i = 0; i < StackCount; ++i) {
        TMemRegion& region = layout.Regions[i];
        // NewBase holds pointers into Memory, so the difference is a cell number. The last stack's
        // size below needs the entry after its own base.
        region.Base = static_cast<int>(System.NewBase[i] - System.Memory);
        region.Size = static_cast<int>(System.NewBase[i + 1] - System.NewBase[i]);
        region.Count = System.Stacks[i]->DataCount;
    }
    return layout;
}

TMemLayout MemLayoutFrom(const int* Bases, const int* Counts)
{
    TMemLayout layout;
    for (int i = 0; i < StackCount; ++i)
        layout.Regions[i] = {Bases[i], Bases[i + 1] - Bases[i], Counts[i]};
    return layout;
}

namespace {

// The map spans W − 40 pixels for the 50 cells. Scale and widths are rounded to single
// precision on purpose: that rounding decides the pixel edges (42.0 for 5 cells at W = 460).
double MemMapScale(int Width) { return static_cast<float>((Width - 40) * 0.02); }

// A region narrower than this is drawn this wide, so that its frame shows.
constexpr double MinRegionWidth = 5.0;
// A frame ends this far before the next region starts.
constexpr int FrameGap = 4;

} // namespace

std::array<int, StackCount + 1> MemMapEdges(const TMemLayout& Layout, int Width)
{
    const double scale = MemMapScale(Width);
    std::array<int, StackCount + 1> edges{};
    int x = 1;
    for (int i = 0; i < StackCount; ++i) {
        edges[static_cast<std::size_t>(i)] = x;
        double w = static_cast<float>(Layout.Regions[i].Size * scale);
        if (w < MinRegionWidth)
            w = MinRegionWidth;
        x = static_cast<int>(std::trunc(x + w));
    }
    edges[StackCount] = x;
    return edges;
}

void DrawMemMap(const TMemLayout& Layout, int ActiveFirst, int ActiveLast, VCL::TImage& Image,
                VCL::TColor FrameColor, VCL::TColor ActiveColor, VCL::TColor FillColor, VCL::TColor BackColor)
{
    VCL::TCanvas& canvas = Image.Canvas();
    const int W = Image.Width();
    const int Hgt = Image.Height();
    const int bottom = Hgt - 2;
    const double scale = MemMapScale(W);
    const std::array<int, StackCount + 1> edges = MemMapEdges(Layout, W);

    canvas.Brush.SetColor(BackColor);
    canvas.Pen.Color = BackColor;
    canvas.Rectangle(0, 0, W, Hgt);
    canvas.Pen.Width = 2;

    for (int i = 0; i < StackCount; ++i) {
        const TMemRegion& region = Layout.Regions[i];
        const int x = edges[static_cast<std::size_t>(i)];
        canvas.Brush.SetColor(FillColor);
        canvas.Pen.Color = FillColor;
        if (region.Size != 0) {
            const int e = static_cast<int>(std::floor(x + region.Count * scale)) - FrameGap;
            if (x < e)
                canvas.Rectangle(x, 1, e, bottom);
        }
        canvas.Pen.Color = i >= ActiveFirst && i <= ActiveLast ? ActiveColor : FrameColor;
        canvas.Brush.SetStyle(VCL::TBrushStyle::bsClear);
        canvas.Rectangle(x, 1, edges[static_cast<std::size_t>(i) + 1] - FrameGap, bottom);
    }
}

} // namespace DSTRUCT
