#include "form/Pictures.h"
#include "tests/window/WindowFixture.h"

#include <QLineEdit>
#include <random>

#include "dstruct/MultiStack.h"

using namespace DSTRUCT;

namespace {

class AutomaticTest : public WindowTest {
protected:
    void StartAuto(int inOut, int time)
    {
        ui().chbAuto->setChecked(true);
        ui().tbInOut->setValue(inOut);
        ui().tbTime->setValue(time);
    }
    void Ticks1(int n)
    {
        for (int k = 0; k < n; ++k)
            form->Timer1Timer();
    }
    void TypeMaxCount(const QString& text) { ui().edMaxCol->findChild<QLineEdit*>()->setText(text); }
    int SystemTotal() const
    {
        int total = 0;
        for (int count : form->Core().Model().NStkCount)
            total += count;
        return total;
    }
};

} // namespace

TEST_F(AutomaticTest, CheckingTheBoxStartsTimer1AndEnablesItsControls)
{
    StartAuto(20, 20);
    EXPECT_TRUE(form->Core().Model().AutoOn);
    EXPECT_TRUE(form->Timer1.isActive());
    EXPECT_EQ(form->Timer1.interval(), 100);
    for (QWidget* w : {static_cast<QWidget*>(ui().Label5), static_cast<QWidget*>(ui().edMaxCol),
                       static_cast<QWidget*>(ui().tbInOut), static_cast<QWidget*>(ui().tbTime)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(ui().edStkAdd->isReadOnly());
}

namespace {

// The count that stops the additions is the one of the structure shown, whatever the other holds.
struct Filling {
    const char* name;
    QRadioButton* Ui::TForm1::*alreadyAtTheLimit; // filled by hand first, or none
    QRadioButton* Ui::TForm1::*shown;
};

void PrintTo(const Filling& row, std::ostream* os) { *os << row.name; }

class AddingOnlyFills : public AutomaticTest, public testing::WithParamInterface<Filling> {
protected:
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
        AddTimes(12);
    }
    (ui().*c.shown)->setChecked(true);
    StartAuto(1, 40);
    Ticks1(400);
    EXPECT_EQ(ui().edStkLen->text(), "12");
    EXPECT_EQ(Shown().DataCount, 12);
    if (c.alreadyAtTheLimit != nullptr) {
        (ui().*c.alreadyAtTheLimit)->setChecked(true);
        EXPECT_EQ(ui().edStkLen->text(), "12") << "the other structure was left alone";
    }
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
                             return std::string(info.param.name);
                         });

TEST_F(AutomaticTest, LoweringTheMaximumBelowTheCountMakesTheTicksOnlyTake)
{
    StartAuto(1, 40);
    Ticks1(400);
    ASSERT_EQ(form->Core().Model().StkCount, 12);
    TypeMaxCount("5");
    ASSERT_EQ(form->Core().Model().AutoMaxCount, 5);
    ui().tbTime->setValue(1);
    int previous = form->Core().Model().StkCount;
    while (form->Core().Model().StkCount >= 5) {
        Ticks1(1);
        ASSERT_LE(form->Core().Model().StkCount, previous) << "no addition while the count is at the limit";
        previous = form->Core().Model().StkCount;
    }
    EXPECT_EQ(form->Core().Model().StkCount, 4);
}

TEST_F(AutomaticTest, MaximumAboveTheCapacityReachesFullAndLocksTheAddSideUntilATake)
{
    StartAuto(1, 40);
    TypeMaxCount("30");
    ASSERT_EQ(form->Core().Model().AutoMaxCount, 30);
    Ticks1(400);
    EXPECT_EQ(form->Core().Model().StkCount, 25);
    EXPECT_EQ(ui().edStkAdd->text(), "Struct is full");
    EXPECT_FALSE(ui().btnStkAdd->isEnabled());

    ui().tbTime->setValue(1);
    while (form->Core().Model().StkCount == 25)
        Ticks1(1);
    EXPECT_TRUE(ui().btnStkAdd->isEnabled());
}

TEST_F(AutomaticTest, TextThatIsNotANumberMakesTheMaximumOne)
{
    TypeMaxCount("x");
    EXPECT_EQ(form->Core().Model().AutoMaxCount, 1);
}

TEST_F(AutomaticTest, TurningTheModeOffChecksRandomAndRollsANewValue)
{
    TypeValue("77");
    StartAuto(20, 20);
    ui().chbStkRand->setChecked(false);
    ui().edStkAdd->setText("77");
    ui().chbAuto->setChecked(false);
    EXPECT_FALSE(form->Timer1.isActive());
    EXPECT_FALSE(ui().tbInOut->isEnabled());
    EXPECT_TRUE(ui().chbStkRand->isChecked());
    EXPECT_TRUE(ui().edStkAdd->isReadOnly());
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

TEST_F(AutomaticTest, SystemDynamicsNeverPicksTheTenthStackAndOnlyTakesWhenMemoryIsFull)
{
    ui().rbNStacks->setChecked(true);
    for (int k = 0; k < 3000; ++k) {
        const bool full = ui().prbarMem->value() == 100;
        const int before = SystemTotal();
        form->Timer2Timer();
        ASSERT_NE(form->Core().Model().ActiveStack, 9);
        ASSERT_EQ(form->Core().Model().ActiveStack, ui().tbActive->value());
        if (full) {
            ASSERT_LE(SystemTotal(), before) << "tick " << k;
        }
        ASSERT_TRUE(ui().btnStkAdd->isEnabled()) << "no add is tried without a free cell";
    }
    EXPECT_GT(form->Core().Model().System->RelocCount, 0);
}

TEST_F(AutomaticTest, UserChosenTenthStackStaysOnQuietTicks)
{
    ui().rbNStacks->setChecked(true);
    SelectActive(9);
    bool stayed = false;
    for (int k = 0; k < 50 && form->Core().Model().ActiveStack == 9; ++k) {
        form->Timer2Timer();
        stayed = stayed || form->Core().Model().ActiveStack == 9;
    }
    EXPECT_TRUE(stayed);
}

// Every handler that the user or a timer can reach, in random order; the window's counters
// must keep telling the truth about the structures.
TEST_F(AutomaticTest, SoakOfBothTimersWithRandomSwitches)
{
    std::mt19937 chooser(7);
    QRadioButton* const methods[] = {ui().rbReloc0, ui().rbReloc1, ui().rbReloc2, ui().rbReloc3};
    constexpr int Ticks = 100000;
    for (int round = 0; round < 2 * Ticks; ++round) {
        const unsigned pick = chooser() % 1000;
        if (pick == 0)
            ui().rbStack->setChecked(true);
        else if (pick == 1)
            ui().rbQueue->setChecked(true);
        else if (pick == 2)
            ui().rbNStacks->setChecked(true);
        else if (pick == 3 && form->Core().Model().StructKind == skNStacks)
            methods[chooser() % 4]->setChecked(true);
        else if (pick == 4 && form->Core().Model().StructKind == skNStacks)
            SelectActive(static_cast<int>(chooser() % 10));
        else if (pick == 5 && form->Core().Model().StructKind != skNStacks)
            ui().chbAuto->setChecked(!ui().chbAuto->isChecked());
        else if (pick < 20 && form->Core().Model().StructKind != skNStacks) {
            ui().tbInOut->setValue(1 + static_cast<int>(chooser() % 40));
            ui().tbTime->setValue(1 + static_cast<int>(chooser() % 40));
        }

        if (form->Core().Model().StructKind == skNStacks)
            form->Timer2Timer();
        else
            form->Timer1Timer();
    }
    EXPECT_EQ(form->Core().Model().StkCount, form->Core().Model().Stack->DataCount);
    EXPECT_EQ(form->Core().Model().QueCount, form->Core().Model().Queue->DataCount);
    const auto system = FORM::SystemOf(*form->Core().Model().System);
    for (int i = 0; i < StackCount; ++i)
        EXPECT_EQ(form->Core().Model().NStkCount[i], system->Stacks[i]->DataCount) << "stack " << i;
}
