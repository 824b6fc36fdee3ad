/*
 * Turns the bytes of a RIFF/AVI file into a list of 32-bit pictures. LoadClip measures and reads
 * the file, and ParseClip takes it apart: it finds the header and frame lists, reads the first
 * video stream's format, gathers that stream's frame chunks and decodes them in order. The chunk
 * walks hand out views into the input buffer, so it must outlive the parse; the finished clip owns
 * its pixels. Decoding is stateful, because a frame may build on the one before it, so frames
 * can't be decoded out of order or skipped.
 */
#include "avi/AviClip.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "avi/RiffFormat.h"

namespace AVI {
namespace {

// Little-endian readers. They check no bounds: the caller must already know that the bytes from at
// onward lie within the span.
std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::int32_t LeSigned32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::int32_t>(Le32(b, at));
}

// A view of one chunk: Body excludes the 8-byte header and the pad byte, and is valid only as long
// as the buffer it points into.
struct TChunk {
    std::uint32_t Id = 0;
    std::span<const std::uint8_t> Body;
};

// Walks the chunks that follow one another inside a list. A chunk that claims more bytes than
// its list holds marks the whole walk as failed, so no caller ever reads past its parent.
class TChunkWalker {
public:
    explicit TChunkWalker(std::span<const std::uint8_t> list) : rest_(list) {}

    // Yields the next chunk, or false both at a clean end and on damage. The two look alike to a
    // loop, so callers ask Failed() afterwards. Chunk is left untouched when the result is false.
    bool Next(TChunk& chunk)
    {
        if (failed_ || rest_.empty())
            return false;
        // One to seven leftover bytes cannot hold an id and a size. This test must also come
        // before the subtraction below, which would wrap around.
        if (rest_.size() < 8) {
            failed_ = true;
            return false;
        }
        const std::uint32_t size = Le32(rest_, 4);
        if (size > rest_.size() - 8) {
            failed_ = true;
            return false;
        }
        chunk.Id = Le32(rest_, 0);
        chunk.Body = rest_.subspan(8, size);
        // Writers may leave out the pad byte of an odd chunk that ends its list.
        const std::size_t step = std::min<std::size_t>(8 + std::size_t{size} + (size & 1U), rest_.size());
        // Chunks start on even offsets: a size of 5 steps 8 + 5 + 1 = 14 bytes. Each step is at
        // least 8 bytes unless it uses up the rest, so the walk ends even over empty chunks.
        rest_ = rest_.subspan(step);
        return true;
    }

    bool Failed() const { return failed_; }

private:
    std::span<const std::uint8_t> rest_;
    bool failed_ = false;
};

// A list is a chunk whose first four body bytes name its type; the size test keeps Le32 inside a
// shorter body.
bool IsList(const TChunk& chunk, std::uint32_t type)
{
    return chunk.Id == ListId && chunk.Body.size() >= 4 && Le32(chunk.Body, 0) == type;
}

// Drops the type code. Call it only after IsList has accepted the chunk, since a body under four
// bytes has nothing to drop.
std::span<const std::uint8_t> ListContents(const TChunk& chunk) { return chunk.Body.subspan(4); }

struct TVideoFormat {
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    std::uint16_t BitCount = 0;
    std::uint32_t Compression = 0;
    std::array<std::uint32_t, 256> Palette{};
};

struct THeaders {
    std::uint32_t MicroSecPerFrame = 0;
    // The stream's position among the 'strl' lists, counted from 0; -1 until a video stream is
    // found.
    int StreamNumber = -1;
    TVideoFormat Format;
};

// Reads the bitmap header and, for 8-bit pictures, the palette behind it. The reason is preset to
// Damaged and changed only just before a return that needs another, so it is still Damaged on
// success; ReadHeaders relies on that for its own later checks.
std::optional<TVideoFormat> ReadFormat(std::span<const std::uint8_t> strf, TClipError& why)
{
    why = TClipError::Damaged;
    if (strf.size() < BitmapInfoHeaderSize)
        return std::nullopt;
    const std::uint32_t headerSize = Le32(strf, 0);
    if (headerSize < BitmapInfoHeaderSize || headerSize > strf.size())
        return std::nullopt;

    TVideoFormat format;
    // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
    const std::int64_t width = LeSigned32(strf, 4);
    const std::int64_t height = LeSigned32(strf, 8);
    format.BitCount = Le16(strf, 14);
    format.Compression = Le32(strf, 16);
    format.TopDown = height < 0;
    const std::int64_t rows = height < 0 ? -height : height;
    // Rules out a zero or negative size, so ParseClip can later divide by the pixel count.
    if (width < 1 || rows < 1)
        return std::nullopt;
    if (width > MaxDimension || rows > MaxDimension) {
        why = TClipError::ClipTooLarge;
        return std::nullopt;
    }
    format.Width = static_cast<int>(width);
    format.Height = static_cast<int>(rows);

    const bool rgb24 = format.BitCount == 24 && format.Compression == BiRgb;
    const bool indexed =
        format.BitCount == 8 && (format.Compression == BiRgb || format.Compression == BiRle8);
    if (!rgb24 && !indexed) {
        why = TClipError::Unsupported;
        return std::nullopt;
    }
    if (rgb24)
        return format;
    // Run-length data is always stored bottom-up.
    if (format.Compression == BiRle8 && format.TopDown)
        return std::nullopt;

    // Zero colours used means the full 256. The count is capped before the size test, which then
    // cannot overflow: a 40-byte header with 256 colours needs 40 + 1,024 = 1,064 bytes.
    const std::uint32_t used = Le32(strf, 32);
    const std::size_t colours = used == 0 ? 256 : used;
    if (colours > 256 || headerSize + colours * 4 > strf.size())
        return std::nullopt;
    // Indices past the palette show black rather than reading beyond it.
    format.Palette.fill(0xFF000000U);
    for (std::size_t i = 0; i < colours; ++i) {
        const std::size_t at = headerSize + i * 4;
        // Entries are stored blue, green, red and a fourth byte that is ignored; the result is
        // made opaque.
        format.Palette[i] = 0xFF000000U | std::uint32_t{strf[at + 2]} << 16 |
                            std::uint32_t{strf[at + 1]} << 8 | std::uint32_t{strf[at]};
    }
    return format;
}

// Frame chunk codes carry the stream number in two digits.
constexpr int MaxStreamNumber = 99;

// Microseconds per frame from the stream header, or 0 if either half of the fraction is zero.
// Scale 1 and rate 15 give 66,666. The product needs 64 bits, and the quotient is capped rather
// than wrapped.
std::uint32_t StreamRate(std::span<const std::uint8_t> strh)
{
    const std::uint64_t scale = Le32(strh, 20);
    const std::uint64_t rate = Le32(strh, 24);
    if (scale == 0 || rate == 0)
        return 0;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(scale * 1'000'000 / rate, std::numeric_limits<std::uint32_t>::max()));
}

std::optional<THeaders> ReadHeaders(std::span<const std::uint8_t> hdrl, TClipError& why)
{
    why = TClipError::Damaged;
    THeaders headers;
    bool haveMain = false;
    std::uint32_t streamRate = 0;
    int stream = 0;
    TChunkWalker walker(hdrl);
    for (TChunk chunk; walker.Next(chunk);) {
        if (chunk.Id == Avih) {
            if (chunk.Body.size() < MainHeaderSize)
                return std::nullopt;
            headers.MicroSecPerFrame = Le32(chunk.Body, 0);
            haveMain = true;
        } else if (IsList(chunk, Strl)) {
            // Streams of other kinds are numbered too, because the number becomes part of the
            // frame chunk codes. Once the video stream is found, later stream lists are passed
            // over without looking inside.
            const int number = stream++;
            if (headers.StreamNumber >= 0)
                continue;
            std::span<const std::uint8_t> strh;
            std::span<const std::uint8_t> strf;
            bool haveStrh = false;
            bool haveStrf = false;
            TChunkWalker inner(ListContents(chunk));
            for (TChunk part; inner.Next(part);) {
                // The first header and first format count; duplicates are ignored. Both are
                // gathered before use, so their order in the list doesn't matter.
                if (part.Id == Strh && !haveStrh) {
                    strh = part.Body;
                    haveStrh = true;
                } else if (part.Id == Strf && !haveStrf) {
                    strf = part.Body;
                    haveStrf = true;
                }
            }
            if (inner.Failed() || !haveStrh || strh.size() < MinStreamHeaderSize)
                return std::nullopt;
            if (Le32(strh, 0) != Vids)
                continue;
            if (!haveStrf)
                return std::nullopt;
            if (number > MaxStreamNumber) {
                why = TClipError::Unsupported;
                return std::nullopt;
            }
            const auto format = ReadFormat(strf, why);
            if (!format)
                return std::nullopt;
            headers.Format = *format;
            headers.StreamNumber = number;
            streamRate = StreamRate(strh);
        }
    }
    if (walker.Failed() || !haveMain)
        return std::nullopt;
    if (headers.StreamNumber < 0) {
        why = TClipError::Unsupported;
        return std::nullopt;
    }
    // The main header's frame time takes precedence; the stream's own rate only fills in for a
    // zero.
    if (headers.MicroSecPerFrame == 0)
        headers.MicroSecPerFrame = streamRate;
    return headers;
}

// Bounds the recursion: four nested groups are accepted, and a fifth is refused as damage.
constexpr int MaxRecDepth = 4;

struct TFrameChunks {
    std::uint32_t DibId = 0;
    std::uint32_t CompressedId = 0;
    std::size_t Kept = 0;
    // Every frame chunk is counted, but only the first Kept are held for decoding.
    std::size_t Count = 0;
    // Views into the file's bytes, not copies.
    std::vector<std::span<const std::uint8_t>> Data;
};

// Gathers the video frames of one stream in file order, descending into 'rec ' groups.
bool CollectFrames(std::span<const std::uint8_t> list, int depth, TFrameChunks& frames, TClipError& why)
{
    TChunkWalker walker(list);
    for (TChunk chunk; walker.Next(chunk);) {
        if (chunk.Id == frames.DibId || chunk.Id == frames.CompressedId) {
            // Checked against Count, not against the number held, so a clip with too many frames
            // is refused even when the caller keeps only a few.
            if (frames.Count >= MaxFrames) {
                why = TClipError::ClipTooLarge;
                return false;
            }
            if (frames.Count++ < frames.Kept)
                frames.Data.push_back(chunk.Body);
        } else if (IsList(chunk, Rec)) {
            if (depth >= MaxRecDepth) {
                why = TClipError::Damaged;
                return false;
            }
            if (!CollectFrames(ListContents(chunk), depth + 1, frames, why))
                return false;
        }
    }
    // Set only once the walk is over, as a nested call may have written to it; it matters only if
    // this walk failed.
    why = TClipError::Damaged;
    return !walker.Failed();
}

// Builds the code as Le32 would read it from the file, first character in the low byte: stream 0
// with 'd' and 'b' matches the bytes "00db". Two digits are all it can express, hence
// MaxStreamNumber.
std::uint32_t FrameChunkId(int stream, char a, char b)
{
    return static_cast<std::uint32_t>('0' + stream / 10) |
           static_cast<std::uint32_t>('0' + stream % 10) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 24;
}

// Decodes one RLE8 frame over the previous one: pixels the frame skips keep their index.
// The canvas is top-down, the stream bottom-up. Any run or move outside the frame is corrupt.
bool DecodeRle8(std::span<const std::uint8_t> data, int width, int height, std::vector<std::uint8_t>& canvas)
{
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::size_t x = 0;
    std::size_t y = 0;
    std::size_t pos = 0;
    // Maps the position to the canvas: with h = 4, stream row 0 lands on canvas row 3. Valid only
    // while y < h, so the callers test that first.
    auto row = [&] { return canvas.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w + x); };
    // A stream that stops without an end-of-bitmap mark ends the frame there.
    while (pos + 2 <= data.size()) {
        const std::size_t count = data[pos];
        const std::uint8_t value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            // x never exceeds w, so w - x cannot wrap, and a run may end exactly at the right edge
            // but does not flow into the next row.
            if (y >= h || count > w - x)
                return false;
            std::fill_n(row(), count, value);
            x += count;
            continue;
        }
        switch (value) {
        case 0:
            x = 0;
            // y may equal h, since an end-of-line mark can follow the last row; drawing there is
            // refused.
            if (++y > h)
                return false;
            break;
        case 1: return true;
        // A move: the next two bytes are added to x and y, and the pixels passed over keep their
        // old index.
        case 2:
            if (pos + 2 > data.size())
                return false;
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
            if (x > w || y > h)
                return false;
            break;
        default: {
            const std::size_t literal = value;
            if (pos + literal > data.size() || y >= h || literal > w - x)
                return false;
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(pos), literal, row());
            x += literal;
            // Literal runs are padded to an even length: 3 pixels take 4 bytes. If the last pad
            // byte is absent, pos passes the end by one and the loop simply stops.
            pos += literal + (literal & 1U);
            break;
        }
        }
    }
    return true;
}

// Bytes per stored row, rounded up to a multiple of four: 50 pixels take 52 bytes at 8 bits and
// 152 at 24.
std::size_t Stride(int width, int bitCount)
{
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) / 8 + 3) & ~std::size_t{3};
}

// Holds the current picture between frames, as palette indices for 8-bit clips and as finished
// pixels for 24-bit ones; only the matching buffer is filled. Before the first data the picture is
// index 0 throughout, or black.
class TDecoder {
public:
    explicit TDecoder(const TVideoFormat& format)
        : f_(format),
          pixels_(static_cast<std::size_t>(format.Width) * static_cast<std::size_t>(format.Height))
    {
        if (f_.BitCount == 8)
            indices_.assign(pixels_, 0);
        else
            rgb_.assign(pixels_, 0xFF000000U);
    }

    // An empty chunk repeats the previous picture.
    std::optional<TFrame> Decode(std::span<const std::uint8_t> data)
    {
        if (!data.empty() && !Apply(data))
            return std::nullopt;
        TFrame frame;
        if (f_.BitCount == 8) {
            frame.Pixels.resize(pixels_);
            std::transform(indices_.begin(), indices_.end(), frame.Pixels.begin(),
                           [this](std::uint8_t i) { return f_.Palette[i]; });
        } else {
            // Copied, not moved: the next chunk may be empty and need this picture again.
            frame.Pixels = rgb_;
        }
        return frame;
    }

private:
    // Updates the held picture. After a failure it may be partly overwritten, so ParseClip gives
    // up on the whole clip.
    bool Apply(std::span<const std::uint8_t> data)
    {
        if (f_.Compression == BiRle8)
            return DecodeRle8(data, f_.Width, f_.Height, indices_);
        const std::size_t stride = Stride(f_.Width, f_.BitCount);
        const auto w = static_cast<std::size_t>(f_.Width);
        const auto h = static_cast<std::size_t>(f_.Height);
        // Each row must be present with its padding, the last one included; surplus bytes are
        // ignored.
        if (data.size() < stride * h)
            return false;
        for (std::size_t r = 0; r < h; ++r) {
            const std::size_t outRow = f_.TopDown ? r : h - 1 - r;
            const std::uint8_t* in = data.data() + r * stride;
            if (f_.BitCount == 8) {
                std::copy_n(in, w, indices_.begin() + static_cast<std::ptrdiff_t>(outRow * w));
            } else {
                std::uint32_t* out = rgb_.data() + outRow * w;
                for (std::size_t c = 0; c < w; ++c, in += 3)
                    out[c] = 0xFF000000U | std::uint32_t{in[2]} << 16 | std::uint32_t{in[1]} << 8 | in[0];
            }
        }
        return true;
    }

    // A reference, so the format must outlive the decoder; in ParseClip it lives in headers.
    const TVideoFormat& f_;
    std::size_t pixels_;
    std::vector<std::uint8_t> indices_;
    std::vector<std::uint32_t> rgb_;
};

} // namespace

TReadResult ParseClip(std::span<const std::uint8_t> bytes, const TReadLimits& limits)
{
    if (bytes.size() < 12 || Le32(bytes, 0) != RiffId || Le32(bytes, 8) != AviType)
        return TClipError::NotAvi;
    const std::uint32_t riffSize = Le32(bytes, 4);
    // The RIFF size counts the type code but not the first 8 bytes, hence at least 4 and at most
    // the file size less 8. Bytes after the RIFF chunk are ignored.
    if (riffSize < 4 || riffSize > bytes.size() - 8)
        return TClipError::Damaged;

    std::span<const std::uint8_t> hdrl;
    std::span<const std::uint8_t> movi;
    bool haveHdrl = false;
    bool haveMovi = false;
    TChunkWalker top(bytes.subspan(12, riffSize - 4));
    for (TChunk chunk; top.Next(chunk);) {
        // The first list of each type is used, in whichever order they come; other chunks are
        // stepped over.
        if (!haveHdrl && IsList(chunk, Hdrl)) {
            hdrl = ListContents(chunk);
            haveHdrl = true;
        } else if (!haveMovi && IsList(chunk, Movi)) {
            movi = ListContents(chunk);
            haveMovi = true;
        }
    }
    if (top.Failed() || !haveHdrl || !haveMovi)
        return TClipError::Damaged;

    TClipError why = TClipError::None;
    const auto headers = ReadHeaders(hdrl, why);
    if (!headers)
        return why;
    const TVideoFormat& format = headers->Format;

    TFrameChunks chunks;
    chunks.DibId = FrameChunkId(headers->StreamNumber, 'd', 'b');
    chunks.CompressedId = FrameChunkId(headers->StreamNumber, 'd', 'c');
    chunks.Kept = limits.KeptFrames;
    if (!CollectFrames(movi, 0, chunks, why))
        return why;
    if (chunks.Data.empty())
        return TClipError::Damaged;
    const std::size_t framePixels =
        static_cast<std::size_t>(format.Width) * static_cast<std::size_t>(format.Height);
    // Tested before decoding, because an empty chunk costs 8 bytes in the file but a whole picture
    // in memory: 1,024 of them at 256 x 256 would take 256 MiB. Dividing avoids an overflowing
    // product; at that size the quotient is 64 frames.
    if (chunks.Data.size() > MaxDecodedPixels / framePixels)
        return TClipError::ClipTooLarge;

    TClip clip;
    clip.Width = format.Width;
    clip.Height = format.Height;
    clip.MicroSecPerFrame = headers->MicroSecPerFrame;
    clip.Frames.reserve(chunks.Data.size());
    TDecoder decoder(format);
    for (const auto& data : chunks.Data) {
        auto frame = decoder.Decode(data);
        if (!frame)
            return TClipError::Damaged;
        clip.Frames.push_back(std::move(*frame));
    }
    return clip;
}

TReadResult LoadClip(const std::string& path, const TReadLimits& limits)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Comes before the error test, since a path that does not exist may set the error code as
    // well.
    if (status.type() == std::filesystem::file_type::not_found)
        return TClipError::Missing;
    if (error)
        return TClipError::Unreadable;
    if (status.type() != std::filesystem::file_type::regular)
        return TClipError::NotAFile;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return TClipError::Unreadable;
    if (size > limits.FileBytes)
        return TClipError::FileTooLarge;

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return TClipError::Unreadable;
    // One byte more than the size seen tells a file that changed since it was measured: what
    // was read is then no whole file.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    // Asking for the extra byte makes a normal read hit the end and set the fail bit, so only
    // bad() and the byte count tell whether it worked.
    if (in.bad() || got != size)
        return TClipError::Unreadable;
    bytes.resize(got);
    return ParseClip(bytes, limits);
}

} // namespace AVI
