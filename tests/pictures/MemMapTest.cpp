/*
 * Checks the picture of the memory shared by ten stacks, as calls recorded on an image 30 high.
 * Layout writes region bases and element counts straight into the system; Draw, called after it,
 * paints the map, checks the background and returns the other calls. In those a stack with
 * elements gives a fill and then a frame, an empty one just a frame, and the active stack's frame
 * has its own style.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "dstruct/MultiStack.h"
#include "tests/pictures/RecordingImage.h"

namespace {

using Calls = std::vector<std::string>;

std::string Rect(int x1, int x2, const char* style)
{
    return "Rect(" + std::to_string(x1) + ",1," + std::to_string(x2) + ",28) " + style;
}
constexpr const char* Fill = "pen=64E100/2 brush=64E100";
constexpr const char* Frame = "pen=F09632/2 brush=clear";
constexpr const char* Active = "pen=00FFD7/2 brush=clear";

// Sets the layout and the contents the map reads, as a repacking would leave them.
class MemMap : public testing::Test {
protected:
    // Region i runs from NewBase[i] to NewBase[i + 1], hence the extra base written after the
    // loop. The cells the tests pass add up to 50.
    void Layout(const std::array<int, DSTRUCT::StackCount>& cells,
                const std::array<int, DSTRUCT::StackCount>& counts)
    {
        int base = 0;
        for (int i = 0; i < DSTRUCT::StackCount; ++i) {
            system.NewBase[i] = system.Memory + base;
            system.Stacks[i]->DataCount = counts[i];
            base += cells[i];
        }
        system.NewBase[DSTRUCT::StackCount] = system.Memory + base;
    }

    // active defaults to the first stack, so the expected lists show its frame as Active unless a
    // test passes another index.
    Calls Draw(int width, int active = 0)
    {
        RecordingImage image(width, 30);
        image.Dirty();
        system.PrintMemMap(active, image, VCL::clFrameBlue, VCL::clActiveLime, VCL::clCellGreen,
                           VCL::clPaleMint);
        EXPECT_FALSE(image.Calls.empty());
        if (!image.Calls.empty()) {
            const std::string& bg = image.Calls.front();
            EXPECT_EQ(bg.rfind("Rect(0,0," + std::to_string(width) + ",30) pen=C8FAA0/", 0), 0u) << bg;
            EXPECT_TRUE(bg.ends_with(" brush=C8FAA0")) << bg;
        }
        return Calls(image.Calls.begin() + 1, image.Calls.end());
    }

    DSTRUCT::TMultiStack system;
};

TEST_F(MemMap, EqualSharesAtWidth360FillEachRegionBeforeItsFrame)
{
    Layout({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {1, 0, 0, 4, 5, 0, 0, 0, 0, 0});

    // The numbers fit (360 - 40) / 50 = 6.4 pixels a cell, less 4 for the gap. Five cells give 32
    // - 4 = 28, one element trunc(2.4) = 2 and four elements trunc(21.6) = 21, hence 97 to 118.
    Calls expected{Rect(1, 3, Fill),    Rect(1, 29, Active),  Rect(33, 61, Frame),  Rect(65, 93, Frame),
                   Rect(97, 118, Fill), Rect(97, 125, Frame), Rect(129, 157, Fill), Rect(129, 157, Frame)};
    for (int x = 161; x <= 289; x += 32)
        expected.push_back(Rect(x, x + 28, Frame));
    EXPECT_EQ(Draw(360), expected);
}

TEST_F(MemMap, AtWidth460FiveCellsAreExactly42PixelsAndAFullRegionStopsShortOfItsFrame)
{
    Layout({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {0, 5, 0, 0, 0, 0, 0, 0, 0, 0});

    // Here a cell is (460 - 40) / 50 = 8.4 pixels, so regions start 42 apart and frames are 38
    // wide.
    Calls expected{Rect(1, 39, Active), Rect(43, 80, Fill), Rect(43, 81, Frame)};
    for (int x = 85; x <= 379; x += 42)
        expected.push_back(Rect(x, x + 38, Frame));
    EXPECT_EQ(Draw(460), expected);
}

TEST_F(MemMap, ARegionOfNoCellsIsAThinMarkAndTheNextBeginsFivePixelsOn)
{
    Layout({5, 5, 0, 10, 5, 5, 5, 5, 5, 5}, {0, 0, 0, 10, 0, 0, 0, 0, 0, 0});

    const Calls calls = Draw(360);
    // Stacks 0 and 1 are empty and give one call each, so the region without cells is call 2. Its
    // mark is 1 wide and the gap 4, so the next region begins at 65 + 1 + 4 = 70.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[2], Rect(65, 66, Frame));
    EXPECT_EQ(calls[3], Rect(70, 130, Fill));
    EXPECT_EQ(calls[4], Rect(70, 130, Frame));
}

TEST_F(MemMap, OneStackOwningAllCellsPushesTheLastMarksPastTheBitmap)
{
    Layout({50, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {50, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    Calls expected{Rect(1, 317, Fill), Rect(1, 317, Active)};
    // Nine marks, 5 pixels apart; the last, at 361, lies outside the bitmap of 360 and is still
    // expected.
    for (int x = 321; x <= 361; x += 5)
        expected.push_back(Rect(x, x + 1, Frame));
    EXPECT_EQ(Draw(360), expected);
}

struct ActiveCase {
    const char* name;
    int activeIndex;
    int limeFrameAt; // left edge of the lime frame, or 0 for none
};

void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }

class MemMapActive : public MemMap, public testing::WithParamInterface<ActiveCase> {};

TEST_P(MemMapActive, OnlyTheActiveStacksFrameIsLime)
{
    const ActiveCase& c = GetParam();
    Layout({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    Calls lime;
    for (const std::string& call : Draw(360, c.activeIndex))
        if (call.ends_with(Active))
            lime.push_back(call);

    EXPECT_EQ(lime, c.limeFrameAt ? Calls{Rect(c.limeFrameAt, c.limeFrameAt + 28, Active)} : Calls{});
}

// Frames start 32 apart, so stack 9 is at 1 + 9 · 32 = 289. Indices outside 0 to 9 match no stack
// and give no lime frame; 10 is the first past the end.
INSTANTIATE_TEST_SUITE_P(Index, MemMapActive,
                         testing::Values(ActiveCase{"FirstStack", 0, 1}, ActiveCase{"LastStack", 9, 289},
                                         ActiveCase{"NegativeIndexHasNone", -1, 0},
                                         ActiveCase{"IndexTenHasNone", 10, 0},
                                         ActiveCase{"FarIndexHasNone", 1000, 0}),
                         [](const testing::TestParamInfo<ActiveCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
