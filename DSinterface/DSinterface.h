#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/FormCore.h"
#include "vcl/qt/FrameExtents.h"

namespace Ui {
class TForm1;
}

class QMenu;
class QShortcut;
class THistoryWindow;
class TExercisesWindow;
class TKeysWindow;
class TLessonWindow;
class TRepackingWindow;

using FORM::skNStacks;
using FORM::skQueue;
using FORM::skStack;

// The program's window: the Qt front-end of the window's behaviour. The behaviour and the state
// live in its core (FORM::TFormCore); the window shows the controls of its form, forwards the
// user's events to the core's handlers of the same names, and keeps what only a desktop window
// has: the focus, tooltips and the fitting of its outer size to the frame of a window manager.
class TForm1 : public QWidget, public FORM::TFormView {
    Q_OBJECT
public:
    // Opens the logo clip from the current directory; throws VCL::Exception("Cannot open AVI" and
    // a line with the file and why) when it cannot be read, so the window is never created without it.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    FORM::TFormCore& Core() { return core_; }

    void FormCreate();
    void FormClose() { core_.FormClose(); }
    void FormResize() { core_.FormResize(); }

    // An add or a take as a click makes it, and a timer's tick while its timer need not run: for
    // the screenshot tool, the tick benchmark and the window's tests.
    void btnStkAddClick() { core_.OnClicked(FORM::TControl::btnStkAdd); }
    void btnStkReadClick() { core_.OnClicked(FORM::TControl::btnStkRead); }
    void Timer1Timer() { core_.Tick(FORM::TControl::Timer1); }
    void Timer2Timer() { core_.Tick(FORM::TControl::Timer2); }

    // Restarts the random generator, for repeatable runs.
    void SeedRandom(unsigned Seed) { core_.SeedRandom(Seed); }

    // A command of the keyboard or the context menu: the core runs its own, the window opens its
    // companion windows and save dialogs.
    void RunCommand(FORM::TCommand Command);
    // The context menu of the pictures: every command with its keys, those that would do nothing
    // now disabled. The caller owns it.
    QMenu* CommandMenu(QWidget* Parent);
    // What a right click on the pictures opens: CommandMenu and a submenu of the languages.
    QMenu* ContextMenu(QWidget* Parent);
    // Remembers the language and goes on in it: the core says its texts again, and the window and
    // its companions take theirs from the catalogue again; nothing when it is the language shown.
    void ChooseLanguage(I18N::TLanguage Language);
    // The companion windows, created on first use and shown.
    TRepackingWindow* ShowRepackingWindow();
    THistoryWindow* ShowHistoryWindow();
    TKeysWindow* ShowKeysWindow();
    TExercisesWindow* ShowExercisesWindow();
    TExercisesWindow* ExercisesWindow() const { return exercisesWindow_; }
    // A lesson's file opened in the lesson's window, which shows it from its first step; a
    // refused one has its faults told in a box and on the standard error, and the window stays as
    // it was. True when the lesson opened.
    bool OpenLesson(const QString& Path);
    // A lesson's text, read as from a file named Name.
    bool OpenLessonText(const std::string& Text, const QString& Name);
    TLessonWindow* LessonWindow() const { return lessonWindow_; }
    // A file dropped on the window, or a text handed to it: a lesson is opened; a document of the
    // window's state goes to OpenSharedState.
    bool OpenDocument(const std::string& Text, const QString& Name);
    TKeysWindow* KeysWindow() const { return keysWindow_; }
    TRepackingWindow* RepackingWindow() const { return repackingWindow_; }
    THistoryWindow* HistoryWindow() const { return historyWindow_; }
    // Ask for a file and save the picture there; the path written, or empty.
    QString SaveChain();
    QString SaveMemoryMap();
    const std::vector<QShortcut*>& KeyShortcuts() const { return shortcuts_; }

    // The core's state rendered: no change made here raises a Qt signal, so only what the user
    // does reaches the core.
    void Show(const FORM::TShownState& State, const FORM::TShownChanges& Changes) override;
    VCL::TImage& Image(FORM::TControl Control) override;
    // The window's outer size, frame included where the window manager reports one; setting it
    // resizes the window as the user would.
    int OuterWidth() const;
    int OuterHeight() const;
    void SetOuterWidth(int Width);
    void SetOuterHeight(int Height);
    // The window manager reported its frame, and whether it sizes the window itself (maximised or
    // full-screen). In the normal state the client area takes what the outer size leaves.
    void FitToFrame(const QMargins& Frame, bool SizedByManager = false);

    std::unique_ptr<Ui::TForm1> ui;
    QTimer Timer1;
    QTimer Timer2;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The form as the designer laid it out, for the core's start.
    FORM::TShownState Form() const;
    void ShowControl(FORM::TControl Control, const FORM::TControlShown& Shown, std::uint16_t Fields);
    // The window's size and the height it is held to, as the core last gave them, in this frame.
    void ShowWindowSize(const FORM::TShownState& State);
    void ShowScroll(const FORM::TScrollRequest& Scroll);
    void ConnectHandlers();
    // Every text of the window and its companions in the catalogue's language now.
    void Retranslate();
    void ShowPictureHints();
    void ConnectCommands();
    void ShowCommandMenu();
    // A front-end's command: its companion shown, or a save dialog for what it saves.
    void Open(FORM::TCompanion Companion);
    void Save(FORM::TSaved What);
    QWidget* Widget(FORM::TControl Control) const;
    QTimer& Timer(FORM::TControl Control);
    void Centre();
    // The finished task's true result taken into the window, and the exercises on to the next task.
    void GoOnFromExercise();
    // The exercises' window set on the lesson's step's task.
    void ShowLessonExercise();
    // A document of the window's state, dropped or handed to the window. Not taken yet: false.
    bool OpenSharedState(const std::string& Text, const QString& Name);
    // A file's text, or none when it cannot be read, which is told in a box and on the standard
    // error.
    std::optional<std::string> ReadFileTold(const QString& Path);

    FORM::TFormCore core_;
    std::array<QWidget*, FORM::ControlCount> widgets_{};
    VCL::TFrameExtents* frameExtents_ = nullptr;
    QMargins frame_;
    bool shown_ = false;
    bool created_ = false;
    // While the core's state is being rendered, the window's own resizing is not the user's.
    bool showing_ = false;
    bool sizedByManager_ = false;
    QRect normalOuter_;
    bool centrePending_ = false;
    std::vector<QShortcut*> shortcuts_;
    TRepackingWindow* repackingWindow_ = nullptr;
    THistoryWindow* historyWindow_ = nullptr;
    TKeysWindow* keysWindow_ = nullptr;
    TExercisesWindow* exercisesWindow_ = nullptr;
    TLessonWindow* lessonWindow_ = nullptr;
    // The repacking's explanation plays on it, as the core's player says.
    QTimer playerTimer_;
};
