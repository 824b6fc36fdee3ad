#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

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
// paging back through the earlier repackings. What the controls do is the Qt-free player's; the
// window shows its state and forwards the buttons and the timer to it.
class TRepackingWindow : public QWidget {
    Q_OBJECT
public:
    explicit TRepackingWindow(FORM::TFormCore& Core, QWidget* parent = nullptr);
    ~TRepackingWindow() override;

    // The core's list of repackings changed: the player moves on to a new one if it showed the newest.
    void Refresh();
    // Every text in the catalogue's language now, the explanation's included.
    void Retranslate();

    const FORM::TRepackingPlayer& Player() const { return player_; }
    // The record shown, or nullptr.
    const FORM::TRepackingExplain* Explain() const { return explain_.get(); }

    void PageEarlier();
    void PageLater();
    // Shows the record at Record of the core's Repackings().
    void PageTo(int Record);
    void StepForward();
    void StepBack();
    void TogglePlay();
    void SetSpeed(int Level);
    // Whether a new repacking is shown as it comes (the player's choice, the box shows it).
    void SetFollowNewest(bool Follow);
    // A key of the player (FORM::PlayerKeys).
    void Run(FORM::TPlayerCommand Command);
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
    void ShowButtons();
    void FitToTexts();
    void Tick();

    FORM::TFormCore& core_;
    FORM::TRepackingPlayer player_;
    std::unique_ptr<FORM::TRepackingExplain> explain_;
    int shownRecord_ = -1;
    QWidget* body_ = nullptr;
    QTimer timer_;
};
