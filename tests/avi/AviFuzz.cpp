#include <cstddef>
#include <cstdint>

#include "avi/AviClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The window keeps 51 frames; the odd sizes also try the default of keeping them all.
    const AVI::TReadLimits limits{.KeptFrames = size % 2 == 0 ? std::size_t{51} : AVI::MaxFrames};
    const auto clip = AVI::ParseClip(std::span(data, size), limits);
    if (!clip) {
        if (clip.Error() == AVI::TClipError::None)
            __builtin_trap();
        return 0;
    }
    // The window trusts these promises when it wraps the pixels in images.
    const bool sane = clip.Error() == AVI::TClipError::None && clip->Width >= 1 &&
                      clip->Width <= AVI::MaxDimension && clip->Height >= 1 &&
                      clip->Height <= AVI::MaxDimension && !clip->Frames.empty() &&
                      clip->Frames.size() <= limits.KeptFrames;
    if (!sane)
        __builtin_trap();
    const auto pixels = static_cast<std::size_t>(clip->Width) * static_cast<std::size_t>(clip->Height);
    if (pixels * clip->Frames.size() > AVI::MaxDecodedPixels)
        __builtin_trap();
    for (const AVI::TFrame& frame : clip->Frames)
        if (frame.Pixels.size() != pixels)
            __builtin_trap();
    return 0;
}
