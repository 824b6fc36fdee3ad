/*
 * Gives the AVI code its chunk identifiers, compression codes and header sizes as compile-time
 * constants. The identifiers all come from FourCC, so they can be compared with or written as
 * plain 32-bit integers.
 */
#pragma once

#include <cstddef>
#include <cstdint>

namespace AVI {

// Puts the first character in the lowest byte, so a little-endian write restores the text order:
// "RIFF" becomes 0x46464952. The array length admits only four-character literals, and the
// unsigned casts prevent sign extension into higher bytes.
constexpr std::uint32_t FourCC(const char (&code)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

inline constexpr std::uint32_t RiffId = FourCC("RIFF");
inline constexpr std::uint32_t ListId = FourCC("LIST");
inline constexpr std::uint32_t AviType = FourCC("AVI ");
inline constexpr std::uint32_t Hdrl = FourCC("hdrl");
inline constexpr std::uint32_t Avih = FourCC("avih");
inline constexpr std::uint32_t Strl = FourCC("strl");
inline constexpr std::uint32_t Strh = FourCC("strh");
inline constexpr std::uint32_t Strf = FourCC("strf");
inline constexpr std::uint32_t Vids = FourCC("vids");
inline constexpr std::uint32_t Movi = FourCC("movi");
inline constexpr std::uint32_t Rec = FourCC("rec ");
inline constexpr std::uint32_t Idx1 = FourCC("idx1");

inline constexpr std::uint32_t BiRgb = 0;
inline constexpr std::uint32_t BiRle8 = 1;

// Sizes count the content only, without the 8-byte chunk header.
inline constexpr std::size_t MainHeaderSize = 56;
inline constexpr std::size_t StreamHeaderSize = 56;
// Older writers end the stream header before its frame rectangle.
inline constexpr std::size_t MinStreamHeaderSize = 48;
inline constexpr std::size_t BitmapInfoHeaderSize = 40;

} // namespace AVI
