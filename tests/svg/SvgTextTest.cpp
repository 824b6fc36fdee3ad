#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <string>

#include "vcl/qt/BitmapImage.h"
#include "vcl/qt/Fonts.h"
#include "vcl/qt/Look.h"
#include "vcl/svg/SvgImage.h"

namespace {

QFontMetrics DesktopMetrics(int pixels)
{
    QFont font = VCL::FormFont();
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(font);
}

constexpr int PointSizes[] = {6, 8, 10, 12, 16, 20};

// The background an SVG text gets is the box the desktop canvas fills behind the same text: to the
// pixel for the values a chain shows.
TEST(SvgTextBox, OfAValueIsTheDesktopsBoxToThePixel)
{
    const char* const texts[] = {"5", "42", "-3", "12345", "-2147483648", "2147483647"};
    for (int pointSize : PointSizes) {
        const int pixels = VCL::FontPixelSize(pointSize);
        const QFontMetrics metrics = DesktopMetrics(pixels);
        for (const char* text : texts) {
            const VCL::TTextBox box = VCL::LiberationSansBox(pixels, text);
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(pixels) + " px");
            EXPECT_EQ(box.Advance, metrics.horizontalAdvance(QString::fromUtf8(text)));
            EXPECT_EQ(box.Ascent, metrics.ascent());
            EXPECT_EQ(box.Descent, metrics.descent());
        }
    }
}

// The desktop hints each letter's advance to whole pixels, the SVG box adds the font's own widths:
// for a word the two may part by a pixel.
TEST(SvgTextBox, OfAWordIsWithinAPixelOfTheDesktops)
{
    const char* const texts[] = {"Wi", "До перепаковки", "После перепаковки"};
    for (int pointSize : PointSizes) {
        const int pixels = VCL::FontPixelSize(pointSize);
        const QFontMetrics metrics = DesktopMetrics(pixels);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(pixels) + " px");
            EXPECT_NEAR(VCL::LiberationSansBox(pixels, text).Advance,
                        metrics.horizontalAdvance(QString::fromUtf8(text)), 1);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    VCL::PreferOffscreen();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
