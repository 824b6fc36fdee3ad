#pragma once

#include <cstdint>

// The functions of vcl/web/browser.js, the platform layer's JavaScript half.
extern "C" {
// Lays out and rasterises a text; see browser.js for what lands in run[0..6].
std::uint8_t* vcl_text_run(int pixelSize, const char* text, int* run);
// The handle of the canvas named name, for vcl_present; the same name gives the same handle.
int vcl_canvas(const char* name);
// Puts width × height pixels at (left, top) of the canvas of the handle. Given a picture's size
// (pictureWidth, pictureHeight ≥ 0) the canvas first shows a picture of that size, writes the size
// of its store (which may be larger: browser.js) into store[0..1], and returns 1 when it made the
// store again: then it holds nothing but these pixels on opaque black (transparent for a canvas
// that is not opaque).
int vcl_present(int canvas, const std::uint32_t* pixels, int width, int height, int left, int top,
                int pictureWidth, int pictureHeight, int* store, int opaque);
// Writes the size of the picture the canvas shows into size[0..1]; 0 when there is no such canvas.
int vcl_canvas_size(const char* name, int* size);
}
