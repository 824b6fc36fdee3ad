/*
 * Builds each clip in memory and saves it under a fixed name in the directory given as the sole
 * argument, so a second run overwrites the first. The exit code is 2 for wrong usage, 1 when a
 * save reports failure and 0 otherwise.
 */
#include <fstream>
#include <iostream>
#include <string>

#include "tests/avi/HostileClips.h"
#include "tests/avi/SmallClips.h"

namespace {

bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    // If the open failed, this write fails too, so the stream state returned below covers both
    // steps.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

// Writes one small clip of every kind the reader understands, and the clips that once cost it
// hundreds of megabytes: seeds for the fuzzer.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: avi_seeds <directory>\n";
        return 2;
    }
    using AVI::TEncoding;
    const struct {
        const char* Name;
        AVI::TWriteOptions Options;
    } kinds[] = {
        {"rle8.avi", {.Encoding = TEncoding::Rle8}},
        {"rle8-rec-noindex.avi", {.Encoding = TEncoding::Rle8, .WithIndex = false, .GroupInRecLists = true}},
        {"rgb8.avi", {.Encoding = TEncoding::Rgb8}},
        {"rgb8-topdown.avi", {.Encoding = TEncoding::Rgb8, .WithIndex = false, .TopDown = true}},
        {"rgb24.avi", {.Encoding = TEncoding::Rgb24}},
    };
    const std::string dir = argv[1];
    bool written = true;
    // The &= does not short-circuit: after one failed save the remaining clips are still built and
    // tried, and the failure stays recorded.
    for (const auto& kind : kinds)
        written &= Save(dir + "/" + kind.Name, AVI::WriteClip(AVI::TEST::SmallSource(), kind.Options));
    written &= Save(dir + "/repeats.avi", AVI::TEST::EmptyFrameChunks(4, 3, 60));
    written &= Save(dir + "/wide-empty-frames.avi", AVI::TEST::WideClipOfEmptyFrames());
    written &= Save(dir + "/huge-two-frames.avi", AVI::TEST::HugePictureInTwoFrames());
    if (!written) {
        std::cerr << "avi_seeds: cannot write into " << dir << '\n';
        return 1;
    }
    return 0;
}
