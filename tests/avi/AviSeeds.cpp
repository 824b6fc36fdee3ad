#include <fstream>
#include <iostream>
#include <string>

#include "tests/avi/SmallClips.h"

// Writes one small clip of every kind the reader understands: seeds for the fuzzer.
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
    for (const auto& kind : kinds) {
        const auto bytes = AVI::WriteClip(AVI::TEST::SmallSource(), kind.Options);
        std::ofstream out(std::string(argv[1]) + "/" + kind.Name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "avi_seeds: cannot write " << kind.Name << '\n';
            return 1;
        }
    }
    return 0;
}
