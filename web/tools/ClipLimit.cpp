#include <cstdio>

#include "avi/AviClip.h"

// Prints the clip reader's limit on a file's size, for the build to write into the page: the page
// stops downloading a clip there before its module, which holds the same constant, has loaded.
int main()
{
    std::printf("%zu\n", AVI::MaxFileBytes);
    return 0;
}
