#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace AVI {

// Width * Height pixels as 0xFFRRGGBB, rows top-down: the layout of QImage::Format_RGB32.
struct TFrame {
    std::vector<std::uint32_t> Pixels;
};

struct TClip {
    int Width = 0;
    int Height = 0;
    // Zero when the file gives no rate at all.
    std::uint32_t MicroSecPerFrame = 0;
    std::vector<TFrame> Frames;
};

// The reader takes every file as hostile: anything past these limits is refused, not trimmed.
inline constexpr int MaxDimension = 4096;
inline constexpr std::size_t MaxFrames = 100'000;
inline constexpr std::size_t MaxDecodedPixels = std::size_t{1} << 25;
inline constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;

// Reads a RIFF/AVI clip: its first video stream, uncompressed 8-bit palettized or 24-bit,
// or RLE8. Anything truncated, inconsistent or unsupported gives nullopt.
std::optional<TClip> ParseClip(std::span<const std::uint8_t> bytes);

// Reads at most maxBytes of the file and parses them; a longer file is refused.
std::optional<TClip> LoadClip(const std::string& path, std::size_t maxBytes = MaxFileBytes);

} // namespace AVI
