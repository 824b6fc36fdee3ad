#pragma once

#include <cstdint>

namespace VCL {

// A clip's pixel, 0xFFRRGGBB as the reader gives it, as the bytes R, G, B, A of a canvas's
// ImageData on a little-endian machine.
constexpr std::uint32_t ToCanvasPixel(std::uint32_t argb)
{
    return 0xFF000000u | ((argb & 0xFFu) << 16) | (argb & 0xFF00u) | ((argb >> 16) & 0xFFu);
}

} // namespace VCL
