#include "vcl/svg/SvgImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace VCL {

namespace {

// Liberation Sans, in its units of 2048 to the em: the line metrics (hhea) and the advance widths
// of the characters the pictures and their labels use.
constexpr int kUnitsPerEm = 2048;
constexpr int kAscender = 1854;
constexpr int kDescender = 434;
constexpr int kDigitAdvance = 1139;
constexpr char32_t kFirstAscii = 0x20;
constexpr int kAscii[] = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569,  569,  569,  961,  1139,
    682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024, 455,  1706, 1139, 1139,
    1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196};
constexpr char32_t kFirstCyrillic = 0x400;
constexpr int kCyrillic[] = {
    1366, 1367, 1771, 1109, 1472, 1366, 569,  569,  1024, 2165, 2069, 1749, 1193, 1479, 1301, 1472,
    1366, 1344, 1366, 1109, 1387, 1366, 1891, 1237, 1472, 1472, 1193, 1344, 1706, 1479, 1593, 1472,
    1366, 1479, 1251, 1301, 1557, 1366, 1515, 1365, 1877, 1920, 1621, 1813, 1344, 1472, 2069, 1479,
    1139, 1173, 1088, 747,  1195, 1139, 1370, 939,  1144, 1144, 896,  1195, 1408, 1131, 1139, 1109,
    1139, 1024, 938,  1024, 1685, 1024, 1173, 1067, 1643, 1685, 1280, 1472, 1067, 1045, 1536, 1109,
    1139, 1139, 1139, 747,  1045, 1024, 455,  569,  455,  1856, 1664, 1139, 896,  1144, 1024, 1131};
constexpr char32_t kReplacement = 0xFFFD;

int AdvanceUnits(char32_t c)
{
    if (c >= kFirstAscii && c < kFirstAscii + std::size(kAscii))
        return kAscii[c - kFirstAscii];
    if (c >= kFirstCyrillic && c < kFirstCyrillic + std::size(kCyrillic))
        return kCyrillic[c - kFirstCyrillic];
    return kDigitAdvance;
}

// The code points of a UTF-8 text; a byte that does not begin a well-formed sequence (overlong,
// surrogate, beyond U+10FFFF or cut short) stands for U+FFFD, so every text can be written out.
template <typename Each>
void ForEachCodePoint(const std::string& Text, Each each)
{
    const auto* s = reinterpret_cast<const unsigned char*>(Text.data());
    const std::size_t n = Text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        int length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (b < 0x80) {
            length = 1;
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            c = b & 0x1F;
            least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            c = b & 0x0F;
            least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            c = b & 0x07;
            least = 0x10000;
        }
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char next = s[i + static_cast<std::size_t>(k)];
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        ok = ok && c >= least && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        each(ok ? c : kReplacement);
        i += ok ? static_cast<std::size_t>(length) : 1;
    }
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// XML 1.0 admits no control character but tab, line feed and carriage return, not even as a
// reference, so the others are left out.
std::string XmlText(const std::string& Text)
{
    std::string out;
    out.reserve(Text.size());
    ForEachCodePoint(Text, [&out](char32_t c) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                if (c != 0xFFFE && c != 0xFFFF)
                    AppendUtf8(out, c);
        }
    });
    return out;
}

std::string Num(int v) { return std::to_string(v); }

// Coordinates are whole or half pixels. Written without printf, whose decimal point follows the
// locale the front-end set.
std::string Num(double v)
{
    const long long halves = std::llround(v * 2);
    const long long magnitude = halves < 0 ? -halves : halves;
    std::string text = halves < 0 ? "-" : "";
    text += std::to_string(magnitude / 2);
    if (magnitude % 2 != 0)
        text += ".5";
    return text;
}

std::string Colour(TColor c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return buf;
}

// SVG paints nothing of a rectangle with no width or height: such a fill (a bitmap being sized
// one side at a time, an empty text's background) is left out rather than written.
std::string FilledRect(const char* Class, int X, int Y, int W, int H, TColor Fill)
{
    if (W <= 0 || H <= 0)
        return {};
    return "<rect class=\"" + std::string(Class) + "\" x=\"" + Num(X) + "\" y=\"" + Num(Y) + "\" width=\"" +
           Num(W) + "\" height=\"" + Num(H) + "\" fill=\"" + Colour(Fill) + "\"/>";
}

} // namespace

TTextBox LiberationSansBox(int PixelSize, const std::string& Text)
{
    long long units = 0;
    ForEachCodePoint(Text, [&units](char32_t c) { units += AdvanceUnits(c); });
    const auto scaled = [PixelSize](long long u) {
        return static_cast<int>(std::lround(static_cast<double>(u) * PixelSize / kUnitsPerEm));
    };
    return {scaled(units), scaled(kAscender), scaled(kDescender)};
}

// Pen widths are painted as bands of whole pixels, the pen centred on the outline: a band of width
// w around pixel p covers p − (w − 1) / 2 … p + w / 2, so an SVG stroke of width w runs along
// p − (w − 1) / 2 + w / 2. A square cap carries a line's band over its end pixels as the raster
// canvases paint them.
class TSvgImage::SvgCanvas : public TCanvas {
public:
    explicit SvgCanvas(TSvgImage& owner) : owner_(owner) {}

    void Rectangle(int X1, int Y1, int X2, int Y2) override
    {
        if (X2 <= X1 || Y2 <= Y1)
            return;
        if (Brush.Style() == TBrushStyle::bsSolid)
            owner_.Add(FilledRect("brush", X1, Y1, X2 - X1, Y2 - Y1, Brush.Color()));
        const int band = PenWidth();
        // SVG strokes no rectangle of zero width or height; the band of such an outline is the band
        // of a line along its one row or column, which a square-capped line paints.
        if (X2 - X1 == 1 || Y2 - Y1 == 1) {
            owner_.Add(Line("outline", X1, Y1, X2 - 1, Y2 - 1));
            return;
        }
        owner_.Add("<rect class=\"outline\" x=\"" + Num(Centre(X1)) + "\" y=\"" + Num(Centre(Y1)) + "\" width=\"" +
                   Num(X2 - X1 - 1) + "\" height=\"" + Num(Y2 - Y1 - 1) + "\" fill=\"none\" stroke=\"" +
                   Colour(Pen.Color) + "\" stroke-width=\"" + Num(band) + "\"/>");
    }

    void TextOut(int X, int Y, const std::string& Text) override
    {
        const int pixels = FontPixelSize(Font.Size);
        const TTextBox box = LiberationSansBox(pixels, Text);
        if (Brush.Style() == TBrushStyle::bsSolid)
            owner_.Add(FilledRect("text-bg", X, Y, box.Advance, box.Ascent + box.Descent, Brush.Color()));
        owner_.Add("<text class=\"text\" x=\"" + Num(X) + "\" y=\"" + Num(Y + box.Ascent) +
                   "\" font-family=\"Liberation Sans\" font-size=\"" + Num(pixels) + "\" fill=\"" +
                   Colour(clBlack) + "\">" + XmlText(Text) + "</text>");
    }

    void MoveTo(int X, int Y) override
    {
        x_ = X;
        y_ = Y;
    }

    void LineTo(int X, int Y) override
    {
        owner_.Add(Line("line", x_, y_, X, Y));
        x_ = X;
        y_ = Y;
    }

private:
    int PenWidth() const { return std::max(1, Pen.Width); }
    double Centre(int p) const { return p - (PenWidth() - 1) / 2 + PenWidth() / 2.0; }

    // Slanted lines are stroked through the pixel centres, as the desktop canvas draws them.
    std::string Line(const char* Class, int FromX, int FromY, int ToX, int ToY) const
    {
        const bool straight = FromX == ToX || FromY == ToY;
        const auto at = [this, straight](int p) { return straight ? Centre(p) : p + 0.5; };
        return "<line class=\"" + std::string(Class) + "\" x1=\"" + Num(at(FromX)) + "\" y1=\"" + Num(at(FromY)) +
               "\" x2=\"" + Num(at(ToX)) + "\" y2=\"" + Num(at(ToY)) + "\" stroke=\"" + Colour(Pen.Color) +
               "\" stroke-width=\"" + Num(PenWidth()) + "\" stroke-linecap=\"square\"/>";
    }

    TSvgImage& owner_;
    int x_ = 0;
    int y_ = 0;
};

TSvgImage::TSvgImage(int Width, int Height) : canvas_(std::make_unique<SvgCanvas>(*this))
{
    width_ = std::max(0, Width);
    height_ = std::max(0, Height);
    Add(FilledRect("bitmap", 0, 0, width_, height_, clWhite));
}

TSvgImage::~TSvgImage() = default;

void TSvgImage::SetBitmapWidth(int Width) { Resize(Width, height_); }
void TSvgImage::SetBitmapHeight(int Height) { Resize(width_, Height); }
TCanvas& TSvgImage::Canvas() { return *canvas_; }

// What lay beyond the old edge never shows: the document's viewport cuts it off, and an area
// the bitmap gains is painted white over it.
void TSvgImage::Resize(int Width, int Height)
{
    Width = std::max(0, Width);
    Height = std::max(0, Height);
    if (Width == width_ && Height == height_)
        return;
    const int keptWidth = std::min(width_, Width);
    const int keptHeight = std::min(height_, Height);
    if (Width > keptWidth)
        Add(FilledRect("bitmap", keptWidth, 0, Width - keptWidth, Height, clWhite));
    if (Height > keptHeight)
        Add(FilledRect("bitmap", 0, keptHeight, keptWidth, Height - keptHeight, clWhite));
    width_ = Width;
    height_ = Height;
}

void TSvgImage::Add(std::string Element)
{
    if (!Element.empty())
        elements_.push_back(std::move(Element));
}

std::string TSvgImage::Svg() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      Num(width_) + "\" height=\"" + Num(height_) + "\" viewBox=\"0 0 " + Num(width_) + " " +
                      Num(height_) + "\" shape-rendering=\"crispEdges\">\n";
    for (const std::string& element : elements_)
        out += element + "\n";
    out += "</svg>\n";
    return out;
}

} // namespace VCL
