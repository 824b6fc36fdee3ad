#pragma once

#include <cstdint>
#include <vector>

#include "avi/AviWriter.h"

namespace AVI::TEST {

// Two frames of 5 x 3: the odd width makes every uncompressed row carry padding, and the
// rows hold runs, lone pixels and a literal stretch for the run-length encoder.
inline TClipSource SmallSource()
{
    TClipSource source;
    source.Width = 5;
    source.Height = 3;
    source.MicroSecPerFrame = 100'000;
    source.Palette = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF};
    source.Frames = {
        {0, 0, 0, 1, 2, 3, 1, 2, 3, 1, 2, 2, 2, 2, 2},
        {1, 1, 0, 0, 3, 0, 0, 0, 0, 0, 3, 2, 1, 0, 3},
    };
    return source;
}

} // namespace AVI::TEST
