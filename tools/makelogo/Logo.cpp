#include "Logo.h"

#include <algorithm>
#include <cstdlib>

namespace LOGO {
namespace {

constexpr int kBoxLeft = 14;
constexpr int kBoxWidth = 22;
constexpr int kBoxHeight = 9;
constexpr int kSlots = 4;
constexpr int kFloorY = 44;
// A box starts and ends its flight wholly above the picture.
constexpr double kOffscreenTop = -kBoxHeight - 1.0;
constexpr int kMoveFrames = 4;
constexpr int kPhaseFrames = 6;
constexpr int kHoldFrames = 3;

double SlotTop(int slot) { return kFloorY - kBoxHeight - (kBoxHeight + 1) * slot; }
double ArrowYFor(int boxes) { return boxes == 0 ? kFloorY : SlotTop(boxes - 1) + kBoxHeight / 2; }

class TCanvas {
public:
    TCanvas() : pixels_(kSize * kSize, kMint) {}

    void Put(int x, int y, std::uint8_t ink)
    {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize)
            pixels_[static_cast<std::size_t>(y * kSize + x)] = ink;
    }

    void Fill(int left, int top, int width, int height, std::uint8_t ink)
    {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                Put(x, y, ink);
    }

    void Box(int top, std::uint8_t fill)
    {
        Fill(kBoxLeft, top, kBoxWidth, kBoxHeight, kBlack);
        Fill(kBoxLeft + 1, top + 1, kBoxWidth - 2, kBoxHeight - 2, fill);
        Fill(kBoxLeft + 2, top + 1, kBoxWidth - 4, 1, kWhite);
    }

    // A left-pointing arrow with a black rim, its tip at (tipX, midY).
    void Arrow(int tipX, int midY)
    {
        auto inside = [&](int x, int y) {
            const int dx = x - tipX;
            const int dy = std::abs(y - midY);
            return (dx >= 0 && dx <= 3 && dy <= dx) || (dx >= 4 && dx <= 7 && dy <= 1);
        };
        for (int y = midY - 4; y <= midY + 4; ++y)
            for (int x = tipX - 1; x <= tipX + 8; ++x) {
                if (inside(x, y))
                    Put(x, y, kLime);
                else if (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1))
                    Put(x, y, kBlack);
            }
    }

    std::vector<std::uint8_t> Take() { return std::move(pixels_); }

private:
    std::vector<std::uint8_t> pixels_;
};

struct TScene {
    int Settled = 0;
    // The box in flight: its top, or none.
    bool Moving = false;
    double MovingTop = 0;
    double ArrowY = kFloorY;
};

double Lerp(double from, double to, double t) { return from + (to - from) * t; }

TScene SceneAt(int frame)
{
    const int pushFrames = kSlots * kPhaseFrames;
    TScene scene;
    if (frame < pushFrames) {
        const int box = frame / kPhaseFrames;
        const int step = frame % kPhaseFrames;
        scene.Settled = box;
        if (step + 1 < kMoveFrames) {
            const double t = static_cast<double>(step + 1) / kMoveFrames;
            const double eased = 1 - (1 - t) * (1 - t);
            scene.Moving = true;
            scene.MovingTop = Lerp(kOffscreenTop, SlotTop(box), eased);
            scene.ArrowY = Lerp(ArrowYFor(box), ArrowYFor(box + 1), eased);
        } else {
            scene.Settled = box + 1;
            scene.ArrowY = ArrowYFor(box + 1);
        }
        return scene;
    }
    if (frame < pushFrames + kHoldFrames) {
        scene.Settled = kSlots;
        scene.ArrowY = ArrowYFor(kSlots);
        return scene;
    }
    const int popFrame = frame - pushFrames - kHoldFrames;
    const int box = kSlots - 1 - popFrame / kPhaseFrames;
    const int step = popFrame % kPhaseFrames;
    scene.Settled = box;
    scene.ArrowY = ArrowYFor(box);
    if (step + 1 < kMoveFrames) {
        const double t = static_cast<double>(step + 1) / kMoveFrames;
        const double eased = t * t;
        scene.Moving = true;
        scene.MovingTop = Lerp(SlotTop(box), kOffscreenTop, eased);
        scene.ArrowY = Lerp(ArrowYFor(box + 1), ArrowYFor(box), eased);
    }
    return scene;
}

std::vector<std::uint8_t> DrawFrame(int frame)
{
    const TScene scene = SceneAt(frame);
    TCanvas canvas;
    canvas.Fill(10, 6, 2, 42, kBlue);
    canvas.Fill(38, 6, 2, 42, kBlue);
    canvas.Fill(10, 46, 30, 2, kBlue);
    for (int slot = 0; slot < scene.Settled; ++slot) {
        const bool top = !scene.Moving && slot == scene.Settled - 1;
        canvas.Box(static_cast<int>(SlotTop(slot)), top ? kCoral : kGreen);
    }
    if (scene.Moving)
        canvas.Box(static_cast<int>(scene.MovingTop + 0.5), kCoral);
    canvas.Arrow(41, static_cast<int>(scene.ArrowY + 0.5));
    return canvas.Take();
}

} // namespace

AVI::TClipSource DrawLogo()
{
    AVI::TClipSource source;
    source.Width = kSize;
    source.Height = kSize;
    source.MicroSecPerFrame = kMicroSecPerFrame;
    source.Palette = {0xA0FAC8, 0x00E164, 0xE66450, 0x3296F0, 0xD7FF00, 0x000000, 0xFFFFFF};
    for (int frame = 0; frame < kFrameCount; ++frame)
        source.Frames.push_back(DrawFrame(frame));
    return source;
}

std::vector<std::uint8_t> LogoClipBytes()
{
    return AVI::WriteClip(DrawLogo(), {.Encoding = AVI::TEncoding::Rle8, .WithIndex = true});
}

} // namespace LOGO
