#pragma once

#include <string>
#include <vector>

#include "dstruct/Repacking.h"
#include "form/Language.h"
#include "form/RepackingPlayer.h"
#include "i18n/Catalogue.h"
#include "pictures/MemMap.h"
#include "vcl/Graphics.h"

namespace FORM {

// The columns of the explanation's table, one row per stack.
enum TRepackColumn {
    rcStack, // "стек": 1-based, as the window numbers the stacks
    rcCount, // "элементов", the pushed one counted
    rcOldBase, // "старая база": the region's first cell, 1-based; "—" for a region of no cell
    rcOldSize, // "ёмкость"
    rcGrowth, // "рост"
    rcShare, // "доля"
    rcExactPart, // "F × доля"
    rcReceived, // "получено"
    rcNewBase, // "новая база"
    rcNewSize, // "ёмкость"
    rcMoved, // "перенесено"
    RepackColumnCount
};

// The combined "before and after" picture: a label above each of the two maps.
constexpr int ExplainMapHeight = 30; // as the window's memory map
constexpr int ExplainLabelHeight = 18;
constexpr int ExplainFontSize = 8;
constexpr int BeforeAfterHeight = 2 * (ExplainLabelHeight + ExplainMapHeight);

// One repacking explained for a student, from its record alone: the numbers as a table, the
// method's rule in sentences with the numbers put in as the method used them, and the moves of
// the moving loop as an animation of the memory map. Qt-free, so that every front-end shows the
// same words and the same frames; every text in the language given, from the catalogue (i18n/).
// Stacks and cells are both numbered from 1 in the texts.
//
// The animation's steps are the moves that carry cells, in the moving loop's order, and then, if
// any empty stack's region moved, one step that gives the empty stacks their new bounds. It has
// StepCount() + 1 frames. Frame 0 is the map before the repacking; frame k has the blocks of
// steps 1 … k at their new places; the last frame, StepCount(), is the map after it with the
// pushed value in its stack (so with no step at all frame 0 is that map too). A stack's region in
// a frame runs from its base to the next stack's base in that frame, so the regions always share
// out the whole memory; an empty stack not yet given its bounds lies, in the frames before, as
// near its old place as the stacks around it let it.
class TRepackingExplain {
public:
    explicit TRepackingExplain(const DSTRUCT::TRepacking& Record, TLanguage Language = I18N::Language());

    const DSTRUCT::TRepacking& Record() const { return record_; }
    TLanguage Language() const { return language_; }

    // "Перепаковка — метод 2 (тенденции роста)": the companion's title.
    std::string WindowTitle() const;
    // "Перепаковка № 3, метод 1 (поровну): стек № 2 переполнился при добавлении 42"
    std::string Title() const;
    static std::vector<std::string> Columns(TLanguage Language = I18N::Language());
    // What a column means, for its header's tooltip.
    static std::vector<std::string> ColumnHints(TLanguage Language = I18N::Language());
    // The line under the table: how stacks and cells are numbered, what the columns count.
    static std::string Legend(TLanguage Language = I18N::Language());
    // RepackColumnCount cells for stack 0 … StackCount−1.
    std::vector<std::string> Row(int Stack) const;
    // The same columns: "Итого" and the sums where a sum means something, empty cells elsewhere.
    std::vector<std::string> Totals() const;
    // The method's rule in sentences with this repacking's numbers put in: where F comes from,
    // each stack's part, the rest to the last stack, and for the adaptive method its update of Alpha.
    std::string Rule() const;
    // The rule's sentences that make one stack's part, in the words of Rule(): where F comes from,
    // the stack's share and the cells it receives, a cell its truncation lost; for the last stack
    // what is left. What a grader says about one stack's numbers.
    std::string StackRule(int Stack) const;

    int StepCount() const { return static_cast<int>(steps_.size()); }
    // The move that takes frame Step − 1 to frame Step; nullptr for the empty stacks' step and
    // outside 1 … StepCount().
    const DSTRUCT::TBlockMove* MoveAt(int Step) const;
    // Whether Step is the one that gives the empty stacks their bounds.
    bool IsEmptyStacksStep(int Step) const;
    // "Шаг 2 из 5: стеки № 4–6 (9 ячеек) переносятся вниз из ячеек 21–29 в ячейки 18–26."; for
    // frame 0 what is about to happen, on the last one also the push.
    std::string StepText(int Step) const;
    // Step is clamped to 0 … StepCount().
    DSTRUCT::TMemLayout LayoutAt(int Step) const;
    DSTRUCT::TMemLayout LayoutBefore() const { return LayoutAt(0); }
    DSTRUCT::TMemLayout LayoutAfter() const { return LayoutAt(StepCount()); }

    // Frame Step as the memory map on Image (its width and height as they are), in the window's
    // colours; the frames of the block that moved at that step are in the active colour (the
    // empty stacks at their step when they lie together), on frame 0 the stack that overflowed.
    void DrawFrame(int Step, VCL::TImage& Image) const;
    // The map before the repacking or after it on Image (its width and height as they are), the
    // stack that overflowed framed in the active colour, as DrawBeforeAfter draws them: the maps
    // shown beside the animation.
    void DrawBefore(VCL::TImage& Image) const { DrawMap(0, Image); }
    void DrawAfter(VCL::TImage& Image) const { DrawMap(StepCount(), Image); }
    // The maps before and after, one above the other, each under its label, for saving: the image
    // is set to Width × BeforeAfterHeight.
    void DrawBeforeAfter(VCL::TImage& Image, int Width) const;

private:
    void DrawMap(int Step, VCL::TImage& Image) const;

    DSTRUCT::TRepacking record_;
    TLanguage language_;
    // For each step the index of its move in the record, or −1 for the empty stacks' step.
    std::vector<int> steps_;
    // Whether each stack's region moves at the empty stacks' step.
    bool emptyMoved_[DSTRUCT::StackCount] = {};
};

// "метод 2 (тенденции роста)": a method's name as the explanation says it.
std::string MethodName(int Method, TLanguage Language);

// Whether the companions holding Shown (or none) must explain Record anew: they hold none, one in
// another language than the program's now, or one of another repacking. A record that only moved
// in the list, its older ones dropped, keeps its explanation and the frame its player is at; one
// that replaced an undone repacking at the same place does not.
bool ExplainsAnother(const TRepackingExplain* Shown, const DSTRUCT::TRepacking& Record);
// Whether Shown is Record's own explanation, only in another language than the program's now: the
// companions explain it again and the player goes on where it was (TRepackingPlayer::Retell).
bool InAnotherLanguage(const TRepackingExplain* Shown, const DSTRUCT::TRepacking& Record);

} // namespace FORM
