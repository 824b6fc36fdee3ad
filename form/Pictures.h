#pragma once

#include <memory>
#include <string>

#include "dstruct/MultiStack.h"
#include "dstruct/Queue.h"

#include "form/Commands.h"
#include "form/Model.h"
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
void PaintChain(const TModel& Model, int Kind, int ViewWidth, VCL::TImage& Image);
void PaintMemoryMap(const TModel& Model, VCL::TImage& Image);

// The structures a picture is drawn from, and the stack of the system it shows. The window draws
// its own pictures from the structures it runs, which its model's states are saved from: making
// them again from the states for every redraw doubled a tick's cost.
struct TDrawnStructures {
    DSTRUCT::TStack* Stack = nullptr;
    DSTRUCT::TQueue* Queue = nullptr;
    DSTRUCT::TMultiRoot* System = nullptr;
    int ActiveStack = 0;
};
void PaintChain(const TDrawnStructures& Structures, int Kind, int ViewWidth, VCL::TImage& Image);
void PaintMemoryMap(const TDrawnStructures& Structures, VCL::TImage& Image);

// Structures made from a model's states: to draw them, or to ask where their boxes stand.
std::unique_ptr<DSTRUCT::TStack> StackOf(const DSTRUCT::TLinearState& State);
std::unique_ptr<DSTRUCT::TQueue> QueueOf(const DSTRUCT::TLinearState& State);
std::unique_ptr<DSTRUCT::TMultiStack> SystemOf(const DSTRUCT::TSystemState& State);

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
void DrawChain(const TModel& Model, int ViewWidth, const TPictureSize& Size, VCL::TImage& Image);
// The system's memory map with its active stack; nothing outside the system mode.
void DrawMemoryMap(const TModel& Model, const TPictureSize& Size, VCL::TImage& Image);

// The file name the save dialog suggests for What, in the window's language and without an
// extension: the chain's by the structure shown ("стек", "очередь", "стек-3" for the system's
// active stack), the others' by what they hold.
std::string SuggestedFileName(const TModel& Model, TSaved What);

} // namespace FORM
