/*
 * Tests what surrounds the main form: its keys and menu, the saving of pictures and tables, the
 * history, the explanation of repackings, the list of keys and the change of language. The fixture
 * puts lambdas in place of the save dialog and the failure message, so a test sets the path to
 * answer, runs a save, and reads back what was offered and told. Actions go in as key presses,
 * clicks, commands or direct calls. The checks compare the widgets with the core behind them, or
 * with the files written, and process pending events first where layout or focus has to settle.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <csignal>
#include <map>
#include <set>
#include <sys/resource.h>
#include <unistd.h>

#include "DSinterface/ExercisesWindow.h"
#include "DSinterface/HistoryWindow.h"
#include "DSinterface/KeysWindow.h"
#include "DSinterface/RepackingWindow.h"
#include "DSinterface/SaveFile.h"
#include "form/CommandState.h"
#include "tests/window/WindowFixture.h"

using FORM::TCommand;

namespace {

// The save dialog answered with a path, and what the window tells of a failure kept.
class CompanionTest : public WindowTest {
public:
    using WindowTest::AddTimes;
    using WindowTest::form;
    using WindowTest::SelectActive;
    using WindowTest::ui;

    // SAVE::Asker() is shared by the whole program, so its state is copied before the lambdas
    // replace it. They capture this fixture and must not outlive it; TearDown puts the copy back.
    void SetUp() override
    {
        WindowTest::SetUp();
        saved_ = SAVE::Asker();
        SAVE::Asker().AskPath = [this](QWidget*, const QString&, const QStringList&, QString& Filter,
                                       const QString& Offered) {
            // The offered path is noted before answering, so a dialog that ends up cancelled is
            // recorded too.
            offered << Offered;
            // Filter comes in by reference. Writing to it imitates a user choosing another file
            // type, and an empty answerFilter leaves the caller's choice.
            if (!answerFilter.isEmpty())
                Filter = answerFilter;
            return answer;
        };
        SAVE::Asker().Tell = [this](QWidget*, const QString&, const QString& Text) { told << Text; };
        ASSERT_TRUE(folder.isValid());
    }
    // Also called in the middle of a test, by the loop over the key cases, so it has to leave a
    // state from which SetUp can start again.
    void TearDown() override
    {
        SAVE::Asker() = saved_;
        WindowTest::TearDown();
    }

    // Presses the keys as the keyboard would, with the focus in the value field, which keeps
    // some of them for itself unless the window takes them first.
    void Press(const char* Keys)
    {
        // Qt matches a window's shortcuts while that window is active, and a companion window
        // opened earlier may have taken that over.
        form->activateWindow();
        ui().edStkAdd->setFocus();
        // Only the first combination of the sequence is pressed, so Keys must name a single one,
        // such as Ctrl+Shift+Z.
        const QKeyCombination key = QKeySequence(QString::fromLatin1(Keys))[0];
        QTest::keyClick(ui().edStkAdd, key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }

    // Pairs the menu's items, separators left out, with MenuCommands() by position, so both must
    // be in the same order. A menu with too many items fails here; one with too few leaves
    // commands out of the map, and the caller's comparison fails.
    std::map<TCommand, bool> MenuStates()
    {
        // The form is the menu's parent, yet the test deletes the menu first; Qt then takes it off
        // the parent's list, so it is not deleted twice.
        std::unique_ptr<QMenu> menu(form->CommandMenu(form.get()));
        std::map<TCommand, bool> states;
        std::vector<TCommand> commands = FORM::MenuCommands();
        std::size_t k = 0;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            EXPECT_LT(k, commands.size());
            if (k < commands.size())
                states[commands[k++]] = action->isEnabled();
        }
        return states;
    }

    QString Path(const char* Name) const { return folder.filePath(QString::fromLatin1(Name)); }

    // Removed with its contents when the fixture is destroyed. It belongs to the object and not to
    // SetUp, so it stays the same folder when a test runs SetUp again.
    QTemporaryDir folder;
    // The path the dialog returns; empty stands for a cancelled dialog.
    QString answer;
    QString answerFilter;
    // SetUp does not clear offered or told, so a test that saves repeatedly either counts on from
    // the earlier entries or clears them itself.
    QStringList offered;
    QStringList told;

private:
    SAVE::TAsker saved_;
};

// A key and what it must do: Before brings a fresh form into the starting state and may be empty,
// Done looks at the form after the press.
struct TKeyCase {
    const char* Name;
    const char* Keys;
    std::function<void(CompanionTest&)> Before;
    std::function<bool(TForm1&)> Done;
};

} // namespace

TEST_F(CompanionTest, EveryRowOfTheTableIsAShortcutOfTheWindow)
{
    // The two lists are compared as lists, so the order counts as well as the keys. Both sides go
    // through QKeySequence::toString, which removes differences of spelling in the table.
    QStringList keys;
    for (const QShortcut* shortcut : form->KeyShortcuts())
        keys << shortcut->key().toString();
    QStringList table;
    for (const FORM::TShortcut& row : FORM::Shortcuts())
        if (FORM::IsWindowKey(row.Command))
            table << QKeySequence(QString::fromLatin1(row.Keys)).toString();
    EXPECT_EQ(keys, table);
}

TEST_F(CompanionTest, KeysRunTheirCommandsEvenFromTheValueField)
{
    auto system = [](CompanionTest& t) { t.Press("F4"); };
    // Leaves three steps in the history, the switch to the system and two adds. One step back
    // therefore gives position 2 and one element on the first stack, which is what the case for
    // Ctrl+Z expects.
    auto added = [](CompanionTest& t) {
        t.Press("F4");
        t.form->btnStkAddClick();
        t.form->btnStkAddClick();
    };
    // The starting states are chosen so that a key doing nothing would be noticed: F2 is pressed
    // from the queue, and PgUp from stack index 2, reached by two PgDown, so that it must arrive
    // at 1. F8 is the reverse case, where outside the system the method has to stay 0.
    const TKeyCase cases[] = {
        {"F4 shows the system", "F4", {}, [](TForm1& f) { return f.Core().Model().StructKind == skNStacks; }},
        {"F3 shows the queue", "F3", {}, [](TForm1& f) { return f.Core().Model().StructKind == skQueue; }},
        {"F2 shows the stack again", "F2", [](CompanionTest& t) { t.Press("F3"); },
         [](TForm1& f) { return f.Core().Model().StructKind == skStack; }},
        {"PgDown chooses the next stack", "PgDown", system,
         [](TForm1& f) { return f.Core().Model().ActiveStack == 1; }},
        {"PgUp the previous one", "PgUp",
         [](CompanionTest& t) { t.Press("F4"), t.Press("PgDown"), t.Press("PgDown"); },
         [](TForm1& f) { return f.Core().Model().ActiveStack == 1; }},
        {"F7 chooses the combined method", "F7", system,
         [](TForm1& f) { return f.Core().Model().RelocMethod == 2; }},
        {"F8 does nothing outside the system",
         "F8",
         {},
         [](TForm1& f) { return f.Core().Model().RelocMethod == 0; }},
        {"Ctrl+D takes", "Ctrl+D", added, [](TForm1& f) { return f.Core().Model().NStkCount[0] == 1; }},
        {"Ctrl+Z steps back over the last add", "Ctrl+Z", added,
         [](TForm1& f) { return f.Core().Model().NStkCount[0] == 1 && f.Core().History().Position() == 2; }},
        {"Ctrl+Y steps forward again", "Ctrl+Y", [added](CompanionTest& t) { added(t), t.Press("Ctrl+Z"); },
         [](TForm1& f) { return f.Core().Model().NStkCount[0] == 2; }},
        {"Ctrl+Shift+Z as well", "Ctrl+Shift+Z", [added](CompanionTest& t) { added(t), t.Press("Ctrl+Z"); },
         [](TForm1& f) { return f.Core().Model().NStkCount[0] == 2; }},
        {"Ctrl+E opens the explanation",
         "Ctrl+E",
         {},
         [](TForm1& f) { return f.RepackingWindow() != nullptr && f.RepackingWindow()->isVisible(); }},
        {"Ctrl+H opens the history",
         "Ctrl+H",
         {},
         [](TForm1& f) { return f.HistoryWindow() != nullptr && f.HistoryWindow()->isVisible(); }},
        {"F9 opens the exercises",
         "F9",
         {},
         [](TForm1& f) { return f.ExercisesWindow() != nullptr && f.ExercisesWindow()->isVisible(); }},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // googletest has already run SetUp, so the loop tears down first and sets up again, which
        // gives each case a form with no earlier steps. The last SetUp is matched by googletest's
        // own TearDown.
        TearDown();
        SetUp();
        if (c.Before)
            c.Before(*this);
        Press(c.Keys);
        EXPECT_TRUE(c.Done(*form));
    }
}

TEST_F(CompanionTest, EnterInTheValueFieldAdds)
{
    TypeValue("42");
    Press("Return");
    EXPECT_EQ(form->Core().Model().StkCount, 1);
    // The typed value itself has to arrive, not just some element.
    EXPECT_EQ(form->Core().Model().Stack->Cells.back(), 42);
}

TEST_F(CompanionTest, TheMenuListsEveryCommandWithItsKeysAndDisablesWhatWouldDoNothing)
{
    std::unique_ptr<QMenu> menu(form->CommandMenu(form.get()));
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    // An item's text is its caption, a tab and the keys; Qt shows what follows the tab in the
    // menu's column for shortcuts.
    EXPECT_EQ(texts.size(), static_cast<int>(FORM::MenuCommands().size()));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Отменить\tCtrl+Z")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Повторить\tCtrl+Y")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Сохранить карту памяти…\tCtrl+Shift+S")));

    using enum TCommand;
    // The form starts with an empty stack shown: there is nothing to take, the stack is already
    // chosen, and the commands that belong to the system are off.
    const std::map<TCommand, bool> atStart = {{Add, true},         {Take, false},
                                              {ShowStack, false},  {ShowQueue, true},
                                              {ShowSystem, true},  {PreviousStack, false},
                                              {NextStack, false},  {Method0, false},
                                              {Method1, false},    {Method2, false},
                                              {Method3, false},    {Undo, false},
                                              {Redo, false},       {ExplainRepacking, true},
                                              {ShowHistory, true}, {ShowExercises, true},
                                              {SaveChain, true},   {SaveMemoryMap, false},
                                              {OpenLesson, true},  {ShowKeys, true}};
    EXPECT_EQ(MenuStates(), atStart);

    form->RunCommand(ShowSystem);
    form->btnStkAddClick();
    form->RunCommand(Undo);
    // What differs from the start: the switch to the system is itself a step that can be undone,
    // and the undone add can be redone. PreviousStack stays off at the first stack, Method0
    // because it is the method in use, and Take because the add was undone.
    std::map<TCommand, bool> inSystem = atStart;
    for (TCommand c : {ShowStack, NextStack, Method1, Method2, Method3, Undo, Redo, SaveMemoryMap})
        inSystem[c] = true;
    inSystem[ShowSystem] = false;
    EXPECT_EQ(MenuStates(), inSystem) << "one add undone: nothing to take, one step each way";

    form->RunCommand(Redo);
    form->RunCommand(NextStack);
    // Take is expected to be on although the add went to the first stack and the second is now the
    // active one.
    inSystem[Take] = true;
    inSystem[Redo] = false;
    inSystem[PreviousStack] = true;
    EXPECT_EQ(MenuStates(), inSystem);
}

TEST_F(CompanionTest, TheMenuRunsTheCommandOfItsItem)
{
    std::unique_ptr<QMenu> menu(form->CommandMenu(form.get()));
    // The captions carry their keys after a tab, so the item is found by how its text starts.
    // Triggering the action runs the command without the menu being shown.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QString::fromUtf8("Очередь")))
            action->trigger();
    EXPECT_EQ(form->Core().Model().StructKind, skQueue);
}

TEST_F(CompanionTest, PicturesTellTheirMenuAndKeys)
{
    for (QWidget* picture : {static_cast<QWidget*>(ui().imgStk), static_cast<QWidget*>(ui().imgNStks)}) {
        EXPECT_TRUE(picture->toolTip().contains(QString::fromUtf8("Правая кнопка мыши — меню")));
        EXPECT_TRUE(picture->toolTip().contains(QString::fromUtf8("Ctrl+E")));
        // With this policy Qt sends a signal for the right click instead of handling the menu in
        // the widget, which lets the form supply its own.
        EXPECT_EQ(picture->contextMenuPolicy(), Qt::CustomContextMenu);
    }
    EXPECT_TRUE(ui().imgStk->toolTip().contains(QString::fromUtf8("Ctrl+Z — отменить")));
}

// The save keys ask where to save what they save: Ctrl+S the chain, Ctrl+Shift+S the memory map,
// which only the system has.
TEST_F(CompanionTest, TheSaveKeysAskForWhatTheySave)
{
    // Pressed while the stack is shown, where there is no memory map, so no dialog may open. The
    // answer is empty throughout, so the later saves offer a name and write nothing.
    Press("Ctrl+Shift+S");
    EXPECT_TRUE(offered.isEmpty()) << offered.join(QLatin1Char('|')).toStdString();
    Press("Ctrl+S");
    Press("F4");
    Press("Ctrl+Shift+S");
    ASSERT_EQ(offered.size(), 2) << offered.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(offered[0].endsWith(QString::fromUtf8("/стек.png"))) << offered[0].toStdString();
    EXPECT_TRUE(offered[1].endsWith(QString::fromUtf8("/карта-памяти.png"))) << offered[1].toStdString();
}

// The saved PNG is the window's own picture, pixel for pixel, whatever the structure and
// however far the chain reaches past the scroll box.
TEST_F(CompanionTest, SavedPicturesAreTheWindowsPictures)
{
    // Both images are converted to one format first, because QImage's comparison takes images of
    // different formats as unequal. An ASSERT in here leaves only the lambda; the test goes on
    // with its next picture.
    auto sameAsSaved = [this](const QImage& Shown, const QString& Saved) {
        QImage saved(Saved);
        ASSERT_FALSE(saved.isNull()) << Saved.toStdString();
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Shown.convertToFormat(QImage::Format_RGB32))
            << Saved.toStdString();
    };
    // Enough elements to make the chain wider than the scroll box, so a save that took only the
    // visible part would fail the comparison.
    AddTimes(20);
    answer = Path("stack.png");
    EXPECT_EQ(form->SaveChain(), answer);
    EXPECT_GT(ui().imgStk->Image().Width(), ui().ScrollBox1->width()) << "a chain wider than its view";
    sameAsSaved(ui().imgStk->Image().Bitmap(), answer);

    ui().rbQueue->setChecked(true);
    AddTimes(3);
    TakeTimes(1);
    answer = Path("queue");
    EXPECT_EQ(form->SaveChain(), answer + ".png") << "a name without extension takes the filter's";
    sameAsSaved(ui().imgStk->Image().Bitmap(), answer + ".png");

    ui().rbNStacks->setChecked(true);
    // SelectActive counts from 0, so this is the fourth stack. The chain is then that stack's,
    // still in imgStk, while the memory map has a picture of its own in imgNStks.
    SelectActive(3);
    AddTimes(7);
    answer = Path("system.png");
    form->SaveChain();
    sameAsSaved(ui().imgStk->Image().Bitmap(), answer);
    answer = Path("map.png");
    EXPECT_EQ(form->SaveMemoryMap(), answer);
    sameAsSaved(ui().imgNStks->Image().Bitmap(), answer);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(CompanionTest, SvgByExtensionOrFilterIsADocumentOfThePictureSize)
{
    AddTimes(3);
    // The first name carries its extension and leaves the filter alone; the second has none, so
    // the chosen filter must supply both the format and the ending.
    for (const auto& [name, filter] : {std::pair{"chain.svg", ""}, std::pair{"chain2", "SVG (*.svg)"}}) {
        answer = Path(name);
        answerFilter = QString::fromLatin1(filter);
        const QString path = form->SaveChain();
        ASSERT_TRUE(path.endsWith(QLatin1String(".svg"))) << path.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name(), QLatin1String("svg"));
        EXPECT_EQ(xml.attributes().value(QLatin1String("width")).toInt(), ui().imgStk->Image().Width());
        EXPECT_EQ(xml.attributes().value(QLatin1String("height")).toInt(), ui().imgStk->Image().Height());
        // The loop reads to the end of the document for the count and also for the check after it:
        // the reader reports malformed XML only once it gets there.
        int texts = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
                ++texts;
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(texts, 3) << "a box with its number for each element";
    }
}

// The saved SVG of each structure, empty and filled, is well-formed and holds no rectangle of no
// width or height (which shows nothing).
TEST_F(CompanionTest, ASavedSvgHoldsNoRectangleOfNoSize)
{
    // Returns how many rectangles the file holds, so the caller can tell a clean result from a
    // file with none. The open is checked by EXPECT, since ASSERT cannot be used in a function
    // that returns a value.
    const auto rectangles = [](const QString& Path) {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
        QXmlStreamReader xml(&file);
        int count = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rect"))
                continue;
            ++count;
            const QXmlStreamAttributes a = xml.attributes();
            EXPECT_TRUE(a.value(QLatin1String("width")).toDouble() > 0 &&
                        a.value(QLatin1String("height")).toDouble() > 0)
                << Path.toStdString() << ": " << a.value(QLatin1String("class")).toString().toStdString()
                << " " << a.value(QLatin1String("width")).toString().toStdString() << "x"
                << a.value(QLatin1String("height")).toString().toStdString();
        }
        // atEnd() also becomes true on an error, so the loop ends there, and without this check a
        // broken file would pass as a short one.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return count;
    };
    int k = 0;
    for (QRadioButton* structure : {ui().rbStack, ui().rbQueue, ui().rbNStacks}) {
        structure->setChecked(true);
        // Each structure is saved empty and then with three elements. k keeps counting across
        // structures, so the names run from picture1 to picture6 and the system's maps are map5
        // and map6.
        for (const int added : {0, 3}) {
            AddTimes(added);
            answer = Path("picture") + QString::number(++k) + QLatin1String(".svg");
            ASSERT_EQ(form->SaveChain(), answer);
            EXPECT_GT(rectangles(answer), 0) << "the bitmap at least";
            if (structure == ui().rbNStacks) {
                answer = Path("map") + QString::number(k) + QLatin1String(".svg");
                ASSERT_EQ(form->SaveMemoryMap(), answer);
                EXPECT_GT(rectangles(answer), 0);
            }
        }
    }
}

// A failed save tells why and leaves the file that was there as it was.
TEST_F(CompanionTest, AFailedSaveTellsWhyAndChangesNothing)
{
    // These 15 bytes serve twice: as the content that must survive, and as the size limit below,
    // which is too small for a PNG.
    const QByteArray old = "the old picture";
    const QString target = Path("old.png");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    // The folder's listing is compared too, so a partly written or temporary file left behind
    // counts as a change.
    auto unchanged = [&] {
        QFile again(target);
        EXPECT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), old);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.png")});
    };
    AddTimes(3);

    // A folder the program may not write in; root writes anywhere, so there the limit on a file's
    // size makes the write fail instead, its signal ignored as the program does from its start
    // (the end-to-end file_limit runs the program itself under the limit, the signal at its default).
    if (geteuid() != 0) {
        // The folder loses its write permission but old.png itself stays writable, so this also
        // shows that a save does not write straight into the existing file. The permission is
        // given back at once, as the folder has to be usable for the rest of the test and its
        // removal.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        answer = target;
        EXPECT_TRUE(form->SaveChain().isEmpty());
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit is lowered; a process may raise that again up to the hard limit.
        small.rlim_cur = static_cast<rlim_t>(old.size());
        // The signal is ignored before the limit drops, because by default SIGXFSZ ends the
        // process instead of letting the write fail. Both are restored before the next check, so
        // that nothing else is written under the limit.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        answer = target;
        const QString written = form->SaveChain();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_TRUE(written.isEmpty());
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(target)) << told[0].toStdString();
    // The message names the file on its first line; section(…, 1) takes all that follows the first
    // line break, which must not be empty.
    EXPECT_GT(told[0].section(QLatin1Char('\n'), 1).size(), 0) << "the system's reason";
    unchanged();

    answer = folder.filePath(QStringLiteral("no such folder/new.png"));
    EXPECT_TRUE(form->SaveChain().isEmpty());
    EXPECT_EQ(told.size(), 2);
    unchanged();

    // Cancelling is not a failure: the save returns an empty path as a failed one does, but told
    // stays at two.
    answer.clear();
    EXPECT_TRUE(form->SaveChain().isEmpty()) << "a cancelled dialog";
    EXPECT_EQ(told.size(), 2);
}

TEST_F(CompanionTest, TheHistoryWindowListsStepsAndSavesCsv)
{
    form->RunCommand(TCommand::ShowSystem);
    // With the switch to the system these make 41 steps. Row 0 of the list is the start, so row n
    // is the state after n steps and there is one row more than there are entries.
    AddTimes(40);
    THistoryWindow* window = form->ShowHistoryWindow();
    QApplication::processEvents();
    const FORM::THistory& history = form->Core().History();
    ASSERT_EQ(window->Model->rowCount(), history.Count() + 1);
    EXPECT_TRUE(window->Model->RowText(2).startsWith(QString::fromUtf8("2. Добавить")))
        << window->Model->RowText(2).toStdString();
    QScrollBar* bar = window->List->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "the newest entries in view";

    form->btnStkAddClick();
    QApplication::processEvents();
    EXPECT_EQ(window->Model->rowCount(), history.Count() + 1);
    EXPECT_EQ(bar->value(), bar->maximum());

    // A click on a line steps to the state after it.
    const QModelIndex third = window->Model->index(3);
    // A line scrolled out of view has a rectangle outside the viewport, and a click at its centre
    // would miss it.
    window->List->scrollTo(third);
    QTest::mouseClick(window->List->viewport(), Qt::LeftButton, {}, window->List->visualRect(third).center());
    EXPECT_EQ(history.Position(), 3);
    // Three steps are the switch to the system and two adds, hence two elements on the first
    // stack.
    EXPECT_EQ(form->Core().Model().NStkCount[0], 2);
    EXPECT_TRUE(window->Model->data(third, Qt::DisplayRole).toString().startsWith(QString::fromUtf8("▶")));
    EXPECT_TRUE(window->btnRedo->isEnabled());
    window->btnUndo->click();
    EXPECT_EQ(history.Position(), 2);
    window->btnRedo->click();
    EXPECT_EQ(history.Position(), 3);

    // A new operation drops the steps ahead; the list follows.
    form->btnStkAddClick();
    // Position 3 plus the new add makes four entries, and the start is the fifth row; the steps
    // that lay ahead are gone.
    EXPECT_EQ(window->Model->rowCount(), 5);
    EXPECT_FALSE(window->btnRedo->isEnabled());

    answer = Path("history.csv");
    EXPECT_EQ(window->SaveCsv(), answer);
    QFile csv(answer);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), QByteArray::fromStdString(history.Csv()));
}

TEST_F(CompanionTest, TheRepackingWindowSaysWhenThereIsNoneThenShowsAndPagesThem)
{
    TRepackingWindow* window = form->ShowRepackingWindow();
    QApplication::processEvents();
    EXPECT_TRUE(window->lblEmpty->isVisible());
    EXPECT_EQ(window->lblEmpty->text(), QString::fromUtf8("Перепаковок ещё не было"));
    EXPECT_EQ(window->focusWidget(), window->lblEmpty) << "its words take the focus, for a screen reader";

    form->RunCommand(TCommand::ShowSystem);
    // Six adds to the first stack cause one repacking, so there is a single page, and the table's
    // first row counts six elements.
    AddTimes(6);
    EXPECT_FALSE(window->lblEmpty->isVisible());
    EXPECT_EQ(window->lblPage->text(), QString::fromUtf8("1 из 1"));
    EXPECT_FALSE(window->btnEarlier->isEnabled());
    const FORM::TRepackingExplain* explain = window->Explain();
    ASSERT_NE(explain, nullptr);
    EXPECT_EQ(window->Table->item(0, FORM::rcCount)->text(), QStringLiteral("6"));
    EXPECT_EQ(window->lblRule->text().toStdString(), explain->Rule());

    // Stepping to the end of the animation gives the map after, which is the window's map.
    const int steps = explain->StepCount();
    ASSERT_GT(steps, 0);
    for (int s = 0; s < steps; ++s)
        window->btnForward->click();
    EXPECT_FALSE(window->btnForward->isEnabled());
    EXPECT_EQ(window->Player().Step(), steps);
    auto sameImage = [](const QImage& A, const QImage& B) {
        return A.convertToFormat(QImage::Format_RGB32) == B.convertToFormat(QImage::Format_RGB32);
    };
    // The core draws the last frame again at the size of the picture shown, which separates a
    // wrong frame in the player from a wrong drawing.
    VCL::TBitmapImage frame(window->imgFrame->Image().Width(), window->imgFrame->Image().Height());
    explain->DrawFrame(steps, frame);
    EXPECT_TRUE(sameImage(frame.Bitmap(), window->imgFrame->Image().Bitmap())) << "the player's frame shown";
    VCL::TBitmapImage after(ui().imgNStks->Image().Width(), ui().imgNStks->Image().Height());
    const int active = form->Core().Model().ActiveStack;
    // Drawn with the active stack and the colours of the main window's map; with other arguments
    // the pixels would differ even for the same layout.
    DSTRUCT::DrawMemMap(explain->LayoutAfter(), active, active, after, VCL::clFrameBlue, VCL::clActiveLime,
                        VCL::clCellGreen, VCL::clPaleMint);
    EXPECT_TRUE(sameImage(after.Bitmap(), ui().imgNStks->Image().Bitmap()))
        << "the last frame's layout is the window's";
    window->btnBack->click();
    EXPECT_EQ(window->Player().Step(), steps - 1);
    // There and back again: two steps enter the history and the active stack ends where it was,
    // but no repacking is added, so the window has no reason to leave its frame.
    form->RunCommand(TCommand::NextStack);
    form->RunCommand(TCommand::PreviousStack);
    EXPECT_EQ(window->Player().Step(), steps - 1) << "operations without a repacking keep the frame";

    // Playing runs the moves to the end on the window's timer.
    window->btnPlay->click();
    EXPECT_TRUE(window->Player().Playing());
    // Waiting here runs the event loop, which the window's timer needs. Playback starts one step
    // before the end, so there is a single move left to play.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Player().Playing(); }, 5000));
    EXPECT_TRUE(window->Player().AtEnd());

    // A second repacking: the window moves on to it, and pages back.
    SelectActive(1);
    AddTimes(10);
    ASSERT_GE(form->Core().Repackings().size(), 2u);
    // The number of repackings is read from the core and not assumed: the ten adds must cause one
    // more, but may cause several.
    const int count = static_cast<int>(form->Core().Repackings().size());
    EXPECT_EQ(window->lblPage->text(), QStringLiteral("%1 из %1").arg(count));
    window->btnEarlier->click();
    EXPECT_EQ(window->lblPage->text(), QStringLiteral("%1 из %2").arg(count - 1).arg(count));
    EXPECT_TRUE(window->btnLater->isEnabled());

    answer = Path("before-after.png");
    EXPECT_EQ(window->SaveBeforeAfter(), answer);
    EXPECT_EQ(QImage(answer).height(), FORM::BeforeAfterHeight);
}

// The explanation follows the history: a step back past a repacking takes it from the list, and
// activating the history's line of an add that repacked (Enter, a double click) steps there and
// explains that repacking.
TEST_F(CompanionTest, TheHistorysLineOfARepackingOpensItsExplanation)
{
    form->RunCommand(TCommand::ShowSystem);
    AddTimes(6);
    SelectActive(1);
    AddTimes(10);
    const FORM::THistory& history = form->Core().History();
    // Entry(i) is the step that leads to row i + 1, as row 0 is the start. The rows collected here
    // are those the history should link to an explanation.
    std::vector<int> repackedRows;
    for (int i = 0; i < history.Count(); ++i)
        if (history.Entry(i).Repacked)
            repackedRows.push_back(i + 1);
    ASSERT_GE(repackedRows.size(), 2u);

    TRepackingWindow* explanation = form->ShowRepackingWindow();
    const QString newest = QStringLiteral("%1 из %1").arg(repackedRows.size());
    EXPECT_EQ(explanation->lblPage->text(), newest);
    // Steps to just before the last repacking. With two repackings the page goes from 2 of 2 to 1
    // of 1, and the main window's counter falls with it.
    form->Core().StepTo(repackedRows.back() - 1);
    EXPECT_EQ(explanation->lblPage->text(), QStringLiteral("%1 из %1").arg(repackedRows.size() - 1));
    EXPECT_EQ(ui().edReloc->text(), QString::number(repackedRows.size() - 1));

    explanation->close();
    THistoryWindow* window = form->ShowHistoryWindow();
    QApplication::processEvents();
    const auto activate = [window](int Row) {
        window->List->setCurrentIndex(window->Model->index(Row));
        QTest::keyClick(window->List, Qt::Key_Return);
    };
    // Going to the first repacking undoes the later ones, so the explanation has one page, record
    // number 1. The window was closed before, so being visible shows that the line opened it.
    activate(repackedRows.front());
    EXPECT_EQ(history.Position(), repackedRows.front());
    EXPECT_TRUE(explanation->isVisible());
    EXPECT_EQ(explanation->lblPage->text(), QStringLiteral("1 из 1"));
    ASSERT_NE(explanation->Explain(), nullptr);
    EXPECT_EQ(explanation->Explain()->Record().Number, 1);

    // A line that did not repack steps there and explains nothing new.
    activate(repackedRows.front() - 1);
    // The state before the first repacking has none to explain, so the window, still open, falls
    // back to its words for an empty list.
    EXPECT_EQ(history.Position(), repackedRows.front() - 1);
    EXPECT_TRUE(explanation->lblEmpty->isVisible());
}

// The languages' submenu shows each language's keys, the one shown checked.
TEST_F(CompanionTest, TheLanguagesOfTheMenuShowTheirKeys)
{
    std::unique_ptr<QMenu> menu(form->ContextMenu(form.get()));
    const auto* languages = menu->findChild<QMenu*>(QStringLiteral("LanguageMenu"));
    ASSERT_NE(languages, nullptr);
    QStringList texts;
    // The mark for the checked language goes into the text, so one comparison covers captions,
    // keys, order and which language is checked.
    for (const QAction* action : languages->actions())
        texts << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Русский\tCtrl+Shift+1 *"),
                                  QStringLiteral("English\tCtrl+Shift+2")}));
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    EXPECT_TRUE(items.contains(QString::fromUtf8("Клавиши\tF1")));
}

// F1 opens the list of keys with the focus in it, Esc closes it and the main window has the keys
// again; the list is the core's, row by row.
TEST_F(CompanionTest, F1ListsTheKeysAndEscClosesTheList)
{
    Press("F1");
    TKeysWindow* keys = form->KeysWindow();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isVisible());
    EXPECT_EQ(keys->windowTitle(), QString::fromUtf8("Клавиши"));
    const std::vector<FORM::TKeyRow> rows = FORM::KeyRows();
    // ASSERT, because the loop below uses the table's row numbers as indices into rows.
    ASSERT_EQ(keys->Table->rowCount(), static_cast<int>(rows.size()));
    for (int row = 0; row < keys->Table->rowCount(); ++row) {
        const FORM::TKeyRow& line = rows[static_cast<std::size_t>(row)];
        EXPECT_EQ(keys->Table->item(row, 0)->text().toStdString(), line.Keys);
        EXPECT_EQ(keys->Table->item(row, 1)->text().toStdString(), line.Caption);
    }
    EXPECT_EQ(keys->Table->horizontalHeaderItem(1)->text(), QString::fromUtf8("Команда"));
    // QApplication::focusWidget() answers for the active window, so the list has to be active
    // before its focus can be checked.
    keys->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), keys->Table);
    QTest::keyClick(keys->Table, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(keys->isVisible());
    Press("F4");
    EXPECT_EQ(form->Core().Model().StructKind, skNStacks) << "the window's keys work again";
}

// The explanation by keys alone: Ctrl+E puts the focus on "▶ Пуск", the arrows, Home and End
// step through the moves wherever the focus is in the window, but on the speed slider, where the
// arrows move the slider; Esc closes the window.
TEST_F(CompanionTest, TheExplanationIsPlayedByKeys)
{
    Press("F4");
    // Cells on stack 2 for the repacking to move.
    SelectActive(1);
    // SelectActive counts from 0, so index 1 is the stack 2 meant above. With cells there, the
    // repacking that the six adds to the first stack cause has more than one step, which the moves
    // by arrow below rely on.
    AddTimes(2);
    SelectActive(0);
    AddTimes(6);
    Press("Ctrl+E");
    TRepackingWindow* window = form->RepackingWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->btnPlay);
    const int steps = window->Player().StepCount();
    ASSERT_GT(steps, 1);
    // Sends the key to a given widget and lets the window react before the next check. The window,
    // not the widget, must turn arrows, Home and End into steps.
    const auto key = [](QWidget* Where, Qt::Key Key) {
        QTest::keyClick(Where, Key);
        QApplication::processEvents();
    };
    key(window->btnPlay, Qt::Key_Right);
    EXPECT_EQ(window->Player().Step(), 1);
    key(window->btnPlay, Qt::Key_End);
    EXPECT_EQ(window->Player().Step(), steps);
    key(window->btnPlay, Qt::Key_Left);
    EXPECT_EQ(window->Player().Step(), steps - 1);
    key(window->btnPlay, Qt::Key_Home);
    EXPECT_EQ(window->Player().Step(), 0);

    window->tbSpeed->setFocus();
    const int speed = window->tbSpeed->value();
    // The slider changes the player's speed along with its own value, while the step stays where
    // Home put it. End on the slider likewise goes to the highest speed and not to the last step.
    key(window->tbSpeed, Qt::Key_Left);
    EXPECT_EQ(window->tbSpeed->value(), speed - 1);
    EXPECT_EQ(window->Player().Speed(), speed - 1);
    EXPECT_EQ(window->Player().Step(), 0) << "the slider's arrow is not a step";
    key(window->tbSpeed, Qt::Key_End);
    EXPECT_EQ(window->Player().Speed(), FORM::PlayerMaxSpeed);

    // Space presses the button that has the focus, so it must be moved off the slider first; the
    // same key then starts and stops the playing.
    window->btnPlay->setFocus();
    key(window->btnPlay, Qt::Key_Space);
    EXPECT_TRUE(window->Player().Playing());
    key(window->btnPlay, Qt::Key_Space);
    EXPECT_FALSE(window->Player().Playing());
    key(window->btnPlay, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// Tab stops at the checked button of each radio group, also when a key or a step of the history
// checked it, and at no other button of the group.
TEST_F(CompanionTest, TabReachesTheCheckedRadioButtonsHoweverTheyWereChecked)
{
    // Collects the widgets that Tab passes through, starting from the value field. Going round
    // more than once does no harm, as a set drops repeats, but the 40 presses must stay enough to
    // reach the whole chain.
    const auto reached = [this] {
        form->activateWindow();
        ui().edStkAdd->setFocus();
        std::set<QWidget*> stops;
        for (int k = 0; k < 40; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops.insert(QApplication::focusWidget());
        }
        return stops;
    };
    // A radio button must be a stop exactly when it is the structure or the method named. A null
    // method, for the states outside the system, matches none of the buttons, so none of the four
    // may then be reached.
    const auto expectStops = [&](QWidget* structure, QWidget* method, const char* how) {
        const std::set<QWidget*> stops = reached();
        for (QRadioButton* radio : {ui().rbStack, ui().rbQueue, ui().rbNStacks, ui().rbReloc0, ui().rbReloc1,
                                    ui().rbReloc2, ui().rbReloc3})
            EXPECT_EQ(stops.contains(radio), radio == structure || radio == method)
                << how << ": " << radio->objectName().toStdString();
    };
    Press("F4");
    Press("F8");
    expectStops(ui().rbNStacks, ui().rbReloc3, "keys");
    // The steps are F4 and then F8, so the first undo returns the method to 0 and the second
    // leaves the system for the stack.
    form->Core().Undo();
    expectStops(ui().rbNStacks, ui().rbReloc0, "a step back");
    form->Core().Undo();
    expectStops(ui().rbStack, nullptr, "a step back out of the system");
}

// The first save of a picture offers the pictures folder, of the history the documents folder;
// after a save both offer where it went, also to the next run.
TEST_F(CompanionTest, SavesOpenInThePicturesOrDocumentsFolderThenWhereTheLastOneWent)
{
    // The last folder is kept in the settings, which outlive a test. They are cleared here so that
    // an earlier save does not decide the result, and at the end because the folder noted is about
    // to be removed.
    QSettings().clear();
    EXPECT_EQ(SAVE::StartFolder(false), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    EXPECT_EQ(SAVE::StartFolder(true), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    answer = Path("chain.png");
    ASSERT_EQ(form->SaveChain(), answer);
    // One save of a picture changes the folder for both kinds: they share the last folder and
    // differ only while there is none.
    EXPECT_EQ(SAVE::StartFolder(false), folder.path());
    EXPECT_EQ(SAVE::StartFolder(true), folder.path());
    // Writes the settings out; the new QSettings object below then reads what a next run would
    // find.
    QSettings().sync();
    EXPECT_EQ(QSettings().value(QStringLiteral("save/lastFolder")).toString(), folder.path());
    QSettings().clear();
}

// Each save offers a name for what it saves, in the window's language, in the folder of its kind.
TEST_F(CompanionTest, TheSaveDialogOffersANameForWhatItSavesInTheWindowsLanguage)
{
    QSettings().clear();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    struct TCase {
        const char* Russian;
        const char* English;
        std::function<void(CompanionTest&)> Save;
    };
    // The order matters, as the cases share one form: the memory map and the repacking rely on the
    // system chosen by the case before them. That case picks index 3, which the name counts from 1
    // as 4.
    const TCase cases[] = {
        {"стек.png", "stack.png", [](CompanionTest& t) { t.form->SaveChain(); }},
        {"очередь.png", "queue.png",
         [](CompanionTest& t) {
             t.ui().rbQueue->setChecked(true);
             t.form->SaveChain();
         }},
        {"стек-4.png", "stack-4.png",
         [](CompanionTest& t) {
             t.ui().rbNStacks->setChecked(true);
             t.SelectActive(3);
             t.form->SaveChain();
         }},
        {"карта-памяти.png", "memory-map.png", [](CompanionTest& t) { t.form->SaveMemoryMap(); }},
        {"перепаковка.png", "repacking.png",
         [](CompanionTest& t) {
             // Adds until there is a repacking to save, with MemLimit as the bound; if one exists
             // already, nothing is added.
             for (int k = 0; k < DSTRUCT::MemLimit && t.form->Core().Repackings().empty(); ++k)
                 t.AddTimes(1);
             t.form->ShowRepackingWindow()->SaveBeforeAfter();
         }},
        {"история.csv", "history.csv", [](CompanionTest& t) { t.form->ShowHistoryWindow()->SaveCsv(); }},
        {"упражнения.csv", "exercises.csv",
         [](CompanionTest& t) { t.form->ShowExercisesWindow()->SaveScore(); }},
    };
    for (const I18N::TLanguage language : {I18N::TLanguage::Russian, I18N::TLanguage::English}) {
        form->ChooseLanguage(language);
        // The round before ended in the system, and the first case expects the stack.
        ui().rbStack->setChecked(true);
        for (const TCase& c : cases) {
            // The answer is empty, so each save is cancelled once it has offered its path. No last
            // folder is stored, which is why the default folder of the kind is expected
            // throughout.
            offered.clear();
            c.Save(*this);
            const QString name =
                QString::fromUtf8(language == I18N::TLanguage::Russian ? c.Russian : c.English);
            const QString kind = name.endsWith(QLatin1String(".csv")) ? documents : pictures;
            // Joining the list makes a second, unwanted offer show up in the comparison, and an
            // absent one too.
            EXPECT_EQ(offered.join(QLatin1Char('|')).toStdString(), QDir(kind).filePath(name).toStdString());
        }
    }
    form->ChooseLanguage(I18N::TLanguage::Russian);

    // After a save, the folder it went to with the name of what is saved next.
    answer = Path("mine.png");
    ASSERT_EQ(form->SaveChain(), answer);
    offered.clear();
    // The answer is cleared after the real save, so the history's save only offers: its own name,
    // but in the folder of the picture and not in the documents.
    answer.clear();
    form->ShowHistoryWindow()->SaveCsv();
    EXPECT_EQ(offered.join(QLatin1Char('|')).toStdString(),
              QDir(folder.path()).filePath(QString::fromUtf8("история.csv")).toStdString());
    QSettings().clear();
}

// A long case of each method at the window's default size: the texts have the height they need,
// no widget covers another, the window names the method; a screenshot of each is left beside the
// test for a person to look at.
TEST_F(CompanionTest, TheRepackingWindowFitsItsTextsAtEveryMethod)
{
    using enum TCommand;
    form->RunCommand(ShowSystem);
    const TCommand methods[] = {Method0, Method1, Method2, Method3};
    for (int method = 0; method < 4; ++method) {
        SCOPED_TRACE("method " + std::to_string(method + 1));
        form->RunCommand(methods[method]);
        // Each stack is filled until the count of repackings rises, with 40 adds as a bound; the
        // second stack comes round again, when the others already hold elements.
        for (int stack : {0, 1, 2, 3, 1}) {
            SelectActive(stack);
            const int before = form->Core().Model().System->RelocCount;
            for (int k = 0; k < 40 && form->Core().Model().System->RelocCount == before; ++k)
                form->btnStkAddClick();
        }
        TRepackingWindow* window = form->ShowRepackingWindow();
        QApplication::processEvents();
        ASSERT_NE(window->Explain(), nullptr);
        // The commands count the methods from 0, the title from 1.
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("метод %1").arg(method + 1)))
            << window->windowTitle().toStdString();
        // Takes the widgets two levels down, the children of the window's direct children, leaving
        // out hidden ones and separate windows. Deeper parts, such as a table's own header, lie
        // inside their parent and would count as overlaps.
        QList<QWidget*> widgets;
        for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isVisible() && !child->isWindow())
                    widgets << child;
        // Without this a change in the nesting could leave the list nearly empty, and the checks
        // below would pass with nothing to compare.
        ASSERT_GT(widgets.size(), 10);
        for (int i = 0; i < widgets.size(); ++i) {
            // Positions are mapped to the window, because widgets with different parents have
            // coordinates that cannot be compared directly.
            const QRect a(widgets[i]->mapTo(window, QPoint()), widgets[i]->size());
            EXPECT_TRUE(window->rect().contains(a)) << widgets[i]->metaObject()->className();
            // Starting at i + 1 compares each pair once and no widget with itself.
            for (int j = i + 1; j < widgets.size(); ++j) {
                const QRect b(widgets[j]->mapTo(window, QPoint()), widgets[j]->size());
                EXPECT_FALSE(a.intersects(b))
                    << widgets[i]->metaObject()->className() << " and "
                    << widgets[j]->metaObject()->className() << ' ' << a.y() << '+' << a.height() << ' '
                    << b.y() << '+' << b.height() << " window " << window->height();
            }
        }
        for (QLabel* label : {window->lblTitle, window->lblLegend, window->lblRule, window->lblStep})
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        // The step's label keeps the height of the longest frame's text while the animation plays.
        const int stepHeight = window->lblStep->height();
        for (int s = 0; s < window->Explain()->StepCount(); ++s) {
            window->StepForward();
            EXPECT_GE(stepHeight, window->lblStep->heightForWidth(window->lblStep->width()));
        }
        window->grab().save(QStringLiteral("repacking-method-%1.png").arg(method + 1));
    }
}

// A change of language while the animation plays goes on in the other language: the same record,
// the same frame, still playing.
TEST_F(CompanionTest, TheAnimationPlaysOnThroughAChangeOfLanguage)
{
    form->RunCommand(TCommand::ShowSystem);
    // Cells on stack 2 for the repacking to move.
    SelectActive(1);
    AddTimes(2);
    SelectActive(0);
    AddTimes(6);
    TRepackingWindow* window = form->ShowRepackingWindow();
    QApplication::processEvents();
    ASSERT_GT(window->Player().StepCount(), 1);
    // One step is made before playing, so that a frame kept at 1 can be told from an animation
    // that started over at 0.
    window->StepForward();
    window->TogglePlay();
    ASSERT_TRUE(window->Player().Playing());
    const QString russian = window->lblStep->text();
    for (const I18N::TLanguage language : {I18N::TLanguage::English, I18N::TLanguage::Russian}) {
        form->ChooseLanguage(language);
        QApplication::processEvents();
        EXPECT_EQ(window->Explain()->Language(), language);
        EXPECT_EQ(window->Player().Step(), 1);
        EXPECT_TRUE(window->Player().Playing());
        // The step's text must equal the Russian one exactly when Russian is chosen, so English
        // has to change it and the way back has to restore it word for word.
        EXPECT_EQ(window->lblStep->text() == russian, language == I18N::TLanguage::Russian);
    }
}

// Paged to a shorter record, every text is as tall as it needs and no taller, with no band above
// or below it, and the window shrinks to hold them: paged back, it is as it was.
TEST_F(CompanionTest, TheRepackingWindowShrinksToAShorterRecord)
{
    form->RunCommand(TCommand::ShowSystem);
    form->RunCommand(TCommand::Method2);
    // Adds to one stack until a repacking happens, at most 40 times, so each call yields one
    // record for the pages below.
    const auto repackOnto = [this](int stack) {
        SelectActive(stack);
        const int before = form->Core().Model().System->RelocCount;
        for (int k = 0; k < 40 && form->Core().Model().System->RelocCount == before; ++k)
            form->btnStkAddClick();
    };
    repackOnto(0);
    // The combined scheme shares equally, so stacks can grow by different counts, each count
    // named in the second repacking's longer rule.
    for (int stack = 1; stack < DSTRUCT::StackCount - 1; ++stack) {
        // The remainder gives neighbouring stacks different counts: index 1 gets two adds, index 2
        // gets three. The last stack gets none.
        SelectActive(stack);
        AddTimes(stack % 3 + 1);
    }
    repackOnto(0);
    TRepackingWindow* window = form->ShowRepackingWindow();
    QApplication::processEvents();
    // Records count from 0, so this is the second, longer one; its height is the measure for
    // coming back to it.
    ASSERT_EQ(window->Player().Record(), 1);
    const int tall = window->height();
    window->PageTo(0);
    QApplication::processEvents();
    // Measures the text in a new label with the same font and width. The label in the window may
    // carry a height left from the longer record, and asking it could hide just that.
    const auto needed = [](const QLabel* Label) {
        QLabel fresh;
        fresh.setFont(Label->font());
        fresh.setWordWrap(true);
        fresh.setText(Label->text());
        return fresh.heightForWidth(Label->width());
    };
    for (const QLabel* label : {window->lblTitle, window->lblLegend, window->lblRule})
        EXPECT_EQ(label->height(), needed(label)) << label->text().toStdString();
    // No slack is left: the window itself must have shrunk, not only the labels in it.
    EXPECT_EQ(window->height(), window->minimumSizeHint().height());
    window->PageTo(1);
    QApplication::processEvents();
    EXPECT_EQ(window->height(), tall) << "the same record, the same height";
}
