#pragma once

#include <cstddef>
#include <cstdint>

namespace AVI {

constexpr std::uint32_t FourCC(const char (&code)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

inline constexpr std::uint32_t kRIFF = FourCC("RIFF");
inline constexpr std::uint32_t kLIST = FourCC("LIST");
inline constexpr std::uint32_t kAviType = FourCC("AVI ");
inline constexpr std::uint32_t kHdrl = FourCC("hdrl");
inline constexpr std::uint32_t kAvih = FourCC("avih");
inline constexpr std::uint32_t kStrl = FourCC("strl");
inline constexpr std::uint32_t kStrh = FourCC("strh");
inline constexpr std::uint32_t kStrf = FourCC("strf");
inline constexpr std::uint32_t kVids = FourCC("vids");
inline constexpr std::uint32_t kMovi = FourCC("movi");
inline constexpr std::uint32_t kRec = FourCC("rec ");
inline constexpr std::uint32_t kIdx1 = FourCC("idx1");

inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;

inline constexpr std::size_t kMainHeaderSize = 56;
inline constexpr std::size_t kStreamHeaderSize = 56;
// Older writers end the stream header before its frame rectangle.
inline constexpr std::size_t kMinStreamHeaderSize = 48;
inline constexpr std::size_t kBitmapInfoHeaderSize = 40;

} // namespace AVI
