/*
 * Checks the SVG image by drawing the same pictures on it and on two other images. CallsOf turns
 * the parsed document back into canvas calls, which must equal the list of a recording image;
 * SvgPixels paints its shapes into pixels, which must equal those of the raster image. Both
 * decoders rely on the class attribute and on the order of the elements. The font size has to be
 * the same on the compared images before anything is drawn, because text boxes depend on it. Two
 * tests at the end cover text escaping and resizing without the examples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "dstruct/MultiStack.h"
#include "dstruct/Queue.h"
#include "dstruct/Stack.h"
#include "pictures/MemMap.h"
#include "tests/pictures/RecordingImage.h"
#include "tests/svg/SvgDocument.h"
#include "vcl/svg/SvgImage.h"
#include "vcl/web/RgbaImage.h"

namespace {

using Calls = std::vector<std::string>;
using Drawing = std::function<void(VCL::TImage&)>;

constexpr int X0 = 20;
constexpr int Y0 = 10;
constexpr int FontSize = 16;

// "#rrggbb" back to the recording canvas's 0xBBGGRR, as it prints it.
std::string RecordedColour(const std::string& svg)
{
    // The first character, '#', is skipped and the outer two bytes change places: "#123456"
    // becomes 0x563412 and prints as "563412". A value that is not a hexadecimal number, such as
    // "none", makes stoul throw.
    const unsigned rgb = static_cast<unsigned>(std::stoul(svg.substr(1), nullptr, 16));
    const unsigned bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", bgr);
    return buf;
}

// The same exchange of red and blue as in RecordedColour, but as a number to compare with pixels.
VCL::TColor ColourOf(const std::string& svg)
{
    const unsigned rgb = static_cast<unsigned>(std::stoul(svg.substr(1), nullptr, 16));
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
}

// Rounds instead of truncating, so a coordinate that floating-point arithmetic leaves just under a
// whole number still prints as that number.
std::string N(double v) { return std::to_string(static_cast<int>(std::lround(v))); }

// The pixel a band of width w is centred on: the inverse of the stroke's position.
double PixelOfCentre(double centre, int w) { return centre - w / 2.0 + (w - 1) / 2; }

// The canvas calls an SVG document of TSvgImage stands for, written as the recording canvas
// writes them; a shape the decoder cannot place is reported as it is.
Calls CallsOf(const SvgDocument& doc)
{
    Calls calls;
    std::string brush; // a solid brush's fill waiting for its outline: "X1,Y1,X2,Y2 colour"
    std::string textBrush = "clear";
    for (const SvgElement& e : doc.Elements) {
        const std::string cls = e.Attr("class");
        // The root and other elements without a class, and the bitmap's own background, come from
        // no canvas call.
        if (cls.empty() || cls == "bitmap")
            continue;
        if (cls == "brush") {
            // A rectangle call may be split into a fill and an outline, so the fill is held back
            // until the outline that follows completes the call.
            brush = N(e.Num("x")) + "," + N(e.Num("y")) + "," + N(e.Num("x") + e.Num("width")) + "," +
                    N(e.Num("y") + e.Num("height")) + " " + RecordedColour(e.Attr("fill"));
        } else if (cls == "outline") {
            const int w = std::stoi(e.Attr("stroke-width"));
            double x1, y1, x2, y2;
            if (e.Name == "rect") {
                // The stroke runs through pixel centres while the call's right and bottom edges
                // are exclusive, hence the added 1. With a pen of 1, x = 20.5 and width 29 decode
                // to X1 = 20 and X2 = 50, the last painted pixel being 49.
                x1 = PixelOfCentre(e.Num("x"), w);
                y1 = PixelOfCentre(e.Num("y"), w);
                x2 = x1 + e.Num("width") + 1;
                y2 = y1 + e.Num("height") + 1;
            } else {
                // A box one pixel wide or high arrives as a line, since SVG paints no rectangle of
                // zero size. With a pen of 1, x1 = x2 = 20.5 gives the edges 20 and 21.
                x1 = PixelOfCentre(e.Num("x1"), w);
                y1 = PixelOfCentre(e.Num("y1"), w);
                x2 = PixelOfCentre(e.Num("x2"), w) + 1;
                y2 = PixelOfCentre(e.Num("y2"), w) + 1;
            }
            const std::string box = N(x1) + "," + N(y1) + "," + N(x2) + "," + N(y2);
            std::string brushText = "clear";
            if (!brush.empty()) {
                EXPECT_EQ(brush.substr(0, brush.find(' ')), box) << "a fill apart from its outline";
                brushText = brush.substr(brush.find(' ') + 1);
            }
            calls.push_back("Rect(" + box + ") pen=" + RecordedColour(e.Attr("stroke")) + "/" + std::to_string(w) +
                            " brush=" + brushText);
            // Without this the next outline would take over the colour of a fill that is not its
            // own.
            brush.clear();
        } else if (cls == "line") {
            const int w = std::stoi(e.Attr("stroke-width"));
            const bool straight = e.Attr("x1") == e.Attr("x2") || e.Attr("y1") == e.Attr("y2");
            // A horizontal or vertical line is placed by its band, which depends on the pen's
            // width; a slanted one runs between pixel centres, so 20.5 is pixel 20 for any width.
            const auto at = [&](const char* a) { return straight ? PixelOfCentre(e.Num(a), w) : e.Num(a) - 0.5; };
            EXPECT_EQ(e.Attr("stroke-linecap"), "square");
            // One line element stands for two recorded calls, so the comparison holds only where
            // each line starts with its own move.
            calls.push_back("Move(" + N(at("x1")) + "," + N(at("y1")) + ")");
            calls.push_back("Line(" + N(at("x2")) + "," + N(at("y2")) + ") pen=" + RecordedColour(e.Attr("stroke")) +
                            "/" + std::to_string(w));
        } else if (cls == "text-bg") {
            // Applies to the next text only; a text without a background before it is recorded
            // with a clear brush.
            textBrush = RecordedColour(e.Attr("fill"));
        } else if (cls == "text") {
            EXPECT_EQ(e.Attr("font-family"), "Liberation Sans");
            const int pixels = std::stoi(e.Attr("font-size"));
            // SVG places text by its baseline and the canvas by its top, so the ascent is taken
            // off: a baseline at 25 with an ascent of 15 is a top at 10.
            const int ascent = VCL::LiberationSansBox(pixels, e.Text).Ascent;
            calls.push_back("Text(" + N(e.Num("x")) + "," + N(e.Num("y") - ascent) + ",\"" + e.Text + "\") brush=" +
                            textBrush);
            textBrush = "clear";
        } else {
            calls.push_back("unknown " + e.Name + " class " + cls);
        }
    }
    return calls;
}

// The pixels an SVG renderer without antialiasing paints: those whose centres lie inside a shape
// (a square-capped stroke counting its ends). Glyphs are left out.
class SvgPixels {
public:
    // Paints in document order, so a later shape covers an earlier one. The document must have
    // parsed with at least its root element, whose width and height are read as whole numbers.
    explicit SvgPixels(const SvgDocument& doc)
    {
        const SvgElement& root = doc.Elements.front();
        width_ = std::stoi(root.Attr("width"));
        height_ = std::stoi(root.Attr("height"));
        // Pixels that no shape covers stay black, so a missing background shows up against the
        // raster's white.
        pixels_.assign(static_cast<std::size_t>(width_ * height_), VCL::clBlack);
        for (const SvgElement& e : doc.Elements) {
            // The bitmap background has a class and is painted here, unlike in CallsOf, which
            // passes over it.
            if (e.Attr("class").empty() || e.Name == "text")
                continue;
            const Shape shape(e);
            for (int y = 0; y < height_; ++y)
                for (int x = 0; x < width_; ++x)
                    if (shape.Covers(x + 0.5, y + 0.5))
                        pixels_[static_cast<std::size_t>(y * width_ + x)] = shape.colour;
        }
    }

    // Does no range check; callers keep x and y below Width() and Height().
    VCL::TColor At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    // One element reduced to a filled box, a stroked frame or a line, with the one colour it
    // paints.
    struct Shape {
        explicit Shape(const SvgElement& e)
        {
            // The kind is settled first, because the choice of colour and half the stroke's width
            // depend on it.
            line = e.Name == "line";
            filled = !line && e.Attr("fill") != "none";
            colour = ColourOf(e.Attr(filled ? "fill" : "stroke"));
            half = filled ? 0.0 : e.Num("stroke-width") / 2;
            if (line) {
                x1 = e.Num("x1"), y1 = e.Num("y1"), x2 = e.Num("x2"), y2 = e.Num("y2");
            } else {
                x1 = e.Num("x"), y1 = e.Num("y"), x2 = x1 + e.Num("width"), y2 = y1 + e.Num("height");
            }
        }

        static bool Inside(double cx, double cy, double l, double t, double r, double b)
        {
            // The right and bottom edges are exclusive, so boxes that share an edge never claim
            // the same pixel. A box from 20 to 23 holds the centres 20.5, 21.5 and 22.5, three
            // pixels.
            return cx >= l && cx < r && cy >= t && cy < b;
        }

        bool Covers(double cx, double cy) const
        {
            // SVG renders no rectangle of zero width or height, not even its stroke.
            if (!line && (x1 == x2 || y1 == y2))
                return false;
            if (filled)
                return Inside(cx, cy, x1, y1, x2, y2);
            // A frame is the outer box less the inner one. For x = 20.5, width 2 and a stroke of 1
            // these span 20 to 23 and 21 to 22, so pixel 21 stays free. Where a thick stroke
            // leaves no inner box, the second test is false and the whole outer box is painted.
            if (!line)
                return Inside(cx, cy, x1 - half, y1 - half, x2 + half, y2 + half) &&
                       !Inside(cx, cy, x1 + half, y1 + half, x2 - half, y2 - half);
            // The square caps lengthen the line by half its width at both ends, and min and max
            // allow either direction. A line of no length ends here as a square, so the division
            // by length below never meets zero.
            if (x1 == x2 || y1 == y2)
                return Inside(cx, cy, std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half,
                              std::max(y1, y2) + half);
            // For a slanted line the pixel centre is split into its distance along the line and
            // its distance from it, both in pixels; the caps widen only the first range.
            const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
            const double along = ((cx - x1) * dx + (cy - y1) * dy) / length;
            const double across = ((cx - x1) * dy - (cy - y1) * dx) / length;
            return along >= -half && along <= length + half && std::abs(across) <= half;
        }

        bool line = false;
        bool filled = false;
        VCL::TColor colour = VCL::clBlack;
        double half = 0.0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<VCL::TColor> pixels_;
};

// The raster canvas's text with the boxes the SVG image gives texts and no glyphs.
VCL::TTextRun BoxOnly(int PixelSize, const std::string& Text)
{
    // The same box as the SVG image uses keeps text backgrounds equal in size. Glyphs stay out
    // because SvgPixels skips text elements too.
    const VCL::TTextBox box = VCL::LiberationSansBox(PixelSize, Text);
    VCL::TTextRun run;
    run.Advance = box.Advance;
    run.Ascent = box.Ascent;
    run.Descent = box.Descent;
    return run;
}

// The width and height are those of the image before drawing; the drawing itself may change them.
// The name also becomes part of the test's name.
struct Example {
    const char* name;
    int width;
    int height;
    Drawing draw;
};

void PrintTo(const Example& example, std::ostream* os) { *os << example.name; }

void DrawStack(VCL::TImage& image, std::initializer_list<int> values, int view)
{
    // A new stack for each call, so two draws in one example share nothing but the image.
    DSTRUCT::TStack stack(25);
    for (int v : values)
        stack.Put(v);
    stack.Print(X0, Y0, view, image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);
}

void DrawQueue(VCL::TImage& image, std::initializer_list<int> values, int view)
{
    DSTRUCT::TQueue queue(25);
    for (int v : values)
        queue.Put(v);
    queue.Print(X0, Y0, view, image, VCL::clCellGreen, VCL::clTopCoral, VCL::clFrameBlue, VCL::clPaleMint);
}

void DrawMap(VCL::TImage& image, const int (&cells)[DSTRUCT::StackCount], const int (&counts)[DSTRUCT::StackCount],
             int active)
{
    // The running sum of the cells, one entry longer than the stacks so that the last holds the
    // total. Cells of 10, 0, 4 give bases 0, 10, 10, 14, where equal neighbours mark a region of
    // no cells.
    int bases[DSTRUCT::StackCount + 1] = {0};
    for (int i = 0; i < DSTRUCT::StackCount; ++i)
        bases[i + 1] = bases[i] + cells[i];
    DSTRUCT::DrawMemMap(DSTRUCT::MemLayoutFrom(bases, counts), active, active, image, VCL::clFrameBlue,
                        VCL::clActiveLime, VCL::clCellGreen, VCL::clPaleMint);
}

constexpr int EqualShares[DSTRUCT::StackCount] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

Drawing Saved(int Width, int Height, Drawing Draw)
{
    // Captures by copy, because the returned drawing outlives the arguments of this call.
    return [=](VCL::TImage& i) {
        i.SetBitmapWidth(Width);
        i.SetBitmapHeight(Height);
        Draw(i);
    };
}

// The worked examples of the chain picture and of the memory map, and the shapes that stretch
// the SVG's rules: a region of no cells (an outline one pixel wide), one owning all the memory
// (frames past the bitmap's edge), a chain wider than its view that shrinks back.
const std::vector<Example>& Examples()
{
    static const std::vector<Example> examples{
        {"StackOfFiveAndFortyTwo", 300, 60, [](VCL::TImage& i) { DrawStack(i, {5, 42}, 300); }},
        {"QueueOfFiveFortyTwoMinusThree", 300, 60, [](VCL::TImage& i) { DrawQueue(i, {5, 42, -3}, 300); }},
        {"StackWiderThanItsViewThenShorter", 200, 60,
         [](VCL::TImage& i) {
             // The second, shorter chain goes onto the image the first one may have widened, which
             // tests the way back.
             DrawStack(i, {1, 22, 333, 4444, 55555}, 200);
             DrawStack(i, {1}, 200);
         }},
        {"MapOfEqualSharesWithFourInStackThree", 360, 30,
         [](VCL::TImage& i) { DrawMap(i, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {1, 0, 0, 4, 5, 0, 0, 0, 0, 0}, 3); }},
        {"MapWithARegionOfNoCells", 460, 30,
         [](VCL::TImage& i) { DrawMap(i, {10, 0, 4, 4, 4, 4, 4, 4, 4, 12}, {10, 0, 1, 0, 4, 0, 0, 0, 0, 7}, 1); }},
        {"MapOfOneStackOwningAllCells", 360, 30,
         [](VCL::TImage& i) { DrawMap(i, {0, 0, 0, 0, 0, 0, 0, 0, 0, 50}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 17}, 9); }},
        // As a picture is saved: an image of no size that the drawing sizes, its width first.
        {"SavedEmptyStack", 0, 0, Saved(300, 60, [](VCL::TImage& i) { DrawStack(i, {}, 300); })},
        {"SavedStackOfThree", 0, 0, Saved(300, 60, [](VCL::TImage& i) { DrawStack(i, {7, 8, 9}, 300); })},
        {"SavedEmptyQueue", 0, 0, Saved(300, 60, [](VCL::TImage& i) { DrawQueue(i, {}, 300); })},
        {"SavedQueueOfTwo", 0, 0, Saved(300, 60, [](VCL::TImage& i) { DrawQueue(i, {1, 2}, 300); })},
        {"SavedEmptySystem", 0, 0, Saved(360, 30, [](VCL::TImage& i) { DrawMap(i, EqualShares, {}, 0); })},
        {"SavedFilledSystem", 0, 0,
         Saved(360, 30, [](VCL::TImage& i) { DrawMap(i, EqualShares, {5, 1, 0, 0, 0, 0, 0, 0, 0, 3}, 9); })},
    };
    return examples;
}

class SvgOfPicture : public testing::TestWithParam<Example> {};

TEST_P(SvgOfPicture, ParsesAndItsShapesAreExactlyTheCanvasCalls)
{
    const Example& example = GetParam();
    VCL::TSvgImage svg(example.width, example.height);
    RecordingImage recording(example.width, example.height, FontSize);
    // The recording image got its size in the constructor; here it has to be set before the
    // drawing measures any text.
    svg.Canvas().Font.Size = FontSize;
    example.draw(svg);
    example.draw(recording);

    const SvgDocument doc = ParseSvg(svg.Svg());
    ASSERT_TRUE(doc.WellFormed) << doc.Error;
    ASSERT_FALSE(doc.Elements.empty());
    const SvgElement& root = doc.Elements.front();
    EXPECT_EQ(root.Name, "svg");
    EXPECT_EQ(root.Attr("xmlns"), "http://www.w3.org/2000/svg");
    // Compared with the recording rather than the example, whose size may be 0 x 0 until the
    // drawing sets it.
    EXPECT_EQ(root.Attr("width"), std::to_string(recording.Width()));
    EXPECT_EQ(root.Attr("height"), std::to_string(recording.Height()));
    EXPECT_EQ(CallsOf(doc), recording.Calls);
}

TEST_P(SvgOfPicture, CoversThePixelsTheRasterCanvasPaints)
{
    const Example& example = GetParam();
    VCL::TSvgImage svg(example.width, example.height);
    VCL::TRgbaImage raster(example.width, example.height, BoxOnly);
    for (VCL::TImage* image : std::initializer_list<VCL::TImage*>{&svg, &raster}) {
        image->Canvas().Font.Size = FontSize;
        example.draw(*image);
    }

    const SvgDocument doc = ParseSvg(svg.Svg());
    ASSERT_TRUE(doc.WellFormed) << doc.Error;
    const SvgPixels pixels(doc);
    ASSERT_EQ(pixels.Width(), raster.Width());
    ASSERT_EQ(pixels.Height(), raster.Height());
    int differences = 0;
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x)
            if (pixels.At(x, y) != raster.PixelAt(x, y) && ++differences <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): SVG " << std::hex << pixels.At(x, y)
                              << ", raster " << raster.PixelAt(x, y);
    EXPECT_EQ(differences, 0);
}

// A rectangle of no width or height shows nothing; a document that holds one is a puzzle to whoever
// edits the picture.
TEST_P(SvgOfPicture, HoldsNoRectangleOfNoSize)
{
    const Example& example = GetParam();
    VCL::TSvgImage svg(example.width, example.height);
    svg.Canvas().Font.Size = FontSize;
    example.draw(svg);

    const SvgDocument doc = ParseSvg(svg.Svg());
    ASSERT_TRUE(doc.WellFormed) << doc.Error;
    for (const SvgElement& e : doc.Elements) {
        if (e.Name == "rect") {
            EXPECT_TRUE(e.Num("width") > 0 && e.Num("height") > 0)
                << e.Attr("class") << " " << e.Attr("width") << "x" << e.Attr("height");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamplesAndEdges, SvgOfPicture, testing::ValuesIn(Examples()),
                         [](const testing::TestParamInfo<Example>& info) { return info.param.name; });

TEST(SvgImage, TextIsEscapedAndBrokenUtf8BecomesAReplacementCharacter)
{
    VCL::TSvgImage svg(100, 30);
    // Byte 01 is not allowed in XML 1.0 and FF never occurs in UTF-8; together they leave one
    // U+FFFD (EF BF BD). The valid two-byte letter D0 94 after them must survive.
    svg.Canvas().TextOut(1, 1, "a<b>&\"c'\x01\xff" "\xd0\x94");

    const SvgDocument doc = ParseSvg(svg.Svg());
    ASSERT_TRUE(doc.WellFormed) << doc.Error;
    std::string text;
    for (const SvgElement& e : doc.Elements)
        if (e.Attr("class") == "text")
            text = e.Text;
    EXPECT_EQ(text, "a<b>&\"c'\xef\xbf\xbd\xd0\x94");
}

TEST(SvgImage, ABitmapThatShrinksAndGrowsAgainShowsOnlyWhatItKeptAndWhiteBeyond)
{
    VCL::TSvgImage svg(40, 20);
    svg.Canvas().Brush.SetColor(VCL::clCellGreen);
    // With the pen in the brush's colour the outline is green too, so the whole 40 x 20 area has
    // one colour.
    svg.Canvas().Pen.Color = VCL::clCellGreen;
    svg.Canvas().Rectangle(0, 0, 40, 20);
    // Drops columns 10 to 39; the growth to 30 brings columns 10 to 29 back as white, not with
    // their old green.
    svg.SetBitmapWidth(10);
    svg.SetBitmapWidth(30);
    svg.SetBitmapHeight(25);

    const SvgDocument doc = ParseSvg(svg.Svg());
    ASSERT_TRUE(doc.WellFormed) << doc.Error;
    const SvgPixels pixels(doc);
    ASSERT_EQ(pixels.Width(), 30);
    ASSERT_EQ(pixels.Height(), 25);
    // The corners of each area: the last pixel kept, the first and last of the regained columns,
    // and the first of the added rows.
    EXPECT_EQ(pixels.At(9, 19), VCL::clCellGreen);
    EXPECT_EQ(pixels.At(10, 0), VCL::clWhite);
    EXPECT_EQ(pixels.At(29, 19), VCL::clWhite);
    EXPECT_EQ(pixels.At(0, 20), VCL::clWhite);
}

} // namespace
