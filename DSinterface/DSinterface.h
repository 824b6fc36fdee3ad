#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <random>

#include "dstruct/MultiRoot.h"
#include "dstruct/Queue.h"

// The structure the window shows (the values of StructKind).
constexpr int skStack = 0;
constexpr int skQueue = 1;
constexpr int skNStacks = 2;

namespace Ui {
class TForm1;
}
class QGroupBox;

// The program's window. It owns the stack, the queue and the current system of stacks,
// keeps the program's state in its own fields and wires the controls to the handlers.
// The handlers are public so that the timers, the tests and the tools can run them directly.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Opens the logo clip from the current directory; throws VCL::Exception("Cannot open AVI")
    // when it cannot be read, so the window is never created without it.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    void FormClose();
    void FormResize();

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

    // Restarts the random generator, for repeatable runs.
    void SeedRandom(unsigned Seed) { random_.seed(Seed); }
    // The window's outer size, frame included where the window manager reports one.
    int OuterWidth() const;
    int OuterHeight() const;
    void SetOuterWidth(int Width);

    std::unique_ptr<Ui::TForm1> ui;
    QTimer Timer1;
    QTimer Timer2;

    int StructKind = skStack;
    int AddValue = 5;
    int StkCount = 0;
    int QueCount = 0;
    bool AddLocked = false;
    bool TakeLocked = true;
    bool EditGuard = false;
    int StartWidth = 0;
    bool AutoOn = false;
    int AutoMaxCount = 1;

    std::unique_ptr<DSTRUCT::TStack> Stack;
    std::unique_ptr<DSTRUCT::TQueue> Queue;
    std::unique_ptr<DSTRUCT::TMultiRoot> CurSystem;
    int ActiveStack = 0;
    int RelocMethod = 0;
    int RelocScale = 500;
    int NStkCount[DSTRUCT::StackCount] = {};

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ConnectHandlers();
    void ShowLinearStructure(int Kind, const QString& Caption);
    void RelocMethodClick(int Method);
    void EnableAutoControls(bool Enabled);
    int NextRandom();

    DSTRUCT::TStack* LinearStructure() const;
    int TakeCode(DSTRUCT::TDataCom& Structure);
    int CheckCurrent() const;
    int& CurrentCounter();
    void ShowCounter();
    void Redraw();
    void RedrawSystem();
    VCL::TSpan ChainBoxSpan(int Index);
    void ScrollChainTo(VCL::TSpan Span);
    void ShowMemoryUse();
    void ShowRelocations();

    void LockAddSide(int Code);
    void LockTakeSide(int Code);
    void OpenAddSide();
    void OpenTakeSide();
    void ReopenSides();

    void ApplyHeightRule(const QGroupBox* Lower);
    void SetOuterHeight(int Height);
    void FitToFrame();

    std::mt19937 random_;
    QSize frame_{0, 0};
    bool centred_ = false;
};
