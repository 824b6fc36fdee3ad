/*
 * Checks what the user sees after operations: pixels of the memory map, the drawing of the chain,
 * the state of the take and add controls, and the value offered for adding. The tests change the
 * structure through the form's widgets and handlers, then compare the pictures and fields with
 * expected colours, with earlier copies or with the model. Two parameterised suites keep their
 * preparations as methods of the fixture, and each row points to the ones it runs before the
 * shared checks.
 */
#include "tests/window/WindowFixture.h"

using namespace DSTRUCT;
using namespace VCL;

namespace {

class ShownStateTest : public WindowTest {
protected:
    // On the 360-pixel map of the start, ten equal 5-cell regions are 32 pixels wide from x = 1;
    // the frame's left edge is 2 pixels wide and 3 elements fill a region up to x + 15.
    static constexpr int MapWidth = 360;
    // A point on the left edge of a region's frame. For stack 4 it is x = 130, the second pixel of
    // a region that starts at 129.
    QRgb RegionFrame(int i) const { return MapPixel(2 + 32 * i, 10); }
    // A point inside the region, past the frame and within what three elements fill: for stack 4
    // it is x = 137, with the fill reaching 144.
    QRgb RegionInside(int i) const { return MapPixel(9 + 32 * i, 14); }

    // Adds the values in the order given, so the last one ends on top of a stack. The handler is
    // called directly, without a mouse click.
    void AddTyped(std::initializer_list<int> values)
    {
        for (int v : values) {
            TypeValue(QString::number(v));
            form->btnStkAddClick();
        }
    }
    // Returned by value, so a picture taken earlier can be compared after the chain has been drawn
    // again.
    QImage Chain() const { return form->ui->imgStk->Image().Bitmap(); }
};

} // namespace

TEST_F(ShownStateTest, MapFramesTheActiveStackAndFillsWhatEachStackHolds)
{
    ui().rbNStacks->setChecked(true);
    // The points above are worked out for this width only; on another map they would hit other
    // regions.
    ASSERT_EQ(ui().imgNStks->Image().Width(), MapWidth);
    SelectActive(4);
    AddTimes(3);
    EXPECT_EQ(RegionFrame(4), Rgb(clActiveLime));
    EXPECT_EQ(RegionFrame(0), Rgb(clFrameBlue));
    EXPECT_EQ(RegionInside(4), Rgb(clCellGreen));
    EXPECT_EQ(RegionInside(0), Rgb(clPaleMint));

    SelectActive(9);
    EXPECT_EQ(RegionFrame(9), Rgb(clActiveLime));
    EXPECT_EQ(RegionFrame(4), Rgb(clFrameBlue));
    EXPECT_EQ(RegionInside(4), Rgb(clCellGreen)) << "the fill stays with its stack";

    SelectActive(4);
    TakeTimes(3);
    EXPECT_EQ(RegionInside(4), Rgb(clPaleMint));
}

// The system's chain must look exactly as the stack's chain does for the same values.
TEST_F(ShownStateTest, ChainShowsTheActiveStackAlsoAfterARepackingMovedIt)
{
    ui().rbNStacks->setChecked(true);
    SelectActive(4);
    AddTyped({40, 41, 42});
    SelectActive(0);
    // A region holds five cells, so the sixth push overflows the first stack and forces the one
    // repacking checked next.
    AddTyped({1, 1, 1, 1, 1, 1});
    ASSERT_EQ(ui().edReloc->text(), "1");
    SelectActive(4);
    ASSERT_NE(RegionFrame(4), Rgb(clActiveLime)) << "the repacking moved the fifth stack's region";
    const QImage system = Chain();

    ui().rbStack->setChecked(true);
    AddTyped({40, 41, 42});
    EXPECT_EQ(Chain(), system);
}

namespace {

// Each row leaves an empty structure in use with the take side open.
class TakeFromEmpty;
// Holds a pointer to a method of the fixture, which is why the class is declared ahead of it and
// defined after.
struct EmptyTake {
    const char* name;
    void (TakeFromEmpty::*prepare)();
};

void PrintTo(const EmptyTake& row, std::ostream* os) { *os << row.name; }

// The preparations are public because the list of rows takes their addresses from outside the
// class.
class TakeFromEmpty : public WindowTest, public testing::WithParamInterface<EmptyTake> {
public:
    void TheStackAfterItsLastElement()
    {
        AddTimes(1);
        TakeTimes(1);
    }
    void TheQueueAfterItsLastElement()
    {
        ui().rbQueue->setChecked(true);
        AddTimes(1);
        TakeTimes(1);
    }
    void AStackOfTheSystemAfterItsLastElement()
    {
        ui().rbNStacks->setChecked(true);
        // Leaves two elements in the first stack, so that the system as a whole is not empty and
        // only the active stack is.
        AddTimes(2);
        SelectActive(3);
        AddTimes(1);
        TakeTimes(1);
    }
    // A new system keeps showing the old memory use until an operation succeeds.
    void AStackOfANewSystemThatStillShowsTheOldMemoryUse()
    {
        ui().rbNStacks->setChecked(true);
        SelectActive(3);
        AddTimes(3);
        // Choosing the other repacking starts a new, empty system, while the memory field keeps
        // the text of the three elements added before.
        ui().rbReloc1->setChecked(true);
    }
};

} // namespace

TEST_P(TakeFromEmpty, LocksTheTakeSideChangesNothingElseAndAnAddReopensIt)
{
    (this->*GetParam().prepare)();
    EXPECT_TRUE(ui().btnStkRead->isEnabled()) << "a side is locked only by a failed attempt";
    // Taken before the failed attempt, so the checks after it can show that memory, value, chain
    // and map stayed as they were.
    const QString memory = ui().edMem->text();
    const QString toAdd = ui().edStkAdd->text();
    const QImage chain = ui().imgStk->Image().Bitmap();
    const QImage map = ui().imgNStks->Image().Bitmap();

    form->btnStkReadClick();
    EXPECT_EQ(ui().edStkRead->text(), "Struct is empty");
    EXPECT_FALSE(ui().btnStkRead->isEnabled());
    EXPECT_FALSE(ui().edStkRead->isEnabled());
    EXPECT_EQ(ui().edStkLen->text(), "0");
    EXPECT_EQ(ui().edMem->text(), memory);
    EXPECT_EQ(ui().imgStk->Image().Bitmap(), chain);
    EXPECT_EQ(ui().imgNStks->Image().Bitmap(), map);
    EXPECT_TRUE(ui().btnStkAdd->isEnabled());
    EXPECT_EQ(ui().edStkAdd->text(), toAdd);

    // One successful add unlocks the take side, clears its message and brings the length from 0 to
    // 1.
    form->btnStkAddClick();
    EXPECT_TRUE(ui().btnStkRead->isEnabled());
    EXPECT_EQ(ui().edStkRead->text(), "");
    EXPECT_EQ(ui().edStkLen->text(), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TakeFromEmpty,
    testing::Values(EmptyTake{"TheStack", &TakeFromEmpty::TheStackAfterItsLastElement},
                    EmptyTake{"TheQueue", &TakeFromEmpty::TheQueueAfterItsLastElement},
                    EmptyTake{"AStackOfTheSystem", &TakeFromEmpty::AStackOfTheSystemAfterItsLastElement},
                    EmptyTake{"AStackOfANewSystem",
                              &TakeFromEmpty::AStackOfANewSystemThatStillShowsTheOldMemoryUse}),
    [](const testing::TestParamInfo<EmptyTake>& info) { return std::string(info.param.name); });

namespace {

// Each row leaves 777 in the edit, a value no roll can give, and then does what must roll.
class NewRoll;
// The first method leaves 777 in the edit, the second does the one thing that has to replace it.
struct Roll {
    const char* name;
    void (NewRoll::*prepare)();
    void (NewRoll::*act)();
};

void PrintTo(const Roll& row, std::ostream* os) { *os << row.name; }

class NewRoll : public WindowTest, public testing::WithParamInterface<Roll> {
public:
    void TypeOutsideTheRolls() { TypeValue("777"); }
    // At start the box is checked, yet the edit is writable.
    void TypeAtStart() { ui().edStkAdd->setText("777"); }
    // The box is checked first, because checking it rolls a value and would overwrite a 777
    // written earlier.
    void WriteWhileAutomatic()
    {
        ui().chbAuto->setChecked(true);
        ui().edStkAdd->setText("777");
    }
    void CheckTheRandomBox() { ui().chbStkRand->setChecked(true); }
    void TurnAutomaticOn() { ui().chbAuto->setChecked(true); }
    void TurnAutomaticOff() { ui().chbAuto->setChecked(false); }
};

} // namespace

TEST_P(NewRoll, ReplacesTheValueToAdd)
{
    (this->*GetParam().prepare)();
    // Makes sure the model has taken 777, so that a value in range afterwards can only come from
    // the act.
    ASSERT_EQ(form->Core().Model().AddValue, 777);
    (this->*GetParam().act)();
    // toInt() gives 0 for text that is no number, and 0 is within the range below, so the flag is
    // checked first.
    bool number = false;
    const int shown = ui().edStkAdd->text().toInt(&number);
    ASSERT_TRUE(number) << ui().edStkAdd->text().toStdString();
    EXPECT_GE(shown, 0);
    EXPECT_LT(shown, 100);
    EXPECT_EQ(form->Core().Model().AddValue, shown);
    // Whichever act was run, the edit ends up under the random box: checked and closed to typing.
    EXPECT_TRUE(ui().chbStkRand->isChecked());
    EXPECT_TRUE(ui().edStkAdd->isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NewRoll,
    testing::Values(Roll{"CheckingTheRandomBox", &NewRoll::TypeOutsideTheRolls, &NewRoll::CheckTheRandomBox},
                    Roll{"TurningTheAutomaticModeOn", &NewRoll::TypeAtStart, &NewRoll::TurnAutomaticOn},
                    Roll{"TurningTheAutomaticModeOff", &NewRoll::WriteWhileAutomatic,
                         &NewRoll::TurnAutomaticOff}),
    [](const testing::TestParamInfo<Roll>& info) { return std::string(info.param.name); });
