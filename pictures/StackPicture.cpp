#include <string>

#include "dstruct/Queue.h"
#include "dstruct/Stack.h"

namespace DSTRUCT {

namespace {

// Box sizes are estimated from the font size and the number of characters, never measured:
// the picture must come out the same whatever fonts the machine has. The factors are single
// precision on purpose; being a little above 1.2 and 0.8, they keep whole products whole.
struct ChainMetrics {
    int H; // a normal box spans Y0 … Y0 + H + 10
    int m; // the y of every arrow

    ChainMetrics(int FontSize, int Y0)
        : H(static_cast<int>(static_cast<float>(FontSize) * 1.2f)),
          m(Y0 + static_cast<int>(static_cast<float>(FontSize) * 1.2f * 0.5f) + 5)
    {
    }
};

int TextWidth(int FontSize, const std::string& Text)
{
    return static_cast<int>(static_cast<float>(FontSize) * static_cast<float>(Text.size()) * 0.8f);
}

template <typename ValueAt>
int ChainWidth(int Lead, int FontSize, int Count, ValueAt Value)
{
    int need = Lead;
    for (int k = 0; k < Count; ++k)
        need += TextWidth(FontSize, std::to_string(Value(k))) + 33;
    return need;
}

// A chain wider than the view widens the bitmap to it, so that all of it can be scrolled to; a
// chain that fits again gives the bitmap back the view's width. The bitmap is never left narrower
// than the view, as a widened window would leave it: the view would show a strip of no picture.
void FitBitmap(VCL::TImage& Image, int need, int ViewWidth)
{
    if (need > ViewWidth)
        Image.SetBitmapWidth(need);
    else if (Image.Width() < ViewWidth || (need < Image.Width() && need < ViewWidth))
        Image.SetBitmapWidth(ViewWidth);
}

void PaintBackground(VCL::TImage& Image, VCL::TColor BackColor)
{
    VCL::TCanvas& canvas = Image.Canvas();
    canvas.Brush.SetColor(BackColor);
    canvas.Pen.Color = BackColor;
    canvas.Rectangle(0, 0, Image.Width(), Image.Height());
}

// The arrowhead's tip sits on the box's right edge r, pointing back at the box.
void ArrowHead(VCL::TCanvas& canvas, int r, int m)
{
    canvas.MoveTo(r, m);
    canvas.LineTo(r + 3, m + 3);
    canvas.MoveTo(r, m);
    canvas.LineTo(r + 3, m - 3);
}

void Segment(VCL::TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

constexpr int BoxPen = 2;
constexpr int TopPen = 4;
constexpr int BoxPad = 10; // a normal box is its text's width and this much more
constexpr int TopPad = 14; // the stack's top box
constexpr int LinkStep = 22; // from a linked box's right edge to the next box: the shaft and a gap
constexpr int QueueIndent = 10; // the head box begins this far right of X0, room for the return line
constexpr int ReturnReach = 10; // the return line leaves the tail this far to its right

int BoxRight(int x, int FontSize, const std::string& text) { return x + TextWidth(FontSize, text) + BoxPad; }

// The left edge of box Index of a chain whose first box begins at x.
template <typename ValueAt>
int BoxLeft(int x, int FontSize, int Index, ValueAt Value)
{
    for (int k = 0; k < Index; ++k)
        x = BoxRight(x, FontSize, std::to_string(Value(k))) + LinkStep;
    return x;
}

// A rectangle's outline of pen width w reaches (w − 1) / 2 columns left of it and w / 2 right.
VCL::TSpan Outlined(int Left, int Right, int PenWidth)
{
    return {Left - (PenWidth - 1) / 2, Right + PenWidth / 2};
}

// A box of normal size with its text at TextLeft inside it; returns the box's right edge.
int NormalBox(VCL::TCanvas& canvas, int x, int Y0, const ChainMetrics& metrics, int FontSize,
              const std::string& text, VCL::TColor Fill, int TextLeft)
{
    const int r = BoxRight(x, FontSize, text);
    canvas.Pen.Width = BoxPen;
    canvas.Brush.SetColor(Fill);
    canvas.Rectangle(x, Y0, r, Y0 + metrics.H + 10);
    canvas.TextOut(x + TextLeft, Y0 + 2, text);
    return r;
}

// A box that points back at the one before it; returns where the next box begins.
int LinkedBox(VCL::TCanvas& canvas, int x, int Y0, const ChainMetrics& metrics, int FontSize,
              const std::string& text, VCL::TColor Fill)
{
    const int r = NormalBox(canvas, x, Y0, metrics, FontSize, text, Fill, 7);
    ArrowHead(canvas, r, metrics.m);
    Segment(canvas, r, metrics.m, r + 20, metrics.m);
    return r + LinkStep;
}

} // namespace

void TStack::Print(int X0, int Y0, int ViewWidth, VCL::TImage& Image, VCL::TColor CellColor,
                   VCL::TColor MarkColor, VCL::TColor AccentColor, VCL::TColor BackColor)
{
    VCL::TCanvas& canvas = Image.Canvas();
    const int s = canvas.Font.Size;
    const ChainMetrics metrics(s, Y0);

    FitBitmap(Image, ChainWidth(10, s, DataCount, [this](int k) { return Mem[k]; }), ViewWidth);
    PaintBackground(Image, BackColor);
    canvas.Pen.Color = VCL::clBlack;
    if (DataCount == 0)
        return;

    int x = X0;
    for (int k = 0; k < DataCount - 1; ++k)
        x = LinkedBox(canvas, x, Y0, metrics, s, std::to_string(Mem[k]), CellColor);

    const std::string top = std::to_string(Mem[DataCount - 1]);
    canvas.Pen.Width = TopPen;
    canvas.Pen.Color = AccentColor;
    canvas.Brush.SetColor(MarkColor);
    canvas.Rectangle(x, Y0, x + TextWidth(s, top) + TopPad, Y0 + metrics.H + 14);
    canvas.TextOut(x + 9, Y0 + 4, top);
}

void TQueue::Print(int X0, int Y0, int ViewWidth, VCL::TImage& Image, VCL::TColor CellColor,
                   VCL::TColor MarkColor, VCL::TColor AccentColor, VCL::TColor BackColor)
{
    VCL::TCanvas& canvas = Image.Canvas();
    const int s = canvas.Font.Size;
    const ChainMetrics metrics(s, Y0);

    // Element j counts from the head, so a queue that wrapped round its cells keeps its order.
    const auto at = [this](int j) { return Mem[(Head + j) % MemSize]; };
    FitBitmap(Image, ChainWidth(30, s, DataCount, at), ViewWidth);
    PaintBackground(Image, BackColor);
    canvas.Pen.Color = VCL::clBlack;
    if (DataCount == 0)
        return;

    int x = X0 + QueueIndent;
    for (int j = 0; j < DataCount - 1; ++j)
        x = LinkedBox(canvas, x, Y0, metrics, s, std::to_string(at(j)), j == 0 ? MarkColor : CellColor);

    // The tail keeps the black pen; its text sits 5 pixels in, not 7.
    const int r = NormalBox(canvas, x, Y0, metrics, s, std::to_string(at(DataCount - 1)), AccentColor, 5);
    const int m = metrics.m;
    const int L = 2 * m - Y0 + 5;
    ArrowHead(canvas, r, m);
    Segment(canvas, r, m, r + ReturnReach, m);
    Segment(canvas, r + ReturnReach, m, r + ReturnReach, L);
    Segment(canvas, r + ReturnReach, L, X0, L);
    Segment(canvas, X0, L, X0, m);
    Segment(canvas, X0, m, X0 + 10, m);
}

VCL::TSpan TStack::BoxSpan(int Index, int X0, int FontSize) const
{
    if (Index < 0 || Index >= DataCount)
        return {};
    const auto value = [this](int k) { return Mem[k]; };
    const int x = BoxLeft(X0, FontSize, Index, value);
    const std::string text = std::to_string(Mem[Index]);
    if (Index == DataCount - 1)
        return Outlined(x, x + TextWidth(FontSize, text) + TopPad, TopPen);
    return Outlined(x, BoxRight(x, FontSize, text), BoxPen);
}

VCL::TSpan TQueue::BoxSpan(int Index, int X0, int FontSize) const
{
    if (Index < 0 || Index >= DataCount)
        return {};
    const auto at = [this](int j) { return Mem[(Head + j) % MemSize]; };
    const int x = BoxLeft(X0 + QueueIndent, FontSize, Index, at);
    VCL::TSpan span = Outlined(x, BoxRight(x, FontSize, std::to_string(at(Index))), BoxPen);
    if (Index == 0)
        span.Left = X0;
    if (Index == DataCount - 1)
        span.Right += ReturnReach;
    return span;
}

} // namespace DSTRUCT
