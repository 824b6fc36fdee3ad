/*
 * Writes the logo clip to the path given as the one argument; returns 2 on wrong usage and 1 when
 * writing fails.
 */
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/makelogo/Logo.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: makelogo <output.avi>\n";
        return 2;
    }
    const std::vector<std::uint8_t> bytes = LOGO::LogoClipBytes();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches late write errors.
    out.close();
    if (!out) {
        std::cerr << "makelogo: cannot write " << argv[1] << '\n';
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
