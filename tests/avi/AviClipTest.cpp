/*
 * Exercises ParseClip and LoadClip by building clips in memory with WriteClip or BuildClip,
 * damaging some of them byte by byte, and comparing the result with the expected pixels or refusal
 * reason. Byte helpers find a chunk by its code and overwrite a field or rename the chunk, so a
 * broken clip differs from a parsable one in a single respect. Value-parameterised suites carry
 * the tables of files, encodings, RLE8 streams and broken clips, and name each test after its
 * case. Tests that bound memory build their input first and start a TPeakHeap just before the call
 * they measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "avi/AviClip.h"
#include "avi/AviWriter.h"
#include "tests/avi/HostileClips.h"
#include "tests/avi/PeakHeap.h"
#include "tests/avi/SmallClips.h"
#include "tools/makelogo/Logo.h"

namespace AVI {

// Googletest finds this by argument-dependent lookup, so it must stay in AVI itself, outside the
// unnamed namespace. The enum value is used directly as an index, so the names must keep the
// enumerators' order, and a new enumerator needs its name here or the lookup runs past the array.
void PrintTo(TClipError error, std::ostream* os)
{
    constexpr const char* Names[] = {"None",   "Missing", "NotAFile",    "Unreadable",  "FileTooLarge",
                                     "NotAvi", "Damaged", "Unsupported", "ClipTooLarge"};
    *os << Names[static_cast<int>(error)];
}

namespace {

using TBytes = std::vector<std::uint8_t>;
using TEST::TPeakHeap;

// Turns palette indices into the opaque 32-bit pixels a decoded clip holds: an index whose palette
// entry is 0x808080 becomes 0xFF808080. An index outside the palette throws from at(), so a bad
// source stops the test instead of yielding a wrong expectation.
std::vector<std::vector<std::uint32_t>> ExpectedPixels(const TClipSource& source)
{
    std::vector<std::vector<std::uint32_t>> frames;
    for (const auto& frame : source.Frames) {
        std::vector<std::uint32_t> pixels;
        for (const std::uint8_t i : frame)
            pixels.push_back(0xFF000000U | source.Palette.at(i));
        frames.push_back(pixels);
    }
    return frames;
}

// Reduces the frames to plain vectors, which compare with == against ExpectedPixels and can be put
// into a set.
std::vector<std::vector<std::uint32_t>> Pixels(const TClip& clip)
{
    std::vector<std::vector<std::uint32_t>> frames;
    for (const auto& frame : clip.Frames)
        frames.push_back(frame.Pixels);
    return frames;
}

// Where the body of the first chunk or list with this code starts.
std::size_t BodyOf(const TBytes& bytes, const char (&code)[5])
{
    // Only the four letters are compared, not the array's closing NUL. The search looks at raw
    // bytes and knows nothing of chunk structure, so the first occurrence wins wherever it lies.
    // The 8 added below steps over the code and the 32-bit size that follows it.
    const auto it = std::search(bytes.begin(), bytes.end(), code, code + 4);
    if (it == bytes.end())
        throw std::runtime_error(std::string("no ") + code);
    return static_cast<std::size_t>(it - bytes.begin()) + 8;
}

// Stores the value little-endian, as RIFF does: 0x01020304 becomes the bytes 04 03 02 01. Writing
// past the end throws from at() and does not grow the clip.
void Put32(TBytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
}

// Taking off the 8 that BodyOf added lands on the code itself, so this also works for list types
// and the RIFF form, which have no size of their own after them. Only the first occurrence
// changes, and the sizes stay as they were, so the structure around the name remains consistent.
void Rename(TBytes& bytes, const char (&from)[5], const char (&to)[5])
{
    std::memcpy(bytes.data() + BodyOf(bytes, from) - 8, to, 4);
}

// Compares the encoded and decoded logo with the drawing it came from. One fifteenth of a second
// is 66,666.7 microseconds, hence the rounded 66'667. The set of distinct frames guards against a
// logo that decodes correctly but stands still, which the pixel comparison alone would accept.
TEST(LogoClip, DecodesToTheDrawnFramesAtFifteenFramesASecond)
{
    const TClipSource drawn = LOGO::DrawLogo();
    const auto clip = ParseClip(LOGO::LogoClipBytes());
    // An ASSERT, not an EXPECT: the lines below dereference the clip, so the test has to stop here
    // if parsing failed.
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->Width, 50);
    EXPECT_EQ(clip->Height, 50);
    EXPECT_EQ(clip->MicroSecPerFrame, 66'667U);
    ASSERT_GE(clip->Frames.size(), 51U);
    EXPECT_EQ(Pixels(*clip), ExpectedPixels(drawn));
    EXPECT_EQ(clip->Frames[0].Pixels[0], 0xFFA0FAC8U) << "the background is the pictures' pale mint";

    const auto frames = Pixels(*clip);
    const std::set<std::vector<std::uint32_t>> distinct(frames.begin(), frames.end());
    EXPECT_GT(distinct.size(), 10U) << "the logo moves";
}

TEST(LogoClip, IsDeterministicRle8WithAnIndex)
{
    const TBytes bytes = LOGO::LogoClipBytes();
    EXPECT_EQ(bytes, LOGO::LogoClipBytes());
    // The body of strf is a BITMAPINFOHEADER, with the bit count at offset 14 and the compression
    // at 16. Both are little-endian and small, so their first byte is enough to check.
    const std::size_t strf = BodyOf(bytes, "strf");
    EXPECT_EQ(bytes[strf + 14], 8) << "bits per pixel";
    EXPECT_EQ(bytes[strf + 16], 1) << "BI_RLE8";
    EXPECT_NO_THROW(BodyOf(bytes, "idx1"));
    // 51 frames of 50 x 50 one-byte pixels take 127,500 bytes raw, so the file has to stay under
    // 63,750.
    EXPECT_LT(bytes.size(), 51U * 50 * 50 / 2) << "the frames are compressed";
}

// Gives each test a folder of its own, made before the body and removed after it, even when an
// ASSERT ends the body early.
class ClipFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test name keeps tests of one run apart. For a value-parameterised test that name
        // contains a slash, as in AreRefusedWithTheirReason/AFolder, so the path gains a level and
        // create_directories is needed to make both.
        dir_ = std::filesystem::temp_directory_path() /
               ("avi_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const TBytes& bytes)
    {
        const auto path = dir_ / "##_Resource_Tarsellogo-vl.avi";
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before its path is handed to a reader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(ClipFile, LoadsTheLogoFromDisk)
{
    const TBytes bytes = LOGO::LogoClipBytes();
    const auto clip = LoadClip(Write(bytes));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(Pixels(*clip), ExpectedPixels(LOGO::DrawLogo()));
}

// Pins the limit from both sides: one byte less than the file refuses it, exactly its size accepts
// it. The second half uses the default limit with a file one byte over it.
TEST_F(ClipFile, ChecksTheSizeLimitBeforeReading)
{
    const TBytes bytes = LOGO::LogoClipBytes();
    const std::string path = Write(bytes);
    EXPECT_EQ(LoadClip(path, {.FileBytes = bytes.size() - 1}).Error(), TClipError::FileTooLarge);
    EXPECT_TRUE(LoadClip(path, {.FileBytes = bytes.size()}).has_value()) << "a file just at the limit";

    // A sparse file: its size costs no disk, only a reader that trusts it costs memory.
    std::filesystem::resize_file(path, MaxFileBytes + 1);
    // Started after the clip has been built and written, so that only the refused load counts. The
    // bound below is 65,536 bytes, far too little for a buffer of the file's claimed size.
    const TPeakHeap heap;
    EXPECT_EQ(LoadClip(path).Error(), TClipError::FileTooLarge);
    EXPECT_LT(heap.Bytes(), std::size_t{64} << 10);
}

// One path that LoadClip must refuse. Make runs inside the test, when the fixture's folder exists,
// and may create nothing at all if the absence of the file is the case.
struct TFileCase {
    const char* Name;
    // Makes the thing to open inside the folder and gives its path.
    std::function<std::filesystem::path(const std::filesystem::path& dir)> Make;
    TClipError Why;
};

// Without this, googletest would print the parameter as a dump of its raw bytes.
void PrintTo(const TFileCase& c, std::ostream* os) { *os << c.Name; }

// ClipFile already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ClipFiles : public ClipFile, public ::testing::WithParamInterface<TFileCase> {};

TEST_P(ClipFiles, AreRefusedWithTheirReason)
{
    const auto result = LoadClip(GetParam().Make(dir_).string());
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(result.Error(), GetParam().Why);
}

// Writes the view's full length, so embedded NUL bytes reach the file, as the wave header below
// needs.
void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

INSTANTIATE_TEST_SUITE_P(
    AviClip, ClipFiles,
    ::testing::Values(
        TFileCase{"AMissingFile", [](const auto& dir) { return dir / "missing.avi"; }, TClipError::Missing},
        TFileCase{"AFileInAMissingFolder", [](const auto& dir) { return dir / "gone" / "logo.avi"; },
                  TClipError::Missing},
        TFileCase{"AFolder",
                  [](const auto& dir) {
                      // The folder carries a clip's name, so the refusal has to come from what the
                      // path is, not from its extension.
                      std::filesystem::create_directory(dir / "logo.avi");
                      return dir / "logo.avi";
                  },
                  TClipError::NotAFile},
        TFileCase{"ALinkThatLoopsOnItself",
                  [](const auto& dir) {
                      // A relative link target is resolved from the link's own folder, so this
                      // link points to itself. Following it fails with an error other than not
                      // found, hence Unreadable and not Missing.
                      std::filesystem::create_symlink("loop.avi", dir / "loop.avi");
                      return dir / "loop.avi";
                  },
                  TClipError::Unreadable},
        TFileCase{"AnEmptyFile",
                  [](const auto& dir) {
                      WriteFile(dir / "empty.avi", "");
                      return dir / "empty.avi";
                  },
                  TClipError::NotAvi},
        TFileCase{"AText",
                  [](const auto& dir) {
                      WriteFile(dir / "logo.avi", "This is no clip, only words standing in for one.");
                      return dir / "logo.avi";
                  },
                  TClipError::NotAvi},
        TFileCase{"AWaveFile",
                  [](const auto& dir) {
                      // The explicit length keeps the bytes after the first NUL; without it the
                      // string would end after five characters. The size field of 4 covers just
                      // the form type, so this is a well-formed RIFF header and only WAVE in place
                      // of AVI gives it away.
                      WriteFile(dir / "logo.avi", std::string("RIFF\4\0\0\0WAVE", 12));
                      return dir / "logo.avi";
                  },
                  TClipError::NotAvi}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TEncodingCase {
    const char* Name;
    TWriteOptions Options;
};

void PrintTo(const TEncodingCase& c, std::ostream* os) { *os << c.Name; }

class Encodings : public ::testing::TestWithParam<TEncodingCase> {};

// Whatever the encoding, the pixels must come back as the source holds them, top row first. The
// width of 5 is useful because DIB rows are padded to four bytes: a row takes 8 bytes at 8 bits
// and 16 at 24, so a reader that ignored the padding would shear the picture.
TEST_P(Encodings, GiveBackThePalettizedFramesTopDown)
{
    const TClipSource source = TEST::SmallSource();
    const auto clip = ParseClip(WriteClip(source, GetParam().Options));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->Width, 5);
    EXPECT_EQ(clip->Height, 3);
    EXPECT_EQ(clip->MicroSecPerFrame, 100'000U);
    EXPECT_EQ(Pixels(*clip), ExpectedPixels(source));
}

// Varies the index, the rec lists and the row order along with the pixel format, since none of
// them may change the decoded frames.
INSTANTIATE_TEST_SUITE_P(
    AviClip, Encodings,
    ::testing::Values(TEncodingCase{"Rle8WithIndex", {.Encoding = TEncoding::Rle8}},
                      TEncodingCase{"Rle8WithoutIndex", {.Encoding = TEncoding::Rle8, .WithIndex = false}},
                      TEncodingCase{"Rle8InRecLists", {.Encoding = TEncoding::Rle8, .GroupInRecLists = true}},
                      TEncodingCase{"Uncompressed8BitBottomUp", {.Encoding = TEncoding::Rgb8}},
                      TEncodingCase{"Uncompressed8BitTopDownWithoutIndex",
                                    {.Encoding = TEncoding::Rgb8, .WithIndex = false, .TopDown = true}},
                      TEncodingCase{"Uncompressed24BitBottomUp", {.Encoding = TEncoding::Rgb24}},
                      TEncodingCase{"Uncompressed24BitTopDownWithoutIndex",
                                    {.Encoding = TEncoding::Rgb24, .WithIndex = false, .TopDown = true}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A count byte holds at most 255: longer runs and literal stretches must be split.
TEST(AviClip, Rle8RoundTripsRowsLongerThanACountByte)
{
    TClipSource source;
    source.Width = MaxDimension;
    source.Height = 2;
    source.MicroSecPerFrame = 50'000;
    source.Palette = {0x000000, 0x808080, 0xFFFFFF};
    const std::size_t w = MaxDimension;
    std::vector<std::uint8_t> picture(2 * w, 1);
    // The first row stays a single colour and forces long runs; a run of 600 would need 255, 255
    // and 90. The second row cycles through 0, 1, 2, so no two neighbours match and it forces long
    // literal stretches instead.
    for (std::size_t i = w; i < 2 * w; ++i)
        picture[i] = static_cast<std::uint8_t>(i % 3);
    source.Frames = {picture};
    const auto clip = ParseClip(WriteClip(source, {.Encoding = TEncoding::Rle8}));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(Pixels(*clip), ExpectedPixels(source));
}

// A 4 x 3 RLE8 clip whose frames are the given streams; palette index i shows colour i.
TBytes RleClip(const std::vector<TBytes>& streams, int width = 4, int height = 3)
{
    // The streams go in as given, without an encoder, so a test can supply sequences that
    // WriteClip would not produce. Compression 1 is BI_RLE8.
    TStreamLayout layout;
    layout.Width = width;
    layout.Height = height;
    layout.Compression = 1;
    layout.MicroSecPerFrame = 100'000;
    // Entry i is the colour value i, so a decoded pixel is 0xFF000000 plus its index and
    // expectations can be written as plain indices.
    for (std::uint32_t i = 0; i < 8; ++i)
        layout.Palette.push_back(i);
    return BuildClip(layout, streams);
}

// A sequence of streams, one per frame. RLE8 data starts at the bottom row, so the first row a
// stream writes is the last one in Expected.
struct TRleCase {
    const char* Name;
    std::vector<TBytes> Streams;
    // The last frame, rows top-down.
    std::vector<std::uint32_t> Expected;
};

void PrintTo(const TRleCase& c, std::ostream* os) { *os << c.Name; }

class Rle8 : public ::testing::TestWithParam<TRleCase> {};

// Only the last frame is compared; earlier streams are there to fill the canvas that the last one
// builds on. In the streams a nonzero byte is a run count followed by its index, while 0
// introduces an escape: 0 ends the line, 1 ends the bitmap, 2 moves by a right and an up byte, and
// 3 or more copies that many literal indices.
TEST_P(Rle8, DecodesTheLastFrame)
{
    const auto clip = ParseClip(RleClip(GetParam().Streams));
    ASSERT_TRUE(clip.has_value());
    std::vector<std::uint32_t> expected;
    for (const std::uint32_t i : GetParam().Expected)
        expected.push_back(0xFF000000U | i);
    EXPECT_EQ(clip->Frames.back().Pixels, expected);
}

// In the odd run, 0 3 copies 7 6 5, the next 0 is padding, and 1 4 adds one pixel, giving 7 6 5 4.
// In the delta case the first frame fills the rows with 1, 2 and 3 from the bottom; the second
// moves one right and one up, then writes two 7s, so the middle row becomes 2 7 7 2 and the rest
// stays. Pixels that no stream has written are index 0.
INSTANTIATE_TEST_SUITE_P(AviClip, Rle8,
                         ::testing::Values(TRleCase{"RunsAndEndOfLineFillRowsFromTheBottom",
                                                    {{4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 4, 5, 0, 1}},
                                                    {5, 5, 5, 5, 2, 2, 3, 3, 1, 1, 1, 1}},
                                           TRleCase{"AnOddAbsoluteRunIsPaddedToAWord",
                                                    {{0, 3, 7, 6, 5, 0, 1, 4, 0, 1}},
                                                    {0, 0, 0, 0, 0, 0, 0, 0, 7, 6, 5, 4}},
                                           TRleCase{"ADeltaKeepsThePreviousFramesPixels",
                                                    {{4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1},
                                                     {0, 2, 1, 1, 2, 7, 0, 1}},
                                                    {3, 3, 3, 3, 2, 7, 7, 2, 1, 1, 1, 1}},
                                           TRleCase{"AnEmptyChunkRepeatsThePreviousFrame",
                                                    {{4, 6, 0, 0, 4, 6, 0, 0, 4, 6, 0, 1}, {}},
                                                    {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
                                           TRleCase{"AStreamWithoutEndOfBitmapEndsWithItsData",
                                                    {{2, 4, 0, 0}},
                                                    {0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Frames past those kept are walked for the file's structure but never decoded.
TEST(AviClip, KeepsOnlyTheFramesAskedFor)
{
    // Frame index 55 has a run of five in a row of four. Keeping 51 frames never decodes it, so
    // the clip passes; keeping 56 covers indices 0 to 55 and meets the damage.
    std::vector<TBytes> streams(60, TBytes{4, 2, 0, 1});
    streams[55] = {5, 1, 0, 1};
    const auto kept = ParseClip(RleClip(streams), {.KeptFrames = 51});
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->Frames.size(), 51U);
    EXPECT_EQ(ParseClip(RleClip(streams), {.KeptFrames = 56}).Error(), TClipError::Damaged);

    // The RIFF size is rewritten to match the shortened data, so the refusal must come from
    // walking the chunks inside, even though just one frame is kept.
    TBytes cut = RleClip(streams);
    cut.resize(cut.size() - 3);
    Put32(cut, 4, static_cast<std::uint32_t>(cut.size() - 8));
    EXPECT_EQ(ParseClip(cut, {.KeptFrames = 1}).Error(), TClipError::Damaged)
        << "a cut after the kept frames still shows";
}

// The frame time is the first field of the avih body. Once it is zeroed, the expected 100'000 can
// only come from the stream's own header.
TEST(AviClip, TakesTheRateFromTheStreamWhenTheMainHeaderHasNone)
{
    TBytes bytes = WriteClip(TEST::SmallSource());
    Put32(bytes, BodyOf(bytes, "avih"), 0);
    const auto clip = ParseClip(bytes);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->MicroSecPerFrame, 100'000U);
}

// Each cut keeps a consistent RIFF size, so only the lists and chunks inside can tell.
TEST(AviClip, RefusesEveryTruncationOfTheListsInside)
{
    // The second layout has no index, so its search for idx1 returns the end, which no cut
    // reaches: each of its cuts must be refused.
    for (const auto& options : {TWriteOptions{.Encoding = TEncoding::Rle8},
                                TWriteOptions{.Encoding = TEncoding::Rgb24, .WithIndex = false}}) {
        const TBytes bytes = WriteClip(TEST::SmallSource(), options);
        const std::string_view index = "idx1";
        const auto idx1 = std::search(bytes.begin(), bytes.end(), index.begin(), index.end());
        // 12 bytes are the RIFF code, its size and the form type, the least that still identifies
        // an AVI file.
        for (std::size_t size = 12; size < bytes.size(); ++size) {
            TBytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
            Put32(cut, 4, static_cast<std::uint32_t>(size - 8));
            // A cut right before idx1 leaves the lists whole and drops only the index, which is
            // optional. It is the one length that must still parse.
            const bool wholeWithoutIndex = bytes.begin() + static_cast<std::ptrdiff_t>(size) == idx1;
            EXPECT_EQ(ParseClip(cut).has_value(), wholeWithoutIndex) << "cut at " << size;
        }
    }
}

// Starts from a valid 5 x 3 clip with 8-bit pixels and lets the caller spoil one thing. The
// payload is not repacked to suit: it stays a bottom-up 5 x 3 picture whatever change does to the
// layout.
TBytes Uncompressed(const std::function<void(TStreamLayout&)>& change,
                    std::vector<TBytes> payloads = {PackDib8(TEST::SmallSource().Frames[0], 5, 3, false)})
{
    TStreamLayout layout;
    layout.Width = 5;
    layout.Height = 3;
    layout.MicroSecPerFrame = 100'000;
    layout.Palette = TEST::SmallSource().Palette;
    change(layout);
    return BuildClip(layout, payloads);
}

// The offset counts from the chunk's body and may be negative: -4 reaches the size field, 0 the
// first field, and 32 in strf the palette's colour count. Taking the bytes by value lets a table
// entry patch a fresh clip in one expression.
TBytes Patched(TBytes bytes, const char (&code)[5], std::ptrdiff_t offset, std::uint32_t value)
{
    Put32(bytes, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(BodyOf(bytes, code)) + offset), value);
    return bytes;
}

TBytes Renamed(TBytes bytes, const char (&from)[5], const char (&to)[5])
{
    Rename(bytes, from, to);
    return bytes;
}

TBytes SmallRle() { return WriteClip(TEST::SmallSource()); }

// The heap a refusal may take by default: the old reader took hundreds of megabytes for a
// few kilobytes of clip before it gave up, or accepted them.
constexpr std::size_t RefusalHeap = std::size_t{1} << 20;

// A case that names no reason expects Damaged, and one that names no bound gets RefusalHeap. Make
// is a function so that a clip is built only when its own test runs.
struct TBrokenCase {
    const char* Name;
    std::function<TBytes()> Make;
    TClipError Why = TClipError::Damaged;
    std::size_t MaxHeap = RefusalHeap;
};

void PrintTo(const TBrokenCase& c, std::ostream* os) { *os << c.Name; }

class BrokenClips : public ::testing::TestWithParam<TBrokenCase> {};

TEST_P(BrokenClips, AreRefusedWithTheirReasonInLittleMemory)
{
    const TBytes bytes = GetParam().Make();
    // Declared after Make has run, so the clip's own bytes are not charged to the parser.
    const TPeakHeap heap;
    const auto result = ParseClip(bytes);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(result.Error(), GetParam().Why);
    EXPECT_LE(heap.Bytes(), GetParam().MaxHeap);
}

// A refusal proves something only if the clip was acceptable before it was spoiled. This checks
// the three starting points used below: the written RLE8 clip, the uncompressed one and the
// hand-made stream.
TEST(BrokenClips, StartFromClipsThatParse)
{
    EXPECT_TRUE(ParseClip(SmallRle()).has_value());
    EXPECT_TRUE(ParseClip(Uncompressed([](TStreamLayout&) {})).has_value());
    EXPECT_TRUE(ParseClip(RleClip({{4, 1, 0, 1}})).has_value());
}

// Still positive as a signed 32-bit number, but adding an offset of 16 or more passes INT_MAX, so
// a bounds check done in that type would overflow instead of refusing.
const std::uint32_t Huge = 0x7FFFFFF0U;

INSTANTIATE_TEST_SUITE_P(
    AviClip, BrokenClips,
    ::testing::Values(
        TBrokenCase{"AnEmptyFile", [] { return TBytes{}; }, TClipError::NotAvi},
        TBrokenCase{"ATruncatedHeader",
                    [] {
                        // The RIFF size still gives the full length, so the header promises more
                        // than the 40 bytes that remain.
                        TBytes b = SmallRle();
                        b.resize(40);
                        return b;
                    }},
        TBrokenCase{"NotRiff", [] { return Renamed(SmallRle(), "RIFF", "RIFX"); }, TClipError::NotAvi},
        TBrokenCase{"ARiffOfAnotherForm", [] { return Renamed(SmallRle(), "AVI ", "WAVE"); },
                    TClipError::NotAvi},
        TBrokenCase{"ARiffSizePastTheEnd",
                    [] {
                        TBytes b = SmallRle();
                        // The field should exclude the 8 bytes of code and size; storing the whole
                        // length makes it end 8 bytes past the file.
                        Put32(b, 4, static_cast<std::uint32_t>(b.size()));
                        return b;
                    }},
        TBrokenCase{"AHeaderChunkSizePastTheEnd", [] { return Patched(SmallRle(), "strf", -4, Huge); }},
        TBrokenCase{"AFrameChunkSizePastTheEnd", [] { return Patched(SmallRle(), "00dc", -4, Huge); }},
        TBrokenCase{"AFrameChunkPastItsListButInsideTheFile",
                    [] {
                        TBytes b = SmallRle();
                        const auto idx1 = b.begin() + static_cast<std::ptrdiff_t>(BodyOf(b, "idx1") - 8);
                        const char* code = "00dc";
                        // Searching only up to the index finds the last frame's header and not the
                        // same code repeated in an index entry.
                        const auto last = std::find_end(b.begin(), idx1, code, code + 4);
                        const auto at = static_cast<std::size_t>(last - b.begin());
                        // The distance to idx1 less the 8-byte header is the room left in the
                        // list, and 2 more reaches into the index. With 20 bytes left the size
                        // becomes 14 where 12 fit, so a check against the file's end alone would
                        // let it through.
                        Put32(b, at + 4, static_cast<std::uint32_t>(idx1 - last) - 8 + 2);
                        return b;
                    }},
        TBrokenCase{"MissingMovi", [] { return Renamed(SmallRle(), "movi", "movj"); }},
        TBrokenCase{"MissingHdrl", [] { return Renamed(SmallRle(), "hdrl", "hdrm"); }},
        TBrokenCase{"MissingMainHeader", [] { return Renamed(SmallRle(), "avih", "JUNK"); }},
        TBrokenCase{"NoVideoStream", [] { return Renamed(SmallRle(), "vids", "auds"); },
                    TClipError::Unsupported},
        TBrokenCase{"AVideoStreamWithoutFormat", [] { return Renamed(SmallRle(), "strf", "strd"); }},
        TBrokenCase{"ABitmapHeaderLongerThanItsChunk", [] { return Patched(SmallRle(), "strf", 0, 400); }},
        TBrokenCase{"AZeroWidth", [] { return Uncompressed([](auto& l) { l.Width = 0; }); }},
        TBrokenCase{"AZeroHeight", [] { return Uncompressed([](auto& l) { l.Height = 0; }); }},
        TBrokenCase{"ANegativeWidth", [] { return Uncompressed([](auto& l) { l.Width = -5; }); }},
        TBrokenCase{"AHugeWidth", [] { return Uncompressed([](auto& l) { l.Width = MaxDimension + 1; }); },
                    TClipError::ClipTooLarge},
        TBrokenCase{"AHugeTopDownHeight",
                    [] { return Uncompressed([](auto& l) { l.Height = -(MaxDimension + 1); }); },
                    TClipError::ClipTooLarge},
        TBrokenCase{"TheMostNegativeHeight", [] { return Uncompressed([](auto& l) { l.Height = INT_MIN; }); },
                    TClipError::ClipTooLarge},
        TBrokenCase{"SixteenBitColour", [] { return Uncompressed([](auto& l) { l.BitCount = 16; }); },
                    TClipError::Unsupported},
        TBrokenCase{"BitfieldCompression", [] { return Uncompressed([](auto& l) { l.Compression = 3; }); },
                    TClipError::Unsupported},
        TBrokenCase{"RunLengthOf24BitPixels",
                    [] {
                        return Uncompressed([](auto& l) {
                            // RLE8 is defined for 8-bit pixels only, so this pair of fields has no
                            // meaning to decode.
                            l.BitCount = 24;
                            l.Compression = 1;
                        });
                    },
                    TClipError::Unsupported},
        TBrokenCase{"RunLengthDataStoredTopDown",
                    [] {
                        return Uncompressed([](auto& l) {
                            l.Compression = 1;
                            // A negative height marks rows stored top-down, which run-length
                            // bitmaps do not allow.
                            l.Height = -3;
                        });
                    }},
        TBrokenCase{"APaletteOf257Colours",
                    [] { return Uncompressed([](auto& l) { l.Palette.assign(257, 0x808080); }); }},
        TBrokenCase{"APaletteCountPastItsBytes", [] { return Patched(SmallRle(), "strf", 32, 200); }},
        TBrokenCase{"AnUncompressedFrameOneByteShort",
                    [] {
                        TBytes frame = PackDib8(TEST::SmallSource().Frames[0], 5, 3, false);
                        // Three rows padded to 8 bytes make 24, and this leaves 23.
                        frame.pop_back();
                        return Uncompressed([](auto&) {}, {frame});
                    }},
        TBrokenCase{"NoFrames", [] { return Uncompressed([](auto&) {}, {}); }},
        TBrokenCase{"ARunPastTheRowEnd",
                    [] {
                        // Five pixels in a row of four.
                        return RleClip({{5, 1, 0, 1}});
                    }},
        TBrokenCase{"ARunAfterTheLastRow",
                    [] {
                        // Three ends of line leave a picture of three rows, so the run has no row
                        // to go to.
                        return RleClip({{0, 0, 0, 0, 0, 0, 1, 1}});
                    }},
        TBrokenCase{"AnEndOfLinePastTheLastRow",
                    [] {
                        return RleClip({{0, 0, 0, 0, 0, 0, 0, 0}});
                    }},
        TBrokenCase{"AnAbsoluteRunPastTheRowEnd",
                    [] {
                        // Two pixels from the run and three literals make five in a row of four,
                        // although neither is too long alone.
                        return RleClip({{2, 1, 0, 3, 1, 2, 3, 0}});
                    }},
        TBrokenCase{"AnAbsoluteRunPastItsData",
                    [] {
                        // Promises four literals and holds two, so reading on would leave the
                        // chunk.
                        return RleClip({{0, 4, 1, 2}});
                    }},
        TBrokenCase{"ADeltaPastTheRight",
                    [] {
                        return RleClip({{0, 2, 5, 0}});
                    }},
        TBrokenCase{"ADeltaPastTheTop",
                    [] {
                        // Four rows up from the bottom of a three-row picture; the case above does
                        // the same sideways, with five columns in a width of four.
                        return RleClip({{0, 2, 0, 4}});
                    }},
        TBrokenCase{"ADeltaCutShort",
                    [] {
                        return RleClip({{0, 2, 1}});
                    }},
        TBrokenCase{"MoreFramesThanTheLimit",
                    [] {
                        // A 1 x 1 picture adds one pixel per frame, which keeps the total small,
                        // so it is the frame count that is tested.
                        return RleClip(std::vector<TBytes>(MaxFrames + 1, TBytes{0, 1}), 1, 1);
                    },
                    TClipError::ClipTooLarge},
        TBrokenCase{"MorePixelsThanTheLimit",
                    [] {
                        // The division rounds down, so adding one gives the smallest number of
                        // largest pictures that exceeds the limit: if 2.5 fitted, this would be 3.
                        // Each takes only two bytes of stream, so the file itself stays small.
                        const std::size_t frames =
                            MaxDecodedPixels / (std::size_t{MaxDimension} * MaxDimension) + 1;
                        return RleClip(std::vector<TBytes>(frames, TBytes{0, 1}), MaxDimension, MaxDimension);
                    },
                    TClipError::ClipTooLarge},
        TBrokenCase{"AWideClipOf1024EmptyFrameChunks", TEST::WideClipOfEmptyFrames, TClipError::ClipTooLarge,
                    64 << 10},
        TBrokenCase{"AHugePictureInTwoFrames", TEST::HugePictureInTwoFrames, TClipError::ClipTooLarge,
                    64 << 10},
        TBrokenCase{"EmptyFrameChunksOfTheLargestPictureBeyondThePixelLimit",
                    [] { return TEST::EmptyFrameChunks(MaxDimension, MaxDimension, 1024); },
                    TClipError::ClipTooLarge, 64 << 10}),
    [](const auto& info) { return std::string(info.param.Name); });

// What an accepted clip may cost: its kept frames and a canvas, never a picture per chunk read.
TEST(AviClip, AnAcceptedClipCostsOnlyItsKeptFrames)
{
    // The decoded size of the largest picture, at four bytes a pixel.
    const std::size_t largestFrame = std::size_t{MaxDimension} * MaxDimension * sizeof(std::uint32_t);
    // The logo's 51 frames of 50 x 50 take 510,000 bytes, which fits in the 1 MiB allowed. For the
    // largest picture, 51 kept frames and the canvas make 52, and the 53rd is room for everything
    // else. The same 1024 chunks are refused in the table above, where no KeptFrames is given, so
    // the pixel limit has to count kept frames and not those in the file.
    const struct {
        const char* Name;
        TBytes Bytes;
        std::size_t Frames;
        std::size_t MaxHeap;
    } cases[] = {
        {"the logo", LOGO::LogoClipBytes(), 51, std::size_t{1} << 20},
        {"1024 empty frame chunks of the largest picture",
         TEST::EmptyFrameChunks(MaxDimension, MaxDimension, 1024), 51, 53 * largestFrame},
    };
    for (const auto& c : cases) {
        // A new measurement for each case, started when both clips are already built, so neither
        // their bytes nor the previous result counts.
        const TPeakHeap heap;
        const auto clip = ParseClip(c.Bytes, {.KeptFrames = 51});
        ASSERT_TRUE(clip.has_value()) << c.Name;
        EXPECT_EQ(clip->Frames.size(), c.Frames) << c.Name;
        EXPECT_LE(heap.Bytes(), c.MaxHeap) << c.Name;
    }
}

} // namespace
} // namespace AVI
