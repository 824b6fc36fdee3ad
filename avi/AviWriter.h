#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace AVI {

// The header fields of a one-stream clip exactly as they are stored, so that a caller can also
// write what no sane encoder would: zero sizes, oversized palettes, hand-made frame data.
struct TStreamLayout {
    std::int32_t Width = 0;
    // Negative for a top-down picture.
    std::int32_t Height = 0;
    std::uint16_t BitCount = 8;
    std::uint32_t Compression = 0;
    std::uint32_t MicroSecPerFrame = 0;
    // 0x00RRGGBB; written after the bitmap header, its length stored as the colours used.
    std::vector<std::uint32_t> Palette;
    bool WithIndex = true;
    // Wraps every frame in a 'LIST rec ' group.
    bool GroupInRecLists = false;
};

// Wraps frame data that is already encoded for the layout into a RIFF/AVI file.
std::vector<std::uint8_t> BuildClip(const TStreamLayout& layout,
                                    const std::vector<std::vector<std::uint8_t>>& payloads);

// A picture of palette indices, rows top-down, Width * Height of them.
using TIndexedPicture = std::span<const std::uint8_t>;

std::vector<std::uint8_t> EncodeRle8(TIndexedPicture picture, int width, int height);
std::vector<std::uint8_t> PackDib8(TIndexedPicture picture, int width, int height, bool topDown);
std::vector<std::uint8_t> PackDib24(TIndexedPicture picture, int width, int height, bool topDown,
                                    std::span<const std::uint32_t> palette);

enum class TEncoding { Rgb8, Rle8, Rgb24 };

struct TClipSource {
    int Width = 0;
    int Height = 0;
    std::uint32_t MicroSecPerFrame = 0;
    std::vector<std::uint32_t> Palette;
    std::vector<std::vector<std::uint8_t>> Frames;
};

struct TWriteOptions {
    TEncoding Encoding = TEncoding::Rle8;
    bool WithIndex = true;
    // Uncompressed encodings only: run-length data is bottom-up by definition.
    bool TopDown = false;
    bool GroupInRecLists = false;
};

// Encodes palettized frames and writes the clip; 24-bit frames take their colours from the palette.
std::vector<std::uint8_t> WriteClip(const TClipSource& source, const TWriteOptions& options = {});

} // namespace AVI
