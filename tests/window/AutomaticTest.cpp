/*
 * Drives the automatic mode through the form's own widgets and calls the timer's handler directly,
 * so hundreds of ticks pass without waiting for the clock. The fixture checks the box, places the
 * two bars and fires the ticks; the tests then compare the core's model with what the window
 * shows. Two parameterized suites run the mode over rows of settings: one where additions alone
 * can pass, one where neither bar lets a draw through. The other tests cover the maximum's field,
 * leaving the mode, and the switch between a single structure and the system.
 */
#include "form/Pictures.h"
#include "tests/window/WindowFixture.h"

#include <QLineEdit>

#include "dstruct/MultiStack.h"

using namespace DSTRUCT;

namespace {

class AutomaticTest : public WindowTest {
protected:
    // inOut is the bar for additions and time the one for removals. A lower position lets more
    // draws through: at 1 the draws 2 … 39 pass, 38 of 40, and at 40 none do.
    void StartAuto(int inOut, int time)
    {
        ui().chbAuto->setChecked(true);
        ui().tbInOut->setValue(inOut);
        ui().tbTime->setValue(time);
    }
    // Calls the handler instead of running the event loop, so the number of ticks is exact and the
    // 100 ms interval costs nothing.
    void Ticks1(int n)
    {
        for (int k = 0; k < n; ++k)
            form->Timer1Timer();
    }
    // Sets the text of the inner line edit, not the spin edit's value, so that a text that is no
    // number can be entered as well.
    void TypeMaxCount(const QString& text) { ui().edMaxCol->findChild<QLineEdit*>()->setText(text); }
};

} // namespace

TEST_F(AutomaticTest, CheckingTheBoxStartsTimer1AndEnablesItsControls)
{
    StartAuto(20, 20);
    EXPECT_TRUE(form->Core().Model().AutoOn);
    EXPECT_TRUE(form->Timer1.isActive());
    EXPECT_EQ(form->Timer1.interval(), 100);
    // The casts are needed because a braced list deduces a single element type, and a label and a
    // spin edit are different classes.
    for (QWidget* w : {static_cast<QWidget*>(ui().Label5), static_cast<QWidget*>(ui().edMaxCol),
                       static_cast<QWidget*>(ui().tbInOut), static_cast<QWidget*>(ui().tbTime)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(ui().edStkAdd->isReadOnly());
}

namespace {

// The count that stops the additions is the one of the structure shown, whatever the other holds.
struct Filling {
    const char* name;
    // A pointer to member, since the rows are built before a form exists; the test resolves it
    // against its own ui().
    QRadioButton* Ui::TForm1::*alreadyAtTheLimit; // filled by hand first, or none
    QRadioButton* Ui::TForm1::*shown;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Filling; without it a failing row would be printed as raw bytes.
void PrintTo(const Filling& row, std::ostream* os) { *os << row.name; }

class AddingOnlyFills : public AutomaticTest, public testing::WithParamInterface<Filling> {
protected:
    // Whatever is not the queue yields the stack, so this fits only while one of those two is
    // chosen.
    const DSTRUCT::TLinearState& Shown() const
    {
        return form->Core().Model().StructKind == skQueue ? *form->Core().Model().Queue
                                                          : *form->Core().Model().Stack;
    }
};

} // namespace

TEST_P(AddingOnlyFills, TheStructureShownToTheMaximumCountAndStops)
{
    const Filling& c = GetParam();
    if (c.alreadyAtTheLimit != nullptr) {
        (ui().*c.alreadyAtTheLimit)->setChecked(true);
        // The fill by hand comes before StartAuto, so the ticks begin with the other structure
        // already full.
        AddTimes(12);
    }
    (ui().*c.shown)->setChecked(true);
    // Additions pass in about 380 of the 400 ticks and removals in none, far more than the 12
    // additions needed to reach the maximum.
    StartAuto(1, 40);
    Ticks1(400);
    EXPECT_EQ(ui().edStkLen->text(), "12");
    EXPECT_EQ(Shown().DataCount, 12);
    if (c.alreadyAtTheLimit != nullptr) {
        (ui().*c.alreadyAtTheLimit)->setChecked(true);
        EXPECT_EQ(ui().edStkLen->text(), "12") << "the other structure was left alone";
    }
    // The model keeps these counts beside the structures' own, and the pairs must agree for the
    // structure not shown too.
    EXPECT_EQ(form->Core().Model().StkCount, form->Core().Model().Stack->DataCount);
    EXPECT_EQ(form->Core().Model().QueCount, form->Core().Model().Queue->DataCount);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AddingOnlyFills,
    testing::Values(Filling{"TheStack", nullptr, &Ui::TForm1::rbStack},
                    Filling{"TheQueueWhileTheStackIsAtTheLimit", &Ui::TForm1::rbStack, &Ui::TForm1::rbQueue},
                    Filling{"TheStackWhileTheQueueIsAtTheLimit", &Ui::TForm1::rbQueue, &Ui::TForm1::rbStack}),
    [](const testing::TestParamInfo<Filling>& info) { return std::string(info.param.name); });

namespace {

// A draw is 0 … 39 and must lie above the bar's position: a bar at 39 lets no draw through, just
// as one at 40 does. Among 400 ticks a draw of 39 comes about ten times, whatever the seed.
struct QuietBars {
    const char* name;
    int inOut;
    int time;
};

void PrintTo(const QuietBars& row, std::ostream* os) { *os << row.name; }

class BarsAtTheRightEnd : public AutomaticTest, public testing::WithParamInterface<QuietBars> {};

} // namespace

TEST_P(BarsAtTheRightEnd, ChangeNothing)
{
    const QuietBars& c = GetParam();
    StartAuto(c.inOut, c.time);
    // One element gives a removal something to take, so that an unwanted one would show as well as
    // an unwanted addition.
    form->btnStkAddClick();
    const QImage chain = ui().imgStk->Image().Bitmap();
    Ticks1(400);
    EXPECT_EQ(form->Core().Model().StkCount, 1);
    EXPECT_EQ(ui().edStkLen->text(), "1");
    EXPECT_EQ(ui().imgStk->Image().Bitmap(), chain);
}

INSTANTIATE_TEST_SUITE_P(Rows, BarsAtTheRightEnd,
                         testing::Values(QuietBars{"BothAt40", 40, 40}, QuietBars{"AdditionsAt39", 39, 40},
                                         QuietBars{"RemovalsAt39", 40, 39}, QuietBars{"BothAt39", 39, 39}),
                         [](const testing::TestParamInfo<QuietBars>& info) {
                             // The name becomes part of the test's name, so it may hold only ASCII
                             // letters, digits and underscores and must differ between rows.
                             return std::string(info.param.name);
                         });

// The spin edit's own line edit reaches the core as the user types; what a text means is the
// core's rule.
TEST_F(AutomaticTest, TypingInTheMaximumsFieldSetsTheMaximum)
{
    TypeMaxCount("5");
    EXPECT_EQ(form->Core().Model().AutoMaxCount, 5);
    TypeMaxCount("x");
    // A text that is no number gives 1; the earlier 5 is not kept.
    EXPECT_EQ(form->Core().Model().AutoMaxCount, 1);
}

TEST_F(AutomaticTest, TurningTheModeOffChecksRandomAndRollsANewValue)
{
    TypeValue("77");
    StartAuto(20, 20);
    // Random is cleared while the mode runs, so finding it checked afterwards can only come from
    // leaving the mode.
    ui().chbStkRand->setChecked(false);
    ui().edStkAdd->setText("77");
    ui().chbAuto->setChecked(false);
    EXPECT_FALSE(form->Timer1.isActive());
    EXPECT_FALSE(ui().tbInOut->isEnabled());
    EXPECT_TRUE(ui().chbStkRand->isChecked());
    EXPECT_TRUE(ui().edStkAdd->isReadOnly());
    // A roll may happen to be 77 again, so the test asks only that field and model agree and the
    // value is below 100.
    EXPECT_EQ(ui().edStkAdd->text(), QString::number(form->Core().Model().AddValue));
    EXPECT_LT(form->Core().Model().AddValue, 100);
}

TEST_F(AutomaticTest, SwitchingToTheSystemTurnsTheStackModeOff)
{
    StartAuto(20, 20);
    ui().rbNStacks->setChecked(true);
    EXPECT_FALSE(form->Core().Model().AutoOn);
    EXPECT_FALSE(ui().chbAuto->isChecked());
    EXPECT_FALSE(ui().chbAuto->isEnabled());
    EXPECT_FALSE(form->Timer1.isActive());
    EXPECT_FALSE(ui().edMaxCol->isEnabled());

    // Coming back makes the box available again but does not resume the mode.
    ui().rbStack->setChecked(true);
    EXPECT_TRUE(ui().chbAuto->isEnabled());
    EXPECT_FALSE(ui().chbAuto->isChecked());
    EXPECT_FALSE(ui().Label5->isEnabled());
}

TEST_F(AutomaticTest, SwitchingAwayFromTheSystemStopsItsDynamics)
{
    ui().rbNStacks->setChecked(true);
    ui().chbAuto2->setChecked(true);
    EXPECT_TRUE(form->Timer2.isActive());
    EXPECT_EQ(form->Timer2.interval(), 50);
    ui().rbQueue->setChecked(true);
    EXPECT_FALSE(ui().chbAuto2->isChecked());
    EXPECT_FALSE(form->Timer2.isActive());
}
