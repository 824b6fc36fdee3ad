#pragma once

#include <QWidget>

#include "form/Commands.h"
#include "form/FormCore.h"
#include "form/RepackingExplain.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;

namespace VCL {
class TImageView;
}

// The companion window "Перепаковка": one repacking of the system explained (its numbers, its
// rule, the maps before and after) and the moving loop's moves played as an animation, with
// paging back through the earlier repackings. What the controls do is the core's (FORM::TCompanions):
// the window draws the core's explanation and player and reports its buttons and keys to the core.
class TRepackingWindow : public QWidget {
    Q_OBJECT
public:
    explicit TRepackingWindow(FORM::TFormCore& Core, QWidget* parent = nullptr);
    ~TRepackingWindow() override;

    // The core's player changed, and with Explanation also the explanation it shows.
    void Show(bool Explanation);
    // Every text in the catalogue's language now, the explanation's included.
    void Retranslate();

    const FORM::TRepackingPlayer& Player() const;
    // The record shown, or nullptr.
    const FORM::TRepackingExplain* Explain() const;

    void PageEarlier() { Run(FORM::TPlayerCommand::PageEarlier); }
    void PageLater() { Run(FORM::TPlayerCommand::PageLater); }
    // Shows the record at Record of the core's Repackings().
    void PageTo(int Record) { core_.OnShowRepacking(Record); }
    void StepForward() { Run(FORM::TPlayerCommand::StepForward); }
    void StepBack() { Run(FORM::TPlayerCommand::StepBack); }
    void TogglePlay() { Run(FORM::TPlayerCommand::TogglePlay); }
    void SetSpeed(int Level) { core_.OnPlayerSpeed(Level); }
    // Whether a new repacking is shown as it comes (the player's choice, the box shows it).
    void SetFollowNewest(bool Follow) { core_.OnFollowNewest(Follow); }
    // A button or a key of the player (FORM::PlayerKeys).
    void Run(FORM::TPlayerCommand Command) { core_.OnPlayer(Command); }
    // The focus on "▶ Пуск", where a window just opened starts.
    void FocusPlayer();
    // Asks for a file and saves the shown repacking's before-and-after picture there.
    QString SaveBeforeAfter();

    QPushButton* btnEarlier = nullptr;
    QPushButton* btnLater = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnPlay = nullptr;
    QPushButton* btnForward = nullptr;
    QPushButton* btnSave = nullptr;
    QSlider* tbSpeed = nullptr;
    QCheckBox* chbFollow = nullptr;
    QLabel* lblEmpty = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblPage = nullptr;
    QLabel* lblLegend = nullptr;
    QLabel* lblRule = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblMoves = nullptr;
    QLabel* lblSpeed = nullptr;
    QTableWidget* Table = nullptr;
    VCL::TImageView* imgBeforeAfter = nullptr;
    VCL::TImageView* imgFrame = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRecord();
    void ShowStep();
    void FitToTexts();

    FORM::TFormCore& core_;
    QWidget* body_ = nullptr;
};
