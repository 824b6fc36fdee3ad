/*
 * Draws stacks and queues into a recording image and compares the recorded calls, as text, with
 * pictures worked out by hand. Fill loads a structure, Draw prints it at a fixed origin in fixed
 * colours, and Line, ArrowHead, Arrow and Join build the expected calls. The first call is the
 * background, which ExpectBackground checks and Chain drops. Further tests cover box sizes against
 * the font, the bitmap's width against the view, and the spans of the boxes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "dstruct/Queue.h"
#include "dstruct/Stack.h"
#include "tests/pictures/RecordingImage.h"

namespace {

using Calls = std::vector<std::string>;

// The expected strings hold coordinates worked out from this origin, so a change here means new
// literals. A stack's first box starts at X0, a queue's at X0 + 10 = 30, which leaves X0 itself to
// the return line.
constexpr int X0 = 20;
constexpr int Y0 = 10;

// Takes queues too, since TQueue converts to TStack&. The last value ends up on a stack's top or
// at a queue's tail.
void Fill(DSTRUCT::TStack& s, std::initializer_list<int> values)
{
    for (int v : values)
        s.Put(v);
}

void Draw(DSTRUCT::TStack& s, RecordingImage& image, int view)
{
    // In the pictures green fills the ordinary cells, coral a stack's top or a queue's head, and
    // mint the background. Blue frames a stack's top but fills a queue's tail.
    s.Print(X0, Y0, view, image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);
}

void Draw(DSTRUCT::TQueue& q, RecordingImage& image, int view)
{
    q.Print(X0, Y0, view, image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);
}

// Everything after the background.
Calls Chain(const RecordingImage& image) { return Calls(image.Calls.begin() + 1, image.Calls.end()); }

void ExpectBackground(const RecordingImage& image, int width, int height)
{
    ASSERT_FALSE(image.Calls.empty());
    const std::string& bg = image.Calls.front();
    // The text stops at the slash because the pen's width behind it depends on what was drawn
    // before; the brush is checked apart.
    const std::string head =
        "Rect(0,0," + std::to_string(width) + "," + std::to_string(height) + ") pen=C8FAA0/";
    EXPECT_EQ(bg.rfind(head, 0), 0u) << bg;
    EXPECT_TRUE(bg.ends_with(" brush=C8FAA0")) << bg;
}

Calls Line(int x1, int y1, int x2, int y2)
{
    const auto n = [](int v) { return std::to_string(v); };
    return {"Move(" + n(x1) + "," + n(y1) + ")", "Line(" + n(x2) + "," + n(y2) + ") pen=000000/2"};
}

Calls Join(std::initializer_list<Calls> parts)
{
    Calls all;
    for (const Calls& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The tip sits on the right edge r of the left box and both barbs run to the right, so the arrow
// points back at that box. Calls are compared in order: the barbs come before the shaft.
Calls ArrowHead(int r, int m) { return Join({Line(r, m, r + 3, m + 3), Line(r, m, r + 3, m - 3)}); }
Calls Arrow(int r, int m) { return Join({ArrowHead(r, m), Line(r, m, r + 20, m)}); }

TEST(StackPicture, WorkedExampleOfFiveAndFortyTwoMatchesToThePixel)
{
    DSTRUCT::TStack stack(25);
    Fill(stack, {5, 42});
    RecordingImage image(300, 60);
    image.Dirty();

    Draw(stack, image, 300);

    ExpectBackground(image, 300, 60);
    // The box of "5" is 12 + 10 = 22 wide and 19 + 10 = 29 high, so it spans 20 to 42 and 10 to
    // 39. The next one starts 22 further on, at 64. The top box adds 14 instead of 10: 64 + 25 +
    // 14 = 103 and 10 + 19 + 14 = 43.
    EXPECT_EQ(Chain(image),
              Join({{"Rect(20,10,42,39) pen=000000/2 brush=64E100", "Text(27,12,\"5\") brush=64E100"},
                    Arrow(42, 24),
                    {"Rect(64,10,103,43) pen=F09632/4 brush=5064E6", "Text(73,14,\"42\") brush=5064E6"}}));
}

TEST(QueuePicture, WorkedExampleOfFiveFortyTwoMinusThreeMatchesToThePixel)
{
    DSTRUCT::TQueue queue(25);
    Fill(queue, {5, 42, -3});
    RecordingImage image(300, 60);
    image.Dirty();

    Draw(queue, image, 300);

    ExpectBackground(image, 300, 60);
    // The return line leaves the tail at 166, goes 10 right, down to 43, back to X0, up to the
    // arrows' height and into the head's left edge at 30. The tail's text sits 5 pixels inside its
    // box, the other texts 7.
    EXPECT_EQ(Chain(image),
              Join({{"Rect(30,10,52,39) pen=000000/2 brush=5064E6", "Text(37,12,\"5\") brush=5064E6"},
                    Arrow(52, 24),
                    {"Rect(74,10,109,39) pen=000000/2 brush=64E100", "Text(81,12,\"42\") brush=64E100"},
                    Arrow(109, 24),
                    {"Rect(131,10,166,39) pen=000000/2 brush=F09632", "Text(136,12,\"-3\") brush=F09632"},
                    ArrowHead(166, 24),
                    Line(166, 24, 176, 24),
                    Line(176, 24, 176, 43),
                    Line(176, 43, 20, 43),
                    Line(20, 43, 20, 24),
                    Line(20, 24, 30, 24)}));
}

TEST(StackPicture, OneElementIsASingleLargeTopBoxWithoutArrow)
{
    DSTRUCT::TStack stack(25);
    Fill(stack, {7});
    RecordingImage image(300, 60);

    Draw(stack, image, 300);

    EXPECT_EQ(Chain(image),
              (Calls{"Rect(20,10,46,43) pen=F09632/4 brush=5064E6", "Text(29,14,\"7\") brush=5064E6"}));
}

TEST(QueuePicture, OneElementIsANormalTailBoxWithItsReturnLoop)
{
    DSTRUCT::TQueue queue(25);
    Fill(queue, {7});
    RecordingImage image(300, 60);

    Draw(queue, image, 300);

    // A single element counts as the tail, not the head: it has the tail's colour and its text
    // offset of 5.
    EXPECT_EQ(Chain(image),
              Join({{"Rect(30,10,52,39) pen=000000/2 brush=F09632", "Text(35,12,\"7\") brush=F09632"},
                    ArrowHead(52, 24),
                    Line(52, 24, 62, 24),
                    Line(62, 24, 62, 43),
                    Line(62, 43, 20, 43),
                    Line(20, 43, 20, 24),
                    Line(20, 24, 30, 24)}));
}

Calls BoxesOf(const RecordingImage& image)
{
    Calls boxes;
    for (const std::string& c : Chain(image))
        if (c.starts_with("Rect") || c.starts_with("Text"))
            boxes.push_back(c);
    return boxes;
}

TEST(QueuePicture, TwoElementsAreAHeadAndATailWithNoCellBox)
{
    DSTRUCT::TQueue queue(25);
    Fill(queue, {1, 2});
    RecordingImage image(300, 60);

    Draw(queue, image, 300);

    EXPECT_EQ(BoxesOf(image),
              (Calls{"Rect(30,10,52,39) pen=000000/2 brush=5064E6", "Text(37,12,\"1\") brush=5064E6",
                     "Rect(74,10,96,39) pen=000000/2 brush=F09632", "Text(79,12,\"2\") brush=F09632"}));
}

TEST(QueuePicture, WrappedCellsAreDrawnHeadFirstInQueueOrder)
{
    DSTRUCT::TQueue queue(5);
    Fill(queue, {1, 2, 3, 4, 5});
    // Takes out 1, 2 and 3, so that 6, 7 and 8 go into the freed cells 0 to 2 while the head stays
    // on cell 3. The cells then read 6 7 8 4 5, and the drawing has to start from 4.
    for (int i = 0; i < 3; ++i)
        queue.Get();
    Fill(queue, {6, 7, 8});
    ASSERT_EQ(queue.Head, 3);
    RecordingImage image(300, 60);

    Draw(queue, image, 300);

    Calls texts;
    // Cutting at the quote drops the coordinates and keeps the value with its brush, enough to
    // tell order and role.
    for (const std::string& c : BoxesOf(image))
        if (c.starts_with("Text"))
            texts.push_back(c.substr(c.find('"')));
    EXPECT_EQ(texts, (Calls{"\"4\") brush=5064E6", "\"5\") brush=64E100", "\"6\") brush=64E100",
                            "\"7\") brush=64E100", "\"8\") brush=F09632"}));
}

TEST(ChainPicture, EmptyStackAndQueueAreTheBareBackgroundAtTheViewWidth)
{
    DSTRUCT::TStack stack(25);
    DSTRUCT::TQueue queue(25);
    RecordingImage stackImage(500, 60);
    RecordingImage queueImage(500, 60);

    Draw(stack, stackImage, 300);
    Draw(queue, queueImage, 300);

    for (const RecordingImage* image : {&stackImage, &queueImage}) {
        EXPECT_EQ(image->Width(), 300);
        EXPECT_EQ(image->Calls.size(), 1u);
        ExpectBackground(*image, 300, 60);
    }
}

// Box sizes follow the font: H = trunc(s·1.2), m = Y0 + trunc(s·1.2·0.5) + 5, t = trunc(s·n·0.8).
struct MetricsCase {
    const char* name;
    int fontSize;
    // For font size 16 and the value 42: H = trunc(19.2) = 19, t = trunc(16 · 2 · 0.8) =
    // trunc(25.6) = 25 and m = 10 + trunc(9.6) + 5 = 24.
    int value;
    int H;
    int t;
    int m;
};

void PrintTo(const MetricsCase& c, std::ostream* os) { *os << c.name; }

class ChainMetrics : public testing::TestWithParam<MetricsCase> {};

TEST_P(ChainMetrics, BottomBoxAndArrowFollowTheFontAndTheTextLength)
{
    const MetricsCase& c = GetParam();
    DSTRUCT::TStack stack(25);
    // The measured value goes in first with a 1 above it, so that it is drawn as an ordinary box
    // followed by an arrow; alone it would be the larger top box.
    Fill(stack, {c.value, 1});
    RecordingImage image(300, 60, c.fontSize);

    Draw(stack, image, 300);

    const int r = X0 + c.t + 10;
    const Calls calls = Chain(image);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "Rect(20,10," + std::to_string(r) + "," + std::to_string(Y0 + c.H + 10) +
                            ") pen=000000/2 brush=64E100");
    EXPECT_EQ(calls[2], "Move(" + std::to_string(r) + "," + std::to_string(c.m) + ")");
}

// Sizes 5 and 10 give whole products, such as 10 · 1.2 = 12 and 10 · 3 · 0.8 = 24, where a
// floating-point result just below would be truncated to one less. The longest value has 11
// characters with its sign: trunc(16 · 11 · 0.8) = 140.
INSTANTIATE_TEST_SUITE_P(
    Fonts, ChainMetrics,
    testing::Values(
        MetricsCase{"Size16OneDigit", 16, 5, 19, 12, 24}, MetricsCase{"Size16TwoDigits", 16, 42, 19, 25, 24},
        MetricsCase{"Size16MinusSignCountsAsACharacter", 16, -3, 19, 25, 24},
        MetricsCase{"Size16ThreeDigits", 16, 100, 19, 38, 24}, MetricsCase{"Size8OneDigit", 8, 5, 9, 6, 19},
        MetricsCase{"Size8TwoDigits", 8, 42, 9, 12, 19}, MetricsCase{"Size8ThreeDigits", 8, 100, 9, 19, 19},
        MetricsCase{"Size5WholeProductsStayWhole", 5, 5, 6, 4, 18},
        MetricsCase{"Size10WholeProductsStayWhole", 10, 100, 12, 24, 21},
        MetricsCase{"LongestNegativeValue", 16, -2147483647 - 1, 19, 140, 24}),
    [](const testing::TestParamInfo<MetricsCase>& info) { return std::string(info.param.name); });

// need is 113 for the stack holding 5 and 42, 191 for the queue holding 5, 42 and -3.
struct WidthCase {
    // need is 10 plus t + 33 for each element, and 20 more for a queue: 10 + 45 + 58 = 113 and 10
    // + 45 + 58 + 58 + 20 = 191.
    const char* name;
    bool queue;
    int bitmapWidth;
    int viewWidth;
    int expected;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class ChainWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(ChainWidth, BitmapWidthFollowsTheNeededWidth)
{
    const WidthCase& c = GetParam();
    RecordingImage image(c.bitmapWidth, 60);
    if (c.queue) {
        DSTRUCT::TQueue queue(25);
        Fill(queue, {5, 42, -3});
        Draw(queue, image, c.viewWidth);
    } else {
        DSTRUCT::TStack stack(25);
        Fill(stack, {5, 42});
        Draw(stack, image, c.viewWidth);
    }

    EXPECT_EQ(image.Width(), c.expected);
    ExpectBackground(image, c.expected, 60);
}

// A need above the view sets the width to need, and one below it sets the view's width, whatever
// the bitmap had. When both are equal a wider bitmap stays as it is: 200 with need and view at
// 113.
INSTANTIATE_TEST_SUITE_P(
    Rule, ChainWidth,
    testing::Values(WidthCase{"NeedEqualToTheViewKeepsAWiderBitmap", false, 200, 113, 200},
                    WidthCase{"NeedAboveTheViewWidensToExactlyNeed", false, 100, 100, 113},
                    WidthCase{"QueueNeedsTwentyMoreThanAStack", true, 190, 190, 191},
                    WidthCase{"NeedBelowBothReturnsToTheView", false, 200, 150, 150},
                    WidthCase{"NeedBelowANarrowBitmapWidensToTheView", false, 120, 300, 300},
                    WidthCase{"NeedEqualToANarrowBitmapWidensToTheView", false, 113, 300, 300},
                    WidthCase{"BitmapLeftNarrowByAWidenedWindowGrowsToTheView", false, 100, 300, 300},
                    WidthCase{"QueueLeftNarrowByAWidenedWindowGrowsToTheView", true, 150, 400, 400}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST(StackPicture, WidthGrowsWithEachElementBeyondTheViewAndShrinksBackWhenTheyAreTaken)
{
    DSTRUCT::TStack stack(25);
    RecordingImage image(300, 60);
    std::vector<int> widths;
    for (int k = 0; k < 25; ++k) {
        stack.Put(100);
        Draw(stack, image, 300);
        widths.push_back(image.Width());
    }
    // Three elements need 10 + 3 · 71 = 223, below the view, so the bitmap comes back from 1785 to
    // 300.
    while (stack.DataCount > 3) {
        stack.Get();
        Draw(stack, image, 300);
    }

    // Each "100" needs 38 + 33 pixels: four fit in 300, the fifth needs 365.
    EXPECT_EQ(widths[3], 300);
    EXPECT_EQ(widths[4], 365);
    EXPECT_EQ(widths[24], 10 + 25 * 71);
    EXPECT_EQ(image.Width(), 300);
}

} // namespace

// The spans the window scrolls to are those of the worked examples' rectangles above, outlines
// included: the top's pen of 4 reaches one column left and two right; the queue's head takes in
// the return line at X0 and its tail the line 10 columns to its right.
TEST(ChainPicture, BoxSpansAreTheDrawnBoxesOfTheWorkedExamples)
{
    DSTRUCT::TStack stack(25);
    Fill(stack, {5, 42});
    DSTRUCT::TQueue queue(25);
    Fill(queue, {5, 42, -3});
    struct Case {
        const char* box;
        VCL::TSpan span;
        int left;
        int right;
    };
    // Index 0 is the stack's bottom or the queue's head. An ordinary box ends one past its
    // rectangle, 42 to 43; the stack's top turns 64 and 103 into 63 and 105; the tail ends at 166
    // + 10 + 1 = 177. An index with no element, on either side, gives 0 and 0.
    const Case cases[] = {
        {"stack bottom", stack.BoxSpan(0, X0, 16), 20, 43},
        {"stack top", stack.BoxSpan(1, X0, 16), 63, 105},
        {"queue head", queue.BoxSpan(0, X0, 16), 20, 53},
        {"queue middle", queue.BoxSpan(1, X0, 16), 74, 110},
        {"queue tail", queue.BoxSpan(2, X0, 16), 131, 177},
        {"no box above the top", stack.BoxSpan(2, X0, 16), 0, 0},
        {"no box below the bottom", queue.BoxSpan(-1, X0, 16), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.Left, c.left) << c.box;
        EXPECT_EQ(c.span.Right, c.right) << c.box;
    }
}
