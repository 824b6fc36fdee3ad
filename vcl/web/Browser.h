#pragma once

#include <cstdint>

// The functions of vcl/web/browser.js, the platform layer's JavaScript half.
extern "C" {
// Lays out and rasterises a text; see browser.js for what lands in run[0..6].
std::uint8_t* vcl_text_run(int pixelSize, const char* text, int* run);
// Puts width × height pixels at (left, top) of the canvas named name, which first shows a picture
// of canvasWidth × canvasHeight unless they are negative (its store may be larger: browser.js).
// An opaque canvas shows no page through the parts that nothing has been put on yet.
void vcl_present(const char* name, const std::uint32_t* pixels, int width, int height, int left, int top,
                 int canvasWidth, int canvasHeight, int opaque);
// Writes the size of the picture the canvas shows into size[0..1]; 0 when there is no such canvas.
int vcl_canvas_size(const char* name, int* size);
}
