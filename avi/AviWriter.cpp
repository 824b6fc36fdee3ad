/*
 * Builds a complete RIFF/AVI file in memory from palette-index pictures. WriteClip turns its
 * options into a stream layout, encodes each frame with EncodeRle8, PackDib8 or PackDib24, and
 * hands the payloads to BuildClip, which can also be called directly with ready-made data.
 * BuildClip writes the headers, the frame chunks and the optional index in that order through one
 * byte sink. Chunk sizes are patched in once the contents are written, so nested chunks must be
 * closed innermost first.
 */
#include "avi/AviWriter.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "avi/RiffFormat.h"

namespace AVI {
namespace {

// Growing byte buffer that stores integers low byte first, as RIFF requires. Open chunks are
// remembered as offsets, not pointers, because appending may reallocate the buffer.
class TByteSink {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void Bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

    // Returns where the chunk starts; its size is filled in by End.
    std::size_t Begin(std::uint32_t id)
    {
        const std::size_t at = bytes_.size();
        U32(id);
        U32(0);
        return at;
    }
    // The type code written after the size field belongs to the list's content, so End counts its
    // four bytes.
    std::size_t BeginList(std::uint32_t listId, std::uint32_t type)
    {
        const std::size_t at = Begin(listId);
        U32(type);
        return at;
    }
    // Measures from the chunk's start to the current end of the buffer, so everything inside must
    // already be written and closed.
    void End(std::size_t at)
    {
        // The 8 bytes of id and size field are not part of the stored size.
        const auto size = static_cast<std::uint32_t>(bytes_.size() - at - 8);
        for (int i = 0; i < 4; ++i)
            bytes_[at + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
        // The next chunk must start at an even offset. A 5-byte payload stores size 5 but occupies
        // 8 + 5 + 1 = 14 bytes; the pad byte is left out of its own size yet counted in the
        // enclosing list's.
        if (size & 1U)
            U8(0);
    }

    std::size_t Size() const { return bytes_.size(); }
    // Moves the buffer out, so this is the last call on a sink.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Bytes per bitmap row, rounded up to a multiple of four. Width 5 gives 8 bytes at 8 bits, and 15
// rounded up to 16 at 24 bits.
std::size_t Stride(int width, int bitCount)
{
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) / 8 + 3) & ~std::size_t{3};
}

std::uint32_t Rows(std::int32_t height)
{
    // Widened before negating because the lowest 32-bit value has no positive counterpart in 32
    // bits; its magnitude 2147483648 does fit the unsigned result.
    return static_cast<std::uint32_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
}

// Gives 0 when there are no payloads.
std::uint32_t LargestPayload(const std::vector<std::vector<std::uint8_t>>& payloads)
{
    std::size_t largest = 0;
    for (const auto& p : payloads)
        largest = std::max(largest, p.size());
    return static_cast<std::uint32_t>(largest);
}

void MainHeader(TByteSink& out, const TStreamLayout& layout, std::size_t frames, std::uint32_t largest)
{
    const std::size_t at = out.Begin(Avih);
    // The product is formed in 64 bits, as a million times the payload size soon exceeds 32. With
    // 1000 bytes every 40000 microseconds the result is 25000 bytes per second. A zero frame time
    // would divide by zero, so it yields 0.
    const std::uint32_t perSecond =
        layout.MicroSecPerFrame == 0
            ? 0
            : static_cast<std::uint32_t>(1'000'000ULL * largest / layout.MicroSecPerFrame);
    out.U32(layout.MicroSecPerFrame);
    out.U32(perSecond);
    out.U32(0);
    out.U32(layout.WithIndex ? 0x10U : 0U);
    out.U32(static_cast<std::uint32_t>(frames));
    out.U32(0);
    out.U32(1);
    // The largest chunk including its 8-byte id and size, whereas the stream header and bitmap
    // header store the bare payload size.
    out.U32(largest + 8);
    out.U32(static_cast<std::uint32_t>(layout.Width));
    out.U32(Rows(layout.Height));
    // These four zeros complete 14 fields of 4 bytes, the 56 bytes of MainHeaderSize.
    for (int i = 0; i < 4; ++i)
        out.U32(0);
    out.End(at);
}

void StreamList(TByteSink& out, const TStreamLayout& layout, std::size_t frames, std::uint32_t largest)
{
    const std::size_t list = out.BeginList(ListId, Strl);

    const std::size_t strh = out.Begin(Strh);
    // Frame rate is stored as the fraction rate / scale, reduced by the common divisor. 40000
    // microseconds gives scale 1 and rate 25; 33333 shares no divisor with a million and stays
    // 33333 and 1000000.
    const std::uint32_t gcd = std::gcd(layout.MicroSecPerFrame, 1'000'000U);
    out.U32(Vids);
    out.U32(layout.Compression == BiRle8 ? FourCC("mrle") : 0U);
    out.U32(0);
    out.U16(0);
    out.U16(0);
    out.U32(0);
    out.U32(gcd == 0 ? 0 : layout.MicroSecPerFrame / gcd);
    out.U32(gcd == 0 ? 0 : 1'000'000U / gcd);
    out.U32(0);
    out.U32(static_cast<std::uint32_t>(frames));
    out.U32(largest);
    out.U32(0xFFFFFFFFU);
    out.U32(0);
    out.U16(0);
    out.U16(0);
    out.U16(static_cast<std::uint16_t>(layout.Width));
    out.U16(static_cast<std::uint16_t>(Rows(layout.Height)));
    out.End(strh);

    const std::size_t strf = out.Begin(Strf);
    out.U32(static_cast<std::uint32_t>(BitmapInfoHeaderSize));
    out.U32(static_cast<std::uint32_t>(layout.Width));
    // The sign is kept here, since it tells a reader that rows run top-down; the other headers
    // take the plain row count from Rows.
    out.U32(static_cast<std::uint32_t>(layout.Height));
    out.U16(1);
    out.U16(layout.BitCount);
    out.U32(layout.Compression);
    out.U32(largest);
    out.U32(0);
    out.U32(0);
    out.U32(static_cast<std::uint32_t>(layout.Palette.size()));
    out.U32(0);
    // Palette entries go out as blue, green, red, zero: 0x00112233 becomes 33 22 11 00. They sit
    // inside the format chunk, which is thus 40 bytes plus 4 per colour.
    for (const std::uint32_t colour : layout.Palette) {
        out.U8(static_cast<std::uint8_t>(colour));
        out.U8(static_cast<std::uint8_t>(colour >> 8));
        out.U8(static_cast<std::uint8_t>(colour >> 16));
        out.U8(0);
    }
    out.End(strf);

    out.End(list);
}

} // namespace

std::vector<std::uint8_t> BuildClip(const TStreamLayout& layout,
                                    const std::vector<std::vector<std::uint8_t>>& payloads)
{
    // Needed before anything is written, because the headers precede the frames and store this
    // value.
    const std::uint32_t largest = LargestPayload(payloads);
    const std::uint32_t frameId = layout.Compression == BiRgb ? FourCC("00db") : FourCC("00dc");

    TByteSink out;
    const std::size_t riff = out.BeginList(RiffId, AviType);

    const std::size_t hdrl = out.BeginList(ListId, Hdrl);
    MainHeader(out, layout, payloads.size(), largest);
    StreamList(out, layout, payloads.size(), largest);
    out.End(hdrl);

    struct TIndexEntry {
        std::uint32_t Offset;
        std::uint32_t Size;
    };
    std::vector<TIndexEntry> index;
    const std::size_t movi = out.BeginList(ListId, Movi);
    // Index offsets count from the 'movi' type code.
    const std::size_t moviBase = movi + 8;
    for (const auto& payload : payloads) {
        const std::size_t rec = layout.GroupInRecLists ? out.BeginList(ListId, Rec) : 0;
        const std::size_t chunk = out.Begin(frameId);
        out.Bytes(payload);
        out.End(chunk);
        // The entry points at the frame chunk itself even inside a group, and its size leaves out
        // any pad byte.
        index.push_back(
            {static_cast<std::uint32_t>(chunk - moviBase), static_cast<std::uint32_t>(payload.size())});
        if (layout.GroupInRecLists)
            out.End(rec);
    }
    out.End(movi);

    if (layout.WithIndex) {
        const std::size_t idx1 = out.Begin(Idx1);
        for (const TIndexEntry& entry : index) {
            out.U32(frameId);
            out.U32(0x10U);
            out.U32(entry.Offset);
            out.U32(entry.Size);
        }
        out.End(idx1);
    }

    out.End(riff);
    return out.Take();
}

// Encodes each row separately as (count, value) runs and literal stretches; no run crosses a row
// end. The picture must hold width * height indices. A zero height gives empty output, without an
// end marker.
std::vector<std::uint8_t> EncodeRle8(TIndexedPicture picture, int width, int height)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> out;
    for (std::size_t r = 0; r < h; ++r) {
        // Rows are stored bottom-up, so the first one encoded is the picture's last.
        const std::uint8_t* row = picture.data() + (h - 1 - r) * w;
        std::size_t i = 0;
        while (i < w) {
            std::size_t run = 1;
            // A count has to fit one byte, so longer runs are split at 255.
            while (i + run < w && run < 255 && row[i + run] == row[i])
                ++run;
            if (run >= 2) {
                out.push_back(static_cast<std::uint8_t>(run));
                out.push_back(row[i]);
                i += run;
                continue;
            }
            // Two equal pixels cost less as a run, so a literal stretch stops before a pair.
            std::size_t end = i + 1;
            // For the row 1 2 3 4 4 the stretch ends at index 3, giving 00 03 01 02 03 00 and then
            // the run 02 04.
            while (end < w && end - i < 255 && !(end + 1 < w && row[end] == row[end + 1]))
                ++end;
            const std::size_t literal = end - i;
            if (literal >= 3) {
                out.push_back(0);
                out.push_back(static_cast<std::uint8_t>(literal));
                out.insert(out.end(), row + i, row + end);
                // Literal data is padded to an even length; the count byte still holds the
                // unpadded number.
                if (literal & 1U)
                    out.push_back(0);
            } else {
                // Absolute mode needs three pixels at least; shorter pieces go as runs of one.
                for (std::size_t k = i; k < end; ++k) {
                    out.push_back(1);
                    out.push_back(row[k]);
                }
            }
            i = end;
        }
        out.push_back(0);
        // Zero followed by 0 ends a row; the last row gets 0, 1 instead, which ends the picture.
        out.push_back(r + 1 < h ? 0 : 1);
    }
    return out;
}

std::vector<std::uint8_t> PackDib8(TIndexedPicture picture, int width, int height, bool topDown)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    const std::size_t stride = Stride(width, 8);
    // Zero-filled up front, so the padding after each row's pixels needs no separate write.
    std::vector<std::uint8_t> out(stride * h, 0);
    for (std::size_t r = 0; r < h; ++r) {
        const std::size_t src = topDown ? r : h - 1 - r;
        std::copy_n(picture.data() + src * w, w, out.begin() + static_cast<std::ptrdiff_t>(r * stride));
    }
    return out;
}

std::vector<std::uint8_t> PackDib24(TIndexedPicture picture, int width, int height, bool topDown,
                                    std::span<const std::uint32_t> palette)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    const std::size_t stride = Stride(width, 24);
    std::vector<std::uint8_t> out(stride * h, 0);
    for (std::size_t r = 0; r < h; ++r) {
        const std::size_t src = topDown ? r : h - 1 - r;
        std::uint8_t* dst = out.data() + r * stride;
        for (std::size_t c = 0; c < w; ++c) {
            const std::uint8_t i = picture[src * w + c];
            // An index past the palette's end becomes black instead of reading out of bounds.
            const std::uint32_t colour = i < palette.size() ? palette[i] : 0;
            *dst++ = static_cast<std::uint8_t>(colour);
            *dst++ = static_cast<std::uint8_t>(colour >> 8);
            *dst++ = static_cast<std::uint8_t>(colour >> 16);
        }
    }
    return out;
}

std::vector<std::uint8_t> WriteClip(const TClipSource& source, const TWriteOptions& options)
{
    // The same flag sets the sign of the height and the row order in the packers; if the two
    // disagreed, the picture would appear upside down.
    const bool topDown = options.TopDown && options.Encoding != TEncoding::Rle8;
    TStreamLayout layout;
    layout.Width = source.Width;
    layout.Height = topDown ? -source.Height : source.Height;
    layout.BitCount = options.Encoding == TEncoding::Rgb24 ? 24 : 8;
    layout.Compression = options.Encoding == TEncoding::Rle8 ? BiRle8 : BiRgb;
    layout.MicroSecPerFrame = source.MicroSecPerFrame;
    // 24-bit pixels already carry their colours, so the palette is used for packing below but not
    // stored in the file.
    if (options.Encoding != TEncoding::Rgb24)
        layout.Palette = source.Palette;
    layout.WithIndex = options.WithIndex;
    layout.GroupInRecLists = options.GroupInRecLists;

    std::vector<std::vector<std::uint8_t>> payloads;
    payloads.reserve(source.Frames.size());
    for (const auto& frame : source.Frames) {
        switch (options.Encoding) {
        case TEncoding::Rgb8:
            payloads.push_back(PackDib8(frame, source.Width, source.Height, topDown));
            break;
        case TEncoding::Rle8: payloads.push_back(EncodeRle8(frame, source.Width, source.Height)); break;
        case TEncoding::Rgb24:
            payloads.push_back(PackDib24(frame, source.Width, source.Height, topDown, source.Palette));
            break;
        }
    }
    return BuildClip(layout, payloads);
}

} // namespace AVI
