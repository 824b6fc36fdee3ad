/*
 * Draws the logo animation frame by frame and packs it into an AVI clip. For each frame number
 * SceneAt works out where boxes and arrow stand, and DrawFrame paints that scene on a new canvas
 * of palette indices. No state passes from one frame to the next, so a frame depends on its number
 * alone. DrawLogo collects the frames with the palette, and LogoClipBytes encodes them.
 */
#include "tools/makelogo/Logo.h"

#include <algorithm>
#include <cstdlib>

namespace LOGO {
namespace {

constexpr int BoxLeft = 14;
constexpr int BoxWidth = 22;
constexpr int BoxHeight = 9;
constexpr int Slots = 4;
constexpr int FloorY = 44;
// A box starts and ends its flight wholly above the picture.
constexpr double OffscreenTop = -BoxHeight - 1.0;
// Steps 0 to 2 of a phase show the box in flight; from step 3 to 5 it is at rest. Two times four
// phases of 6 frames plus 3 held ones make 51, which must stay equal to LogoFrameCount.
constexpr int MoveFrames = 4;
constexpr int PhaseFrames = 6;
constexpr int HoldFrames = 3;

// Boxes stand 10 pixels apart, one of them a gap: slot 0 has its top at 35, slot 3 at 5.
double SlotTop(int slot) { return FloorY - BoxHeight - (BoxHeight + 1) * slot; }
// Middle of the top box, or the floor when there is none: 44 for no box, 39 for one, 9 for four.
double ArrowYFor(int boxes) { return boxes == 0 ? FloorY : SlotTop(boxes - 1) + BoxHeight / 2; }

class TCanvas {
public:
    TCanvas() : pixels_(LogoSize * LogoSize, Mint) {}

    void Put(int x, int y, std::uint8_t ink)
    {
        // Clipping here lets boxes fly in and out above the picture without any check by the
        // callers.
        if (x >= 0 && x < LogoSize && y >= 0 && y < LogoSize)
            pixels_[static_cast<std::size_t>(y * LogoSize + x)] = ink;
    }

    void Fill(int left, int top, int width, int height, std::uint8_t ink)
    {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                Put(x, y, ink);
    }

    void Box(int top, std::uint8_t fill)
    {
        Fill(BoxLeft, top, BoxWidth, BoxHeight, Black);
        Fill(BoxLeft + 1, top + 1, BoxWidth - 2, BoxHeight - 2, fill);
        Fill(BoxLeft + 2, top + 1, BoxWidth - 4, 1, White);
    }

    // A left-pointing arrow with a black rim, its tip at (tipX, midY).
    void Arrow(int tipX, int midY)
    {
        // A head of four columns that widens by one pixel up and down per column, then a shaft
        // four columns long and three pixels high.
        auto inside = [&](int x, int y) {
            const int dx = x - tipX;
            const int dy = std::abs(y - midY);
            return (dx >= 0 && dx <= 3 && dy <= dx) || (dx >= 4 && dx <= 7 && dy <= 1);
        };
        for (int y = midY - 4; y <= midY + 4; ++y)
            for (int x = tipX - 1; x <= tipX + 8; ++x) {
                // A pixel outside the shape turns black when a direct neighbour is inside, hence
                // loops that reach one pixel beyond the shape on each side.
                if (inside(x, y))
                    Put(x, y, Lime);
                else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1))
                    Put(x, y, Black);
            }
    }

    // Moves the pixels out, so the canvas must not be drawn on afterwards.
    std::vector<std::uint8_t> Take() { return std::move(pixels_); }

private:
    std::vector<std::uint8_t> pixels_;
};

struct TScene {
    int Settled = 0;
    // The box in flight: its top, or none.
    bool Moving = false;
    double MovingTop = 0;
    double ArrowY = FloorY;
};

double Lerp(double from, double to, double t) { return from + (to - from) * t; }

TScene SceneAt(int frame)
{
    const int pushFrames = Slots * PhaseFrames;
    TScene scene;
    if (frame < pushFrames) {
        const int box = frame / PhaseFrames;
        const int step = frame % PhaseFrames;
        scene.Settled = box;
        if (step + 1 < MoveFrames) {
            const double t = static_cast<double>(step + 1) / MoveFrames;
            // Fast at first, slow on landing: t of 0.25, 0.5 and 0.75 gives 0.4375, 0.75 and
            // 0.9375.
            const double eased = 1 - (1 - t) * (1 - t);
            scene.Moving = true;
            scene.MovingTop = Lerp(OffscreenTop, SlotTop(box), eased);
            scene.ArrowY = Lerp(ArrowYFor(box), ArrowYFor(box + 1), eased);
        } else {
            scene.Settled = box + 1;
            scene.ArrowY = ArrowYFor(box + 1);
        }
        return scene;
    }
    if (frame < pushFrames + HoldFrames) {
        scene.Settled = Slots;
        scene.ArrowY = ArrowYFor(Slots);
        return scene;
    }
    const int popFrame = frame - pushFrames - HoldFrames;
    // Boxes leave from the top: frame 27 starts with box 3, frame 45 with box 0. The last frame
    // leaves the stack empty, which is where frame 0 takes over.
    const int box = Slots - 1 - popFrame / PhaseFrames;
    const int step = popFrame % PhaseFrames;
    scene.Settled = box;
    scene.ArrowY = ArrowYFor(box);
    if (step + 1 < MoveFrames) {
        const double t = static_cast<double>(step + 1) / MoveFrames;
        // The reverse of the push, slow at first and then faster: 0.0625, 0.25, 0.5625.
        const double eased = t * t;
        scene.Moving = true;
        scene.MovingTop = Lerp(SlotTop(box), OffscreenTop, eased);
        scene.ArrowY = Lerp(ArrowYFor(box + 1), ArrowYFor(box), eased);
    }
    return scene;
}

std::vector<std::uint8_t> DrawFrame(int frame)
{
    const TScene scene = SceneAt(frame);
    TCanvas canvas;
    canvas.Fill(10, 6, 2, 42, Blue);
    canvas.Fill(38, 6, 2, 42, Blue);
    canvas.Fill(10, 46, 30, 2, Blue);
    for (int slot = 0; slot < scene.Settled; ++slot) {
        // While a box is in flight it is the coral one, so the settled boxes all stay green.
        const bool top = !scene.Moving && slot == scene.Settled - 1;
        canvas.Box(static_cast<int>(SlotTop(slot)), top ? Coral : Green);
    }
    if (scene.Moving)
        canvas.Box(static_cast<int>(scene.MovingTop + 0.5), Coral);
    canvas.Arrow(41, static_cast<int>(scene.ArrowY + 0.5));
    return canvas.Take();
}

} // namespace

AVI::TClipSource DrawLogo()
{
    AVI::TClipSource source;
    source.Width = LogoSize;
    source.Height = LogoSize;
    source.MicroSecPerFrame = LogoMicroSecPerFrame;
    // The canvas stores TInk values as indices into this list, so the order must be that of the
    // enum.
    source.Palette = {0xA0FAC8, 0x00E164, 0xE66450, 0x3296F0, 0xD7FF00, 0x000000, 0xFFFFFF};
    for (int frame = 0; frame < LogoFrameCount; ++frame)
        source.Frames.push_back(DrawFrame(frame));
    return source;
}

std::vector<std::uint8_t> LogoClipBytes()
{
    return AVI::WriteClip(DrawLogo(), {.Encoding = AVI::TEncoding::Rle8, .WithIndex = true});
}

} // namespace LOGO
