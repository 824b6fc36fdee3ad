#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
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

// The reader takes every file as hostile and sizes its limits by what a clip is for here: a logo
// of about 50 x 50 pixels in a 60 x 58 panel, a few dozen frames. Anything past them is refused,
// not trimmed.
inline constexpr int MaxDimension = 256;
// Over eleven minutes at 15 frames a second.
inline constexpr std::size_t MaxFrames = 10'000;
// Pixels of all the frames kept, 16 MiB as RGB32: 64 frames of the largest picture.
inline constexpr std::size_t MaxDecodedPixels = std::size_t{1} << 22;
// Our logo takes 39 KB; a full-size uncompressed 8-bit clip of 51 frames still fits.
inline constexpr std::size_t MaxFileBytes = std::size_t{4} << 20;

struct TReadLimits {
    // Frames past this many are walked as chunks but never decoded: the caller will not show them.
    std::size_t KeptFrames = MaxFrames;
    std::size_t FileBytes = MaxFileBytes;
};

// Why a clip could not be read.
enum class TClipError {
    None,
    Missing,
    NotAFile,
    Unreadable,
    FileTooLarge,
    NotAvi,
    Damaged,
    Unsupported,
    ClipTooLarge,
};

// The clip, or why there is none.
class TReadResult {
public:
    TReadResult(TClip clip) : clip_(std::move(clip)) {}
    TReadResult(TClipError error) : error_(error) {}

    bool has_value() const { return clip_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const TClip& operator*() const { return *clip_; }
    const TClip* operator->() const { return &*clip_; }
    TClipError Error() const { return error_; }

private:
    std::optional<TClip> clip_;
    TClipError error_ = TClipError::None;
};

// Reads a RIFF/AVI clip: its first video stream, uncompressed 8-bit palettized or 24-bit,
// or RLE8. Anything truncated, inconsistent, unsupported or too large is refused with its reason.
TReadResult ParseClip(std::span<const std::uint8_t> bytes, const TReadLimits& limits = {});

// Checks the file's size before reading any of it; a file over limits.FileBytes is refused.
TReadResult LoadClip(const std::string& path, const TReadLimits& limits = {});

} // namespace AVI
