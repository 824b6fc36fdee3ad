#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "dstruct/MultiRoot.h"
#include "dstruct/Queue.h"
#include "dstruct/Repacking.h"
#include "form/Commands.h"
#include "form/Companions.h"
#include "form/FormView.h"
#include "form/History.h"
#include "form/Model.h"
#include "form/Timeline.h"

namespace FORM {

// The stack's and the queue's cells; the most elements Timer1 keeps in them.
constexpr int LinearCapacity = 25;
constexpr int MaxColLimit = 25;

constexpr int Timer1Interval = 100; // milliseconds
constexpr int Timer2Interval = 50;

// While a timer runs, the pictures' words (a screen reader's description of them) are made again
// at most this often, in the timers' own time (milliseconds): made on every tick they were a
// twentieth of the page's tick, for words no one can hear out 20 times a second.
// Any other step (the user's, a timer stopped among them) makes them at once, so that they match
// the pictures whenever the pictures stand still.
constexpr int DescriptionInterval = 1000;

// A value added at random (the check box "Случайное значение", the timers) is 0 … RandomValueLimit − 1.
constexpr int RandomValueLimit = 100;

// The window's behaviour without a toolkit: the steps of every handler, the height rule and the
// layout pass over one model (Model()): the window's variables, what its controls show and the
// structures' states. It works the stack, the queue and the current system of stacks, and at the
// end of each step it hands its TFormView what changed (Shown()). A front-end reports what the user
// does through the On… calls and Run; nothing else changes the model.
struct TDrawnStructures;

class TFormCore {
public:
    explicit TFormCore(TFormView& View);
    TFormCore(const TFormCore&) = delete;
    TFormCore& operator=(const TFormCore&) = delete;

    // Starts from the form as the front-end laid it out: the controls' places, captions, ranges
    // and states, and the window's outer size.
    void FormCreate(const TShownState& Form);
    void FormClose();
    // The window was shown or took another size: the layout pass.
    void FormResize();

    // What the user did, as values; each runs the handler the control's event has, if any, as one
    // step. The control already shows the value, so it is not handed back unless a handler changes
    // it: a click on a disabled control, a value outside a bar's range or an unchecking of a radio
    // button (the group's checked button changes only by another being checked) is ignored.
    void OnClicked(TControl Control);
    void OnChecked(TControl Control, bool Checked);
    void OnTextTyped(TControl Control, const std::string& Text);
    void OnSliderMoved(TControl Control, int Position);
    // Enter in an edit.
    void OnEnter(TControl Control);
    void OnTimer(TControl Timer);
    // A timer's tick as OnTimer runs it, whether the timer runs or not: for the tools, benchmarks
    // and tests that drive a timer's rule tick by tick.
    void Tick(TControl Timer);
    // The window's outer size as the platform gave it, frame included.
    void OnResized(int OuterWidth, int OuterHeight);
    // The repacking's explanation: its buttons and keys, its speed, its box "follow the newest",
    // a record of Repackings() to show, and its player's timer.
    void OnPlayer(TPlayerCommand Command);
    void OnPlayerSpeed(int Level);
    void OnFollowNewest(bool Follow);
    void OnShowRepacking(int Record);
    void OnPlayerTimer();
    // The record the explanation shows, explained; nullptr while it shows none.
    const TRepackingExplain* Explanation() const { return companions_.Explain(); }

    // What the window shows now, as it was last handed to the front-end.
    const TShownState& Shown() const { return shown_; }
    // The window's state now: what a step of the history restores, and what pictures and words
    // are made from.
    const TModel& Model() const { return model_; }

    // The student chose another language: the program speaks it from now on, and every text the
    // core shows, the history's included, is said again in it; the structures, the history, the
    // repackings and the timers go on as they were.
    void ChangeLanguage(TLanguage Language);

    // Runs a command of the keyboard or the context menu as the click it stands for would, and
    // does nothing when that control is disabled. False for the commands a front-end runs.
    bool Run(TCommand Command);

    // Steps through the history: each restores a state whole, redraws it and stops both timers.
    // False (nothing done) when there is no step that way.
    bool Undo();
    bool Redo();
    // Any position 0 … History().Count(); others are ignored.
    void StepTo(int Position);
    const THistory& History() const { return timeline_.History(); }
    // Starts afresh from a state, shown in its language: the state is restored as a step of the
    // history restores one, its timers running again as they ran, and the history and the
    // repackings start from it. The state must be one the window can reach (ReadStateText checks a
    // document's).
    void StartFrom(const TModel& State);

    // The system's repackings up to the history's position, oldest first: a step back hides those
    // made after the state it reaches, a step forward shows them again, and a new operation after
    // steps back drops them with the steps ahead.
    std::span<const DSTRUCT::TRepacking> Repackings() const { return timeline_.Repackings(); }
    // Records dropped from the start of Repackings() by its bound.
    int RepackingsDropped() const { return timeline_.RepackingsDropped(); }
    // The place in Repackings() of the record made by the history's entry Entry, or −1 when that
    // entry made none, is not applied or its record was dropped.
    int RepackingOfEntry(int Entry) const { return timeline_.RepackingOfEntry(Entry); }

    // Restarts the random generator, for repeatable runs.
    void SeedRandom(unsigned Seed) { random_.seed(Seed); }
    // Draws from Next instead of the generator, for runs that need given draws; an empty one
    // draws from the generator again. Next gives non-negative numbers, as the generator does.
    using TRandomSource = std::function<int()>;
    void UseRandom(TRandomSource Next) { randomSource_ = std::move(Next); }
    // The outer height the height rule gives the window for the structure shown.
    int RuledHeight() const;

private:
    void btnStkAddClick();
    void btnStkReadClick();
    void chbStkRandClick();
    void edStkAddChange();
    void rbStackClick();
    void rbQueueClick();
    void rbNStacksClick();
    void tbActiveChange();
    void rbReloc0Click() { RelocMethodClick(0); }
    void rbReloc1Click() { RelocMethodClick(1); }
    void rbReloc2Click() { RelocMethodClick(2); }
    void rbReloc3Click() { RelocMethodClick(3); }
    void edMaxColChange();
    void chbAutoClick();
    void Timer1Timer();
    void Timer2Timer();
    void chbAuto2Click();
    // Enter in edStkAdd: adds as btnStkAdd does, when the add side is open.
    void edStkAddEnter();

    class TOperation;
    class TStep;
    struct TRoute;
    static const TRoute* RouteOf(TControl Control, int Event);

    // The state as it is given, its timers included, and drawn.
    void RestoreState(const TModel& State);
    // The model's state of the structures the core works, after an operation changed them.
    void KeepStructures();
    void StartRecordsAfresh();
    void CommitOperation();
    bool StepHistory(int Position);
    // The history's words for the operation under way.
    TSaid SaidOfShown(const std::array<I18N::TText, 3>& Texts, std::optional<int> Value = {}) const;
    TSaid AddAction() const;
    TSaid TakeAction() const;
    // A done operation as the student hears it: "Добавлено 17 в стек № 2", "Извлечено 17 из стека".
    TSaid AddedWords() const;
    TSaid TakenWords(int Value) const;
    void SayAction(TSaid Said);
    void SayOutcome(TSaid Said);
    void Fail(int Code);
    // What the student was told last, to be told in another language: an operation's words, the
    // repacking it made (its number), if any, and what a done add or take gave.
    struct TAnnounced {
        TSaid Action;
        TSaid Outcome;
        int Repacking = 0;
        TSaid Done;
    };
    std::string AnnouncementIn(TLanguage Language) const;
    void Announce(std::string Text);
    void KeepRepacking();
    void NewCurrentSystem(int Method);
    void SetAddReadOnly(bool ReadOnly);
    void ChooseRadio(TControl Radio);
    void ShowLinearStructure(int Kind, I18N::TText Caption);
    void RelocMethodClick(int Method);
    void EnableAutoControls(bool Enabled);
    int NextRandom();

    // Changes made by the program that raise the control's own event, as the platform's do.
    void WriteEdit(TControl Edit, const std::string& Text);
    void WriteErrorText(TControl Edit, int Code);
    void Check(TControl Box, bool Checked);
    void MoveTrackBar(TControl Bar, int Position);
    void SetSpinValue(TControl Spin, int Value);
    void RaiseEvent(TControl Control, int Event);

    // The model's state of a control, as the handlers change it; its place, range and visibility
    // are the shown state's (Place).
    TControlState& At(TControl Control) { return model_.At(Control); }
    const TControlState& At(TControl Control) const { return model_.At(Control); }
    TControlShown& Place(TControl Control) { return shown_.At(Control); }
    const TControlShown& Place(TControl Control) const { return shown_.At(Control); }
    // The text a control shows now, in the model's language.
    std::string TextOf(TControl Control) const;
    void SetText(TControl Control, const std::string& Text);
    void SetText(TControl Control, TSaid Words);
    void SetValue(TControl Control, int Value);
    // The model's state of a control, in words, as the front-end is handed it.
    void RenderControl(TControl Control);
    void SetOuterSize(int Width, int Height);
    void StartTimer(TControl Timer, int Interval);
    void StopTimer(TControl Timer);
    // The end of a step: the front-end is handed what changed since it was last handed the state.
    void Flush();

    DSTRUCT::TStack* LinearStructure() const;
    int TakeCode(DSTRUCT::TDataCom& Structure);
    int CheckCurrent() const;
    int& CurrentCounter();
    void ClearPicture(TControl Place, TControl Picture, int FontSize);
    void ShowCounter();
    void Redraw();
    // The structures the core runs, which its pictures are drawn from.
    TDrawnStructures Drawn() const;
    void RedrawSystem();
    // What the two pictures show, in words: marked stale as they are drawn, and made again at the
    // end of the step when due (DescriptionInterval).
    void PicturesChanged() { wordsStale_ = true; }
    void DescribePicturesWhenDue();
    void DescribePictures();
    void ShowMemoryUse();
    void ShowRelocations();
    VCL::TSpan ChainBoxSpan(int Index);
    void ScrollChainTo(VCL::TSpan Span);

    void LockAddSide(int Code);
    void LockTakeSide(int Code);
    void OpenAddSide();
    void OpenTakeSide();
    void ReopenSides();

    void ApplyHeightRule();
    void SetWidth(TControl Control, int Width);
    void SetLeft(TControl Control, int Left);

    TFormView& view_;
    std::mt19937 random_;
    TRandomSource randomSource_;
    TModel model_;
    // The structures the handlers work; the model keeps their states.
    std::unique_ptr<DSTRUCT::TStack> stack_;
    std::unique_ptr<DSTRUCT::TQueue> queue_;
    std::unique_ptr<DSTRUCT::TMultiRoot> system_;
    // The window's width as the form laid it out, the least it keeps.
    int startWidth_ = 0;
    // Set while an error text is written into edStkAdd, which its handler is not to take for a bad
    // number.
    bool editGuard_ = false;
    TShownState shown_;
    // The words each written text was last said from, and in which language; the language the
    // form's captions were last said in.
    struct TRendered {
        TSaid Said;
        std::string Literal;
        TLanguage Language = TLanguage::Russian;
        bool Valid = false;
    };
    std::array<TRendered, WrittenCount> rendered_;
    TLanguage renderedLanguage_ = TLanguage::Russian;
    // What the front-end shows: the state it was last handed, and what the user changed since.
    TShownState sent_;
    int stepDepth_ = 0;
    bool historyChanged_ = false;
    bool repackingsChanged_ = false;
    // The interval of the timer whose tick the step is, 0 for any other step.
    int tickOf_ = 0;
    // The pictures changed since their words were made, and for how long of the timers' time.
    bool wordsStale_ = false;
    int wordsAge_ = 0;

    TTimeline timeline_;
    // The operation under way: its depth of nested handlers and its entry.
    int operationDepth_ = 0;
    THistoryEntry pending_;
    // The pending operation switched the structure or the method.
    bool announceSwitch_ = false;
    TAnnounced announced_;
    TSaid done_;
    DSTRUCT::TRepacking repackScratch_;
    TCompanions companions_;
};

} // namespace FORM
