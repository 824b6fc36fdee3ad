#pragma once

#include <cstdint>
#include <vector>

#include "avi/AviWriter.h"

namespace LOGO {

inline constexpr int LogoSize = 50;
// The window plays frames 1 to 51 in a loop, so the animation closes on exactly that many.
inline constexpr int LogoFrameCount = 51;
inline constexpr std::uint32_t LogoMicroSecPerFrame = 66'667;

enum TInk : std::uint8_t { Mint, Green, Coral, Blue, Lime, Black, White, InkCount };

// Four boxes drop one by one into a blue stack and leave again, last in first out; the lime
// arrow marks the top and the box on top is coral, as in the program's own pictures.
AVI::TClipSource DrawLogo();

// The logo as the window reads it: RLE8 frames with an index.
std::vector<std::uint8_t> LogoClipBytes();

} // namespace LOGO
