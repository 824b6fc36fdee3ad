/*
 * Paints stack and queue chains and a memory map into Qt bitmaps and compares chosen pixels with
 * the colours handed to the print call. A test fills its structure, prints it with four colours,
 * then gives coordinates and expected colours to ExpectPixels. The coordinates fit one layout
 * only: start at 20, 10 and font size 16 for the chains, width 360 for the map. Qt is set up in
 * main before the tests run, since drawing text needs a live application object.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "dstruct/MultiStack.h"
#include "dstruct/Queue.h"
#include "dstruct/Stack.h"
#include "vcl/qt/BitmapImage.h"
#include "vcl/qt/Look.h"

namespace {

struct Pixel {
    int x;
    int y;
    VCL::TColor color;
};

// A mismatch is reported with its coordinates and the loop goes on, so one run shows all the wrong
// pixels of a picture.
void ExpectPixels(const VCL::TBitmapImage& image, std::initializer_list<Pixel> pixels)
{
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.Bitmap().pixelColor(p.x, p.y), VCL::ToQColor(p.color))
            << "at (" << p.x << ", " << p.y << ")";
}

TEST(RenderedChain, StackBoxesAreFilledAndTheRestIsBackground)
{
    DSTRUCT::TStack stack(25);
    for (int v : {5, 42})
        stack.Put(v);
    VCL::TBitmapImage image(300, 60);
    image.Canvas().Font.Size = 16;

    stack.Print(20, 10, 300, image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);

    ExpectPixels(image, {{24, 25, VCL::clCellGreen}, // bottom box, left of its text
                         {69, 25, VCL::clTopCoral}, // top box, left of its text
                         {64, 26, VCL::clFrameBlue}, // top box outline
                         {52, 24, VCL::clBlack}, // arrow shaft
                         {5, 5, VCL::clPaleMint},
                         {200, 30, VCL::clPaleMint},
                         {299, 59, VCL::clPaleMint}});
}

TEST(RenderedChain, QueueBoxesAreHeadCellAndTailColouredWithTheReturnLine)
{
    DSTRUCT::TQueue queue(25);
    for (int v : {5, 42, -3})
        queue.Put(v);
    VCL::TBitmapImage image(300, 60);
    image.Canvas().Font.Size = 16;

    queue.Print(20, 10, 300, image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);

    ExpectPixels(image, {{34, 25, VCL::clTopCoral},
                         {77, 25, VCL::clCellGreen},
                         {134, 25, VCL::clFrameBlue},
                         {100, 43, VCL::clBlack}, // return line
                         {250, 25, VCL::clPaleMint},
                         {100, 55, VCL::clPaleMint}});
}

TEST(RenderedChain, TheBitmapGrowsForALongChainAndIsBackgroundToItsEnd)
{
    DSTRUCT::TStack stack(25);
    for (int k = 0; k < 25; ++k)
        stack.Put(100);
    VCL::TBitmapImage image(300, 60);
    image.Canvas().Font.Size = 16;

    stack.Print(20, 10, 300, image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);

    // With 25 boxes the width is 10 + 25 * 71 = 1785, far beyond the 300 given at the start, so
    // the last column checked below is 1784.
    ASSERT_EQ(image.Bitmap().width(), 10 + 25 * 71);
    ExpectPixels(image, {{image.Bitmap().width() - 1, 5, VCL::clPaleMint}, {1705, 25, VCL::clTopCoral}});
}

TEST(RenderedMemMap, FillFramesAndBackgroundShowAtWidth360)
{
    DSTRUCT::TMultiStack system;
    // StackCount itself is included because the entry after the last stack marks where its region
    // ends. Steps of five give stack 3 the cells 15 to 19, and a DataCount of 4 leaves only cell
    // 19 free.
    for (int i = 0; i <= DSTRUCT::StackCount; ++i)
        system.NewBase[i] = system.Memory + 5 * i;
    system.Stacks[3]->DataCount = 4;
    VCL::TBitmapImage image(360, 30);

    system.PrintMemMap(0, image, VCL::clFrameBlue, VCL::clActiveLime, VCL::clCellGreen, VCL::clPaleMint);

    ExpectPixels(image, {{105, 15, VCL::clCellGreen}, // stack 3's elements
                         {121, 15, VCL::clPaleMint}, // its free cell, inside the frame
                         {45, 15, VCL::clPaleMint}, // an empty region
                         {1, 15, VCL::clActiveLime}, // the active stack's frame
                         {33, 15, VCL::clFrameBlue},
                         {340, 15, VCL::clPaleMint}}); // beyond the map
}

} // namespace

int main(int argc, char** argv)
{
    // Rendering needs no display, also when the test list is read at build time.
    VCL::PreferOffscreen();
    // Built after PreferOffscreen, because Qt chooses its platform plugin in this constructor, and
    // kept alive until the tests have returned.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
