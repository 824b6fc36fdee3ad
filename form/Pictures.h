#pragma once

#include <string>

#include "form/FormCore.h"
#include "vcl/Graphics.h"

namespace FORM {

// Where the chain's first box stands in its picture.
constexpr int ChainLeft = 20;
constexpr int ChainTop = 10;
// The pictures' fonts, in points.
constexpr int ChainFontSize = 16;
constexpr int MapFontSize = 8;

// The chain of a structure of kind Kind (for the system, its active stack's) and the system's
// memory map, drawn on Image as it is, in the window's colours: the window's own pictures and every
// copy of them come from here.
void PaintChain(const TFormCore& Core, int Kind, int ViewWidth, VCL::TImage& Image);
void PaintMemoryMap(const TFormCore& Core, VCL::TImage& Image);

// The window's two pictures drawn again on another image (an SVG document, a bitmap to save), by
// the code and with the colours the window draws them with. The image takes the size and the
// font of the picture it copies: Width × Height and FontSize as the window's image has them now.
struct TPictureSize {
    int Width = 0;
    int Height = 0;
    int FontSize = 0;
};

// The chain of the structure shown (for the system, its active stack's); ViewWidth is the width
// of the chain's scroll box, which the chain fills at least.
void DrawChain(TFormCore& Core, int ViewWidth, const TPictureSize& Size, VCL::TImage& Image);
// The system's memory map with its active stack; nothing outside the system mode.
void DrawMemoryMap(TFormCore& Core, const TPictureSize& Size, VCL::TImage& Image);

// The file name the save dialog suggests for What, in the window's language and without an
// extension: the chain's by the structure shown ("стек", "очередь", "стек-3" for the system's
// active stack), the others' by what they hold.
std::string SuggestedFileName(const TFormCore& Core, TSaved What);

} // namespace FORM
