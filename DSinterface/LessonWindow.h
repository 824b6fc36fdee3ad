#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "form/LessonSession.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QTextDocument;
class QTextEdit;

// The companion window of a lesson: the step's text and question, its operations with the one
// playing marked, Back and Next, the player and its speed, the step's exercise and the lesson's
// score. What it does is the lesson's session (FORM::TLessonSession): the window reports each
// button to the session and shows what the session says, in the catalogue's language.
class TLessonWindow : public QWidget {
    Q_OBJECT
public:
    // The lesson started on the window's core: its first step entered.
    TLessonWindow(FORM::TLesson Lesson, FORM::TFormCore& Core, QWidget* parent = nullptr);

    FORM::TLessonSession& Session() { return session_; }
    // The session changed: every text shown again, the player's timer set as it says.
    void Render();
    void Retranslate();
    void Announce();
    // An exercise's window reported an event on its task: its end recorded when it is the step's.
    void ExerciseReported(const FORM::TExercise& Exercise);

    QLabel* lblTitle = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblStateTold = nullptr;
    QTextEdit* txtText = nullptr;
    QLabel* lblQuestion = nullptr;
    QTextEdit* txtQuestion = nullptr;
    QLabel* lblOperations = nullptr;
    QListWidget* lstOperations = nullptr;
    QPushButton* btnPlay = nullptr;
    QPushButton* btnStep = nullptr;
    QPushButton* btnReplay = nullptr;
    QLabel* lblSpeed = nullptr;
    QSlider* sldSpeed = nullptr;
    QLabel* lblExercise = nullptr;
    QPushButton* btnExercise = nullptr;
    QLabel* lblScore = nullptr;
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QTimer PlayerTimer;

signals:
    // The step's exercise asked for: the main window opens the exercises' window on Session().Task().
    void ExerciseRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The event reported, then the session shown again, and told when it is one a screen reader hears.
    template <typename TEvent>
    void Report(TEvent&& Event, bool Told);

    FORM::TFormCore& core_;
    FORM::TLessonSession session_;
    // What the text's documents show: a step in a language, made again only when that changes.
    int shownStep_ = -1;
    std::optional<I18N::TLanguage> shownLanguage_;
};

// A lesson's text as a document, built from its blocks and spans: paragraphs, lists and stressed
// words as emphasis. Nothing of it is read as markup.
void FillLessonDocument(QTextDocument& Document, const FORM::TLessonText& Text);

// A lesson file's text, read up to one byte past FORM::LessonFileLimit (which the reader refuses
// unread); none, and Reason in the system's words, when it cannot be read.
std::optional<std::string> ReadLessonFile(const std::string& Path, std::string& Reason);

// Where the program asks for a lesson's file; a test answers it itself. Empty when cancelled.
using TLessonAsker = std::function<QString(QWidget* Parent)>;
TLessonAsker& LessonAsker();
