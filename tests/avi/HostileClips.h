#pragma once

#include <cstdint>
#include <vector>

#include "avi/AviWriter.h"

namespace AVI::TEST {

// An RLE8 clip of the given size whose every frame chunk is empty, so each one repeats the
// picture before it: a few bytes in the file for a whole picture in memory.
inline std::vector<std::uint8_t> EmptyFrameChunks(int width, int height, std::size_t frames,
                                                  std::uint32_t microSecPerFrame = 66'667)
{
    TStreamLayout layout;
    layout.Width = width;
    layout.Height = height;
    layout.Compression = 1;
    layout.MicroSecPerFrame = microSecPerFrame;
    layout.Palette = {0xA0FAC8};
    layout.WithIndex = false;
    return BuildClip(layout, std::vector<std::vector<std::uint8_t>>(frames));
}

// About 9 KB: 4096 x 8 pixels, 1024 empty frame chunks.
inline std::vector<std::uint8_t> WideClipOfEmptyFrames() { return EmptyFrameChunks(4096, 8, 1024); }

// About 250 bytes: two frames of 4096 x 4096 that end at once, each a whole picture, shown
// every millisecond.
inline std::vector<std::uint8_t> HugePictureInTwoFrames()
{
    TStreamLayout layout;
    layout.Width = 4096;
    layout.Height = 4096;
    layout.Compression = 1;
    layout.MicroSecPerFrame = 1'000;
    layout.Palette = {0xA0FAC8};
    layout.WithIndex = false;
    return BuildClip(layout, {{0, 1}, {0, 1}});
}

} // namespace AVI::TEST
