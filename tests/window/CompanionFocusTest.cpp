#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QBrush>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <set>
#include <vector>

#include "DSinterface/HistoryWindow.h"
#include "DSinterface/RepackingWindow.h"
#include "tests/window/WindowFixture.h"

using FORM::TCommand;

namespace {

// The companion windows with the keyboard alone: a history with steps undone and a failure in
// it, and enough repackings that the explanation can page both ways.
class CompanionFocusTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The stack emptied by a take refuses the next: a failed line.
        form->btnStkAddClick();
        form->btnStkReadClick();
        form->btnStkReadClick();
        form->RunCommand(TCommand::ShowSystem);
        for (int stack = 0; stack < DSTRUCT::StackCount && form->Core().Repackings().size() < 3; ++stack) {
            SelectActive(stack + 1);
            AddTimes(12);
        }
        ASSERT_GE(form->Core().Repackings().size(), 3u);
    }

    // The widgets the Tab key stops at, once round from where the window put the focus.
    static std::vector<QWidget*> TabStops(QWidget* Window)
    {
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([Window] { return QApplication::activeWindow() == Window; }, 2000));
        std::vector<QWidget*> stops;
        QWidget* first = QApplication::focusWidget();
        if (first == nullptr || first->window() != Window)
            return stops;
        for (QWidget* at = first; stops.size() < 100;) {
            stops.push_back(at);
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            if (at == nullptr || at == first)
                break;
        }
        return stops;
    }

    // The controls of Window a keyboard user should reach: every button and slider the user can
    // see and use, and the lists that take the focus (the explanation's table is read, not used:
    // it takes none). A scroll bar is its view's.
    static std::set<QWidget*> Controls(QWidget* Window)
    {
        std::set<QWidget*> controls;
        for (QWidget* w : Window->findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QAbstractButton*>(w) != nullptr ||
                (qobject_cast<QAbstractSlider*>(w) != nullptr && !qobject_cast<QScrollBar*>(w)) ||
                (qobject_cast<QAbstractItemView*>(w) != nullptr && w->focusPolicy() != Qt::NoFocus);
            if (control && w->isVisible() && w->isEnabled())
                controls.insert(w);
        }
        return controls;
    }

    // Every stop is a visible, enabled widget of the window that takes the focus by Tab, every
    // control is a stop, and each stop looks otherwise with the focus than without.
    static void ExpectEveryStopShowsItsFocus(QWidget* Window)
    {
        const std::vector<QWidget*> stops = TabStops(Window);
        ASSERT_FALSE(stops.empty()) << "no focus in " << Window->objectName().toStdString();
        for (QWidget* stop : stops) {
            const std::string name = stop->metaObject()->className() +
                                     (" " + stop->objectName().toStdString()) + " " +
                                     stop->accessibleName().toStdString();
            EXPECT_EQ(stop->window(), Window) << name;
            EXPECT_TRUE(stop->isVisible()) << name;
            EXPECT_TRUE(stop->isEnabled()) << name;
            EXPECT_EQ(stop->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << name;
            stop->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(stop->hasFocus()) << name;
            const QImage focused = stop->grab().toImage();
            stop->clearFocus();
            QApplication::processEvents();
            const QImage unfocused = stop->grab().toImage();
            EXPECT_NE(focused, unfocused) << name << " shows no focus";
        }
        const std::set<QWidget*> reached(stops.begin(), stops.end());
        EXPECT_EQ(reached.size(), stops.size()) << "a control reached twice";
        for (QWidget* control : Controls(Window))
            EXPECT_TRUE(reached.count(control))
                << control->metaObject()->className() << " " << control->accessibleName().toStdString()
                << " is out of the tab chain";
    }
};

// WCAG's contrast ratio of two colours: their relative luminances, lighter over darker, each
// plus 0.05.
double ContrastRatio(const QColor& A, const QColor& B)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double a = luminance(A);
    const double b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

TEST(ContrastRatio, MatchesWcagsExamples)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
}

TEST_F(CompanionFocusTest, TabVisitsEveryControlOfTheHistoryAndEachShowsItsFocus)
{
    form->Core().Undo();
    THistoryWindow* window = form->ShowHistoryWindow();
    ASSERT_TRUE(window->btnRedo->isEnabled());
    ExpectEveryStopShowsItsFocus(window);
}

TEST_F(CompanionFocusTest, TabVisitsEveryControlOfTheExplanationAndEachShowsItsFocus)
{
    TRepackingWindow* window = form->ShowRepackingWindow();
    window->PageEarlier();
    window->StepForward();
    ASSERT_TRUE(window->btnEarlier->isEnabled() && window->btnLater->isEnabled() &&
                window->btnBack->isEnabled());
    ExpectEveryStopShowsItsFocus(window);
}

// The focus mark is on the line where the history stands, so that Enter there stays where it is.
TEST_F(CompanionFocusTest, TheHistorysFocusIsOnTheCurrentLine)
{
    THistoryWindow* window = form->ShowHistoryWindow();
    window->List->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->List->currentIndex().row(), form->Core().History().Position());
    form->RunCommand(TCommand::Undo);
    form->RunCommand(TCommand::Undo);
    EXPECT_EQ(window->List->currentIndex().row(), form->Core().History().Position());
    // The arrows move the mark alone, and the history's next change takes it along.
    QTest::keyClick(window->List, Qt::Key_Up);
    EXPECT_EQ(window->List->currentIndex().row(), form->Core().History().Position() - 1);
    form->RunCommand(TCommand::Redo);
    EXPECT_EQ(window->List->currentIndex().row(), form->Core().History().Position());
}

// Qt tells a screen reader that a list's new current line has the focus even in a closed window:
// the closed history keeps no current line, through a change of language and the operations after
// it, and has it back on the line where the history stands when it opens again.
TEST_F(CompanionFocusTest, TheClosedHistoryHasNoCurrentLine)
{
    THistoryWindow* window = form->ShowHistoryWindow();
    window->close();
    form->RunCommand(TCommand::LanguageEnglish);
    EXPECT_FALSE(window->List->currentIndex().isValid()) << "after the change of language";
    form->RunCommand(TCommand::ShowSystem);
    form->btnStkAddClick();
    EXPECT_FALSE(window->List->currentIndex().isValid()) << "after operations";
    form->ShowHistoryWindow();
    EXPECT_EQ(window->List->currentIndex().row(), form->Core().History().Position());
    form->RunCommand(TCommand::LanguageRussian);
}

// Every kind of line reads at WCAG AA's 4.5:1 against the list behind it, in the colours the
// list draws it in.
TEST_F(CompanionFocusTest, TheHistorysLinesReadAtAaContrast)
{
    form->Core().Undo();
    form->Core().Undo();
    THistoryWindow* window = form->ShowHistoryWindow();
    const FORM::THistory& history = form->Core().History();
    const QPalette palette = window->List->viewport()->palette();
    auto colourOf = [&](int Row, int Role, QPalette::ColorRole Otherwise) {
        const QVariant brush = window->Model->data(window->Model->index(Row), Role);
        return brush.isValid() ? brush.value<QBrush>().color() : palette.color(QPalette::Active, Otherwise);
    };
    struct TLine {
        const char* What;
        int Row;
    };
    const std::vector<TLine> lines = {
        {"the start", 0},
        {"a failure", 3},
        {"the current line", history.Position()},
        {"a line undone", history.Position() + 1},
    };
    ASSERT_TRUE(history.Entry(2).Failed);
    for (const TLine& line : lines) {
        const QColor text = colourOf(line.Row, Qt::ForegroundRole, QPalette::Text);
        const QColor back = colourOf(line.Row, Qt::BackgroundRole, QPalette::Base);
        EXPECT_GE(ContrastRatio(text, back), 4.5)
            << line.What << ": " << text.name().toStdString() << " on " << back.name().toStdString();
    }
}

// A screen reader reads a line without its mark, and is told which is current and which undone.
TEST_F(CompanionFocusTest, TheHistorysLinesTellAScreenReaderTheirState)
{
    form->Core().Undo();
    THistoryWindow* window = form->ShowHistoryWindow();
    const int current = form->Core().History().Position();
    auto read = [&](int Row, int Role) {
        return window->Model->data(window->Model->index(Row), Role).toString();
    };
    EXPECT_EQ(read(current, Qt::AccessibleTextRole), window->Model->RowText(current));
    EXPECT_EQ(read(current, Qt::AccessibleDescriptionRole), QString::fromUtf8("текущее состояние"));
    EXPECT_EQ(read(current + 1, Qt::AccessibleDescriptionRole), QString::fromUtf8("отменено"));
    EXPECT_EQ(read(current - 1, Qt::AccessibleDescriptionRole), QString());
    EXPECT_EQ(window->List->accessibleName(), QString::fromUtf8("История"));
}

// The arrows step the animation wherever the focus is, but on the speed's slider they set the speed.
TEST_F(CompanionFocusTest, TheSpeedsSliderKeepsItsArrows)
{
    TRepackingWindow* window = form->ShowRepackingWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000));
    window->tbSpeed->setFocus(Qt::TabFocusReason);
    const int speed = window->tbSpeed->value();
    QTest::keyClick(window->tbSpeed, Qt::Key_Left);
    EXPECT_EQ(window->tbSpeed->value(), speed - 1);
    EXPECT_EQ(window->Player().Step(), 0);
    QTest::keyClick(window->tbSpeed, Qt::Key_Right);
    EXPECT_EQ(window->tbSpeed->value(), speed);
    window->btnPlay->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->btnPlay, Qt::Key_Right);
    EXPECT_EQ(window->Player().Step(), 1);
    EXPECT_EQ(window->tbSpeed->value(), speed);
}
