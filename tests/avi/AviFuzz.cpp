#include <cstddef>
#include <cstdint>

#include "avi/AviClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto clip = AVI::ParseClip(std::span(data, size));
    if (!clip)
        return 0;
    // The window trusts these promises when it wraps the pixels in images.
    const bool sane = clip->Width >= 1 && clip->Width <= AVI::MaxDimension && clip->Height >= 1 &&
                      clip->Height <= AVI::MaxDimension && !clip->Frames.empty() &&
                      clip->Frames.size() <= AVI::MaxFrames;
    if (!sane)
        __builtin_trap();
    const auto pixels = static_cast<std::size_t>(clip->Width) * static_cast<std::size_t>(clip->Height);
    for (const AVI::TFrame& frame : clip->Frames)
        if (frame.Pixels.size() != pixels)
            __builtin_trap();
    return 0;
}
