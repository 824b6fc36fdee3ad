#pragma once

#include <QTimer>
#include <QWidget>
#include <vector>

#include "form/ExerciseSession.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace VCL {
class TImageView;
}

// The companion window "Упражнения": the student's tasks on the structures. What it does is the
// session's (FORM::TExerciseSession): the window reports each field typed, each choice and button
// to the session and shows what the session says, in the catalogue's language.
class TExercisesWindow : public QWidget {
    Q_OBJECT
public:
    explicit TExercisesWindow(std::uint32_t Seed, QWidget* parent = nullptr);

    FORM::TExerciseSession& Session() { return session_; }
    // The session changed: every field, mark and text shown again.
    void Render();
    // Every text in the catalogue's language now.
    void Retranslate();
    // The session's words of its last event, to a screen reader.
    void Announce();
    // The focus where a task starts: its first field.
    void FocusTask();
    // A task given whole (a lesson's step's), shown from its start.
    void StartTask(const FORM::TExerciseTask& Task);
    QString SaveScore();

    // One answer field: its name, the field, its mark and what is told of it.
    struct TFieldRow {
        QLabel* Name = nullptr;
        QLineEdit* Edit = nullptr;
        QLabel* Mark = nullptr;
        QLabel* Told = nullptr;
    };

    QLabel* lblSeed = nullptr;
    QLineEdit* edSeed = nullptr;
    QLabel* lblSeedTold = nullptr;
    QLabel* lblKind = nullptr;
    QComboBox* cbKind = nullptr;
    QLabel* lblMethod = nullptr;
    QComboBox* cbMethod = nullptr;
    QLabel* lblQuestion = nullptr;
    QLabel* lblGivens = nullptr;
    QLabel* lblTry = nullptr;
    std::vector<TFieldRow> Fields;
    // The cells moved (kind Moves).
    TFieldRow Extra;
    // The outcome picked (kind Next): its field is cbOutcome, Edit none.
    TFieldRow Outcome;
    QComboBox* cbOutcome = nullptr;
    VCL::TImageView* imgMap = nullptr;
    QLabel* lblMisconception = nullptr;
    QLabel* lblExplanation = nullptr;
    QLabel* lblHint = nullptr;
    QLabel* lblSolution = nullptr;
    VCL::TImageView* imgSolution = nullptr;
    QLabel* lblSolutionStep = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnPlay = nullptr;
    QPushButton* btnForward = nullptr;
    QPushButton* btnCheck = nullptr;
    QPushButton* btnHint = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnGoOn = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QLabel* lblScore = nullptr;

signals:
    // "Go on" pressed on a finished task: the main window is to go on from its true result.
    void GoOnRequested();
    // An event of the student's was reported to the session.
    void Reported();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The event reported, then the session shown again, and told when it is one a screen reader hears.
    template <typename TEvent>
    void Report(TEvent&& Event, bool Told);
    void ShowFieldRow(TFieldRow& Row, const FORM::TSessionField& Field, bool Editable);
    void ShowSolution();
    void FillChoices();
    void PointerAt(int X, bool Pressed);
    // A button of the solution's player, then its frame shown and its timer set.
    void RunPlayer(void (*Command)(FORM::TRepackingPlayer&));

    FORM::TExerciseSession session_;
    QWidget* answers_ = nullptr;
    QWidget* solution_ = nullptr;
    QTimer playerTimer_;
};
