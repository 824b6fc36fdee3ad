#pragma once

#include <string>
#include <vector>

#include "dstruct/Repacking.h"
#include "form/Language.h"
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

// Whether a front-end holding Shown (or none) must explain Record anew: it holds none, one in
// another language than the program's now, or one of another repacking. A record that only moved
// in the list, its older ones dropped, keeps its explanation and the frame its player is at; one
// that replaced an undone repacking at the same place does not.
bool ExplainsAnother(const TRepackingExplain* Shown, const DSTRUCT::TRepacking& Record);
// Whether Shown is Record's own explanation, only in another language than the program's now: the
// front-end explains it again and the player goes on where it was (TRepackingPlayer::Retell).
bool InAnotherLanguage(const TRepackingExplain* Shown, const DSTRUCT::TRepacking& Record);

// Speed levels of the animation, slowest first.
constexpr int PlayerMinSpeed = 1;
constexpr int PlayerMaxSpeed = 5;
constexpr int PlayerDefaultSpeed = 3;

// What the explanation's controls do, without a toolkit: which record of a list is shown, which
// frame of its animation, and whether it plays. A front-end forwards its buttons and its timer
// here and redraws from Record() and Step(); while Playing() it ticks every IntervalMs().
class TRepackingPlayer {
public:
    // The list now holds Count records (oldest first), Dropped of the oldest having gone from its
    // start since it began. A player that follows the newest (FollowsNewest()) and shows it, or
    // shows none, moves on to the newest one; otherwise it stays on the record it shows, wherever
    // that has moved to, or shows the oldest left once that record has gone. True when it now
    // shows another record (from its first frame, paused).
    bool SetRecords(int Count, int Dropped);
    // SetRecords with the drops as they were.
    void SetRecordCount(int Count);
    int RecordCount() const { return recordCount_; }
    int Dropped() const { return dropped_; }
    // The record shown, 0 … RecordCount()−1, or −1 while the list is empty.
    int Record() const { return record_; }
    bool CanPageEarlier() const { return record_ > 0; }
    bool CanPageLater() const { return record_ + 1 < recordCount_; }
    // Paging shows another record from its first frame, paused; the front-end then gives the
    // player that record's StepCount. False when there is no record that way.
    bool PageEarlier();
    bool PageLater();
    bool PageTo(int Record);

    // The animation of the record shown has Count steps: back to frame 0, paused.
    void SetStepCount(int Count);
    // The record shown is explained again, in another language, with Count steps: the frame and
    // whether it plays stay as they were, so that a change of language does not interrupt it.
    void Retell(int Count);
    int StepCount() const { return stepCount_; }
    int Step() const { return step_; }
    bool AtEnd() const { return step_ == stepCount_; }

    // Whether a new record is shown as it comes, or the one shown stays. The user's choice; until
    // the user makes one, the player follows while no animation plays and stays while one does,
    // so that an animation can be watched to its end while the system goes on repacking.
    bool FollowsNewest() const
    {
        return follow_ == TFollow::Always || (follow_ == TFollow::Auto && !playing_);
    }
    void SetFollowNewest(bool Follow) { follow_ = Follow ? TFollow::Always : TFollow::Never; }
    bool FollowChosen() const { return follow_ != TFollow::Auto; }

    bool Playing() const { return playing_; }
    // Playing from the last frame starts again from frame 0.
    void Play();
    void Pause();
    void TogglePlay();
    // One frame on or back; each pauses. False when there is no frame that way.
    bool StepForward();
    bool StepBack();
    void Rewind();
    void ToEnd();
    // The timer's tick while playing: one frame on, pausing on the last. True when the frame changed.
    bool Tick();

    int Speed() const { return speed_; }
    // Clamped to PlayerMinSpeed … PlayerMaxSpeed.
    void SetSpeed(int Level);
    int IntervalMs() const { return IntervalOf(speed_); }
    static int IntervalOf(int Level);

private:
    int recordCount_ = 0;
    int record_ = -1;
    int dropped_ = 0;
    int stepCount_ = 0;
    int step_ = 0;
    bool playing_ = false;
    int speed_ = PlayerDefaultSpeed;
    enum class TFollow { Auto, Always, Never } follow_ = TFollow::Auto;
};

} // namespace FORM
