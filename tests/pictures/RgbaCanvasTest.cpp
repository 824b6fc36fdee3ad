/*
 * Runs the same drawing on the Qt bitmap and on the RGBA canvas and reports the first pixel where
 * the two differ. A Drawing is a function that takes any VCL image, so FirstDifference can call it
 * once for each canvas. QtText supplies the RGBA canvas with glyphs made by Qt, which keeps font
 * rendering from causing differences of its own. The tests go from single rectangles and lines
 * through resizing to whole chain pictures and memory maps. An empty string from FirstDifference
 * means the pictures are equal.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Queue.h"
#include "dstruct/Stack.h"
#include "vcl/qt/BitmapImage.h"
#include "vcl/qt/Fonts.h"
#include "vcl/qt/Look.h"
#include "vcl/web/RgbaImage.h"

namespace {

// Text as the desktop renders it, handed over the way a browser's renderer hands it over: so
// that the pixel canvas's own part of a text (its background and placement) is compared too.
VCL::TTextRun QtText(int PixelSize, const std::string& Text)
{
    // The size is set in pixels, so it does not depend on the screen's resolution.
    QFont font = VCL::FormFont();
    font.setPixelSize(PixelSize);
    // Without antialiasing a pixel is either ink or background, which is all that a mask of ones
    // and zeros can hold.
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(Text);
    VCL::TTextRun run;
    run.Advance = metrics.horizontalAdvance(text);
    run.Ascent = metrics.ascent();
    run.Descent = metrics.descent();
    // One font size of margin on each side leaves room for strokes that reach outside the advance
    // or the line height. At size 16 the glyph image is the advance plus 32 pixels wide.
    const int pad = PixelSize;
    QImage glyphs(run.Advance + 2 * pad, run.Ascent + run.Descent + 2 * pad, QImage::Format_RGB32);
    glyphs.fill(Qt::white);
    {
        // The painter has a block of its own so that it has finished with the image before the
        // pixels are read below.
        QPainter p(&glyphs);
        p.setFont(font);
        p.setPen(Qt::black);
        // Qt takes the y of the baseline here, not of the top of the text, hence the ascent on top
        // of the margin.
        p.drawText(pad, pad + run.Ascent, text);
    }
    // The negative offsets undo the margin: at size 16 the mask's column 16 lands at -16 + 16 = 0,
    // where the text starts.
    run.MaskLeft = -pad;
    run.MaskTop = -pad;
    run.MaskWidth = glyphs.width();
    run.MaskHeight = glyphs.height();
    // Rows are appended from top to bottom, so the mask entry for x, y is at y * MaskWidth + x.
    // Whatever is not pure white counts as ink.
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x)
            run.Mask.push_back(glyphs.pixel(x, y) != QColor(Qt::white).rgb() ? 1 : 0);
    return run;
}

using Drawing = std::function<void(VCL::TImage&)>;

// Draws the same on both canvases and returns the first pixel where they differ, if any.
std::string FirstDifference(int Width, int Height, const Drawing& Draw)
{
    // Both images are new for each call, so no pen, brush or pixel carries over from one case to
    // the next.
    VCL::TBitmapImage desktop(Width, Height);
    VCL::TRgbaImage web(Width, Height, QtText);
    for (VCL::TImage* image : std::initializer_list<VCL::TImage*>{&desktop, &web}) {
        // Set here for both canvases because the drawings themselves leave the font size alone.
        image->Canvas().Font.Size = 16;
        Draw(*image);
    }
    // A drawing may resize its image, so sizes are compared after it has run. The pixel loop below
    // uses the desktop's size for both images and relies on their being equal.
    if (desktop.Width() != web.Width() || desktop.Height() != web.Height())
        return "sizes differ: " + std::to_string(desktop.Width()) + " x " + std::to_string(desktop.Height()) +
               " against " + std::to_string(web.Width()) + " x " + std::to_string(web.Height());
    const QImage bitmap = desktop.Bitmap();
    for (int y = 0; y < desktop.Height(); ++y)
        for (int x = 0; x < desktop.Width(); ++x) {
            // Rows are scanned from the top and each from the left, so the reported pixel is the
            // topmost difference and the leftmost in its row.
            const QColor want = bitmap.pixelColor(x, y);
            const VCL::TColor got = web.PixelAt(x, y);
            if (want != VCL::ToQColor(got))
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + "): desktop " +
                       want.name().toStdString() + ", web " + VCL::ToQColor(got).name().toStdString();
        }
    return {};
}

// The name is what a failure prints, so it should tell the case apart from its neighbours in the
// table.
struct PrimitiveCase {
    const char* name;
    Drawing draw;
};

// Returns a drawing that paints one rectangle on a plain mint ground. The arguments are captured
// by value because the drawing is called after this function has returned, once for each canvas.
Drawing Rect(int PenWidth, bool Clear, int X1, int Y1, int X2, int Y2)
{
    return [=](VCL::TImage& image) {
        VCL::TCanvas& c = image.Canvas();
        // Pen and brush get the same colour, so the ground has no visible outline and a pixel that
        // only one canvas paints stands out against it.
        c.Brush.SetColor(VCL::clPaleMint);
        c.Pen.Color = VCL::clPaleMint;
        c.Rectangle(0, 0, image.Width(), image.Height());
        c.Pen.Width = PenWidth;
        c.Pen.Color = VCL::clFrameBlue;
        c.Brush.SetColor(VCL::clTopCoral);
        // With a clear brush only the outline is to be painted; the coral set above would show up
        // inside if one canvas ignored the style.
        if (Clear)
            c.Brush.SetStyle(VCL::TBrushStyle::bsClear);
        c.Rectangle(X1, Y1, X2, Y2);
    };
}

// Works like Rect, with a black stroke from the first point to the second. The order of the points
// matters: the table also draws lines leftwards, upwards and back up a diagonal, where the end
// point changes sides.
Drawing Line(int PenWidth, int X1, int Y1, int X2, int Y2)
{
    return [=](VCL::TImage& image) {
        VCL::TCanvas& c = image.Canvas();
        c.Brush.SetColor(VCL::clPaleMint);
        c.Pen.Color = VCL::clPaleMint;
        c.Rectangle(0, 0, image.Width(), image.Height());
        c.Pen.Width = PenWidth;
        c.Pen.Color = VCL::clBlack;
        c.MoveTo(X1, Y1);
        c.LineTo(X2, Y2);
    };
}

TEST(RgbaCanvas, EveryPrimitiveGivesTheDesktopsPixels)
{
    // Right and bottom edges are exclusive, so 9 to 10 is one pixel wide and 20 to 20 is empty.
    // Pens of 1 to 4 cover odd and even widths, as an odd width cannot be split equally between
    // the two sides of an edge. On the 40 by 30 bitmap the rectangle from -3, -2 to 45, 33 passes
    // all four borders, and the last diagonal leaves at the right.
    const PrimitiveCase cases[] = {
        {"a thin solid rectangle", Rect(1, false, 5, 5, 20, 15)},
        {"a rectangle with the pictures' pen of 2", Rect(2, false, 5, 5, 20, 15)},
        {"a rectangle with an odd pen of 3", Rect(3, false, 5, 5, 20, 15)},
        {"the top box's pen of 4", Rect(4, false, 5, 5, 20, 15)},
        {"a clear rectangle keeps its inside", Rect(2, true, 5, 5, 20, 15)},
        {"a rectangle one pixel wide", Rect(2, true, 9, 4, 10, 20)},
        {"a rectangle across the bitmap's edges", Rect(4, false, -3, -2, 45, 33)},
        {"an empty rectangle draws nothing", Rect(2, false, 20, 5, 20, 15)},
        {"a reversed rectangle draws nothing", Rect(2, false, 20, 15, 5, 5)},
        {"a horizontal line", Line(2, 4, 10, 30, 10)},
        {"a horizontal line drawn leftwards", Line(3, 30, 10, 4, 10)},
        {"a vertical line", Line(2, 12, 3, 12, 25)},
        {"a vertical line drawn upwards with pen 4", Line(4, 12, 25, 12, 3)},
        {"a line of one pixel", Line(1, 12, 12, 12, 12)},
        {"the lower arrowhead stroke", Line(2, 10, 10, 13, 13)},
        {"the upper arrowhead stroke", Line(2, 10, 10, 13, 7)},
        {"a diagonal drawn back up-left", Line(2, 20, 20, 17, 17)},
        {"a wide diagonal", Line(4, 10, 10, 16, 16)},
        {"a diagonal over the edge", Line(2, 38, 5, 43, 10)},
    };
    // The loop goes on after a failure, so one wrong primitive does not hide the others.
    for (const PrimitiveCase& c : cases)
        EXPECT_EQ(FirstDifference(40, 30, c.draw), "") << c.name;
}

TEST(RgbaCanvas, AResizedBitmapKeepsItsCommonAreaAndGainsWhite)
{
    // The bitmap shrinks from 40 by 30 to 20 by 12 before it grows to 50 by 40, so only the top
    // left 20 by 12 pixels may survive. The pixel at 30, 10 was coral inside the rectangle and has
    // to come back white, not with its old colour.
    EXPECT_EQ(FirstDifference(40, 30,
                              [](VCL::TImage& image) {
                                  // Rect only builds the drawing; the second pair of brackets runs
                                  // it on this image.
                                  Rect(2, false, 5, 5, 35, 25)(image);
                                  image.SetBitmapWidth(20);
                                  image.SetBitmapHeight(12);
                                  image.SetBitmapWidth(50);
                                  image.SetBitmapHeight(40);
                              }),
              "");
}

// The two overloads keep position and colours equal for stacks and queues. View is given the
// bitmap's starting width, 366, by the callers below.
void PrintChain(DSTRUCT::TStack& Stack, VCL::TImage& Image, int View)
{
    Stack.Print(20, 10, View, Image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);
}

void PrintChain(DSTRUCT::TQueue& Queue, VCL::TImage& Image, int View)
{
    Queue.Print(20, 10, View, Image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);
}

TEST(RgbaCanvas, ChainPicturesMatchTheDesktopToThePixel)
{
    EXPECT_EQ(FirstDifference(366, 70,
                              [](VCL::TImage& image) {
                                  // The structure is built inside the drawing, so each canvas
                                  // prints a new one with the same contents.
                                  DSTRUCT::TStack stack(25);
                                  for (int v : {5, 42})
                                      stack.Put(v);
                                  PrintChain(stack, image, 366);
                              }),
              "")
        << "stack of 5 and 42";
    EXPECT_EQ(FirstDifference(366, 70,
                              [](VCL::TImage& image) {
                                  DSTRUCT::TQueue queue(25);
                                  for (int v : {5, 42, -3})
                                      queue.Put(v);
                                  PrintChain(queue, image, 366);
                              }),
              "")
        << "queue of 5, 42 and -3";
    EXPECT_EQ(FirstDifference(366, 70,
                              [](VCL::TImage& image) {
                                  // Three cells take -1, 6 and 13. Get removes -1, and 99 then has
                                  // to go into the freed cell, so the order of the queue, 6, 13,
                                  // 99, no longer matches the order of its cells.
                                  DSTRUCT::TQueue queue(3);
                                  int v = 0;
                                  for (int k = 0; k < 3; ++k)
                                      queue.Put(v = 7 * k - 1);
                                  queue.Get();
                                  queue.Put(v = 99);
                                  PrintChain(queue, image, 366);
                              }),
              "")
        << "queue wrapped round its cells";
    EXPECT_EQ(FirstDifference(366, 70,
                              [](VCL::TImage& image) {
                                  DSTRUCT::TStack stack(25);
                                  for (int k = 0; k < 25; ++k)
                                      stack.Put(100);
                                  PrintChain(stack, image, 366);
                                  // 25 less 22 leaves three elements. They are printed on the
                                  // bitmap that still holds the long chain, so the return to a
                                  // smaller size and the repainting are compared as well.
                                  for (int k = 0; k < 22; ++k)
                                      stack.Get();
                                  PrintChain(stack, image, 366);
                              }),
              "")
        << "a long chain that shrinks back to the view";
}

TEST(RgbaCanvas, MemoryMapsMatchTheDesktopToThePixel)
{
    // One row describes a memory layout, the fill of its stacks and the stack to highlight. An
    // active index outside 0 to 9, such as 12, matches no stack.
    struct MapCase {
        const char* name;
        int width;
        int cellsOfStack9; // the rest share what is left equally
        int counts[DSTRUCT::StackCount];
        int active;
    };
    // Counts are written straight into the stacks, so a row must keep them within its own regions:
    // stack 9 may hold 50 only where it owns 50 cells.
    const MapCase cases[] = {
        {"the start at 360", 360, 5, {0, 0, 0, 4, 0, 0, 0, 0, 0, 0}, 0},
        {"full regions at 460", 460, 5, {5, 1, 0, 0, 0, 0, 0, 0, 0, 5}, 3},
        {"one stack owning all cells", 360, 50, {0, 0, 0, 0, 0, 0, 0, 0, 0, 50}, 9},
        {"no active stack", 360, 5, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12},
    };
    // The drawing captures the row by reference, which holds because FirstDifference calls it
    // before the loop moves on.
    for (const MapCase& c : cases)
        EXPECT_EQ(FirstDifference(c.width, 30,
                                  [&c](VCL::TImage& image) {
                                      DSTRUCT::TMultiStack system;
                                      // With 5 cells for stack 9 the others get (50 - 5) / 9 = 5
                                      // each, with 50 they get none. A new row needs a value that
                                      // leaves a multiple of 9, or the last region ends before the
                                      // memory does: 7 would give 9 * 4 + 7 = 43.
                                      const int others = (DSTRUCT::MemLimit - c.cellsOfStack9) / 9;
                                      // Entries 9 and 10 both start from nine shares, and the last
                                      // one adds stack 9's own cells. With 5 cells they are 45 and
                                      // 50, the start and the end of stack 9's region.
                                      for (int i = 0; i <= DSTRUCT::StackCount; ++i)
                                          system.NewBase[i] =
                                              system.Memory + std::min(i, 9) * others +
                                              (i == DSTRUCT::StackCount ? c.cellsOfStack9 : 0);
                                      for (int i = 0; i < DSTRUCT::StackCount; ++i)
                                          system.Stacks[i]->DataCount = c.counts[i];
                                      system.PrintMemMap(c.active, image, VCL::clFrameBlue, VCL::clActiveLime,
                                                         VCL::clCellGreen, VCL::clPaleMint);
                                  }),
                  "")
            << c.name;
}

} // namespace

int main(int argc, char** argv)
{
    VCL::PreferOffscreen();
    // QtText and the desktop canvas use Qt fonts, which need this object for as long as the tests
    // run.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
