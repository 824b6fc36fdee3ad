/*
 * Drives the window through adds and takes on its stack and checks that the controls agree with
 * the model behind them. The tests call the click handlers, then read both the edits and the
 * model, so a value shown but not stored is noticed. The take side starts locked because the stack
 * is empty, and the add side locks after a refused add; a successful operation on the opposite
 * side reopens it.
 */
#include "tests/window/WindowFixture.h"

using namespace DSTRUCT;

TEST_F(WindowTest, StartsWithOpenAddSideAndEmptyLockedTakeSide)
{
    EXPECT_TRUE(ui().btnStkAdd->isEnabled());
    EXPECT_EQ(ui().edStkAdd->text(), "5");
    EXPECT_FALSE(ui().edStkAdd->isReadOnly());
    EXPECT_FALSE(ui().btnStkRead->isEnabled());
    EXPECT_FALSE(ui().edStkRead->isEnabled());
    EXPECT_EQ(ui().edStkRead->text(), "Struct is empty");
    EXPECT_EQ(ui().edStkLen->text(), "0");
    EXPECT_EQ(form->Core().Model().AutoMaxCount, 12);
    EXPECT_EQ(ui().edMaxCol->Value(), 12);
    // Both points show the bare background, so no box is drawn there while the stack is empty.
    EXPECT_EQ(ChainPixel(0, 0), Rgb(VCL::clPaleMint));
    EXPECT_EQ(ChainPixel(300, 60), Rgb(VCL::clPaleMint));
}

TEST_F(WindowTest, RandomAddPutsAValueBelowHundredAndOpensTheTakeSide)
{
    form->btnStkAddClick();
    ASSERT_EQ(form->Core().Model().Stack->DataCount, 1);
    // Cells fills from index 0, so the first value added is here, and the top of a stack of 25 is
    // Cells[24].
    const int value = form->Core().Model().Stack->Cells[0];
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 100);
    EXPECT_EQ(ui().edStkAdd->text(), QString::number(value));
    EXPECT_TRUE(ui().btnStkRead->isEnabled());
    EXPECT_EQ(ui().edStkRead->text(), "");
    EXPECT_EQ(ui().edStkLen->text(), "1");
    EXPECT_EQ(ChainPixel(30, 20), Rgb(VCL::clTopCoral)) << "the top box is filled";
}

TEST_F(WindowTest, BadTypedTextPutsBackTheLastValidNumber)
{
    TypeValue("17");
    // 99999999999 is all digits but lies beyond the 2147483647 of a 32-bit int, so it is refused
    // like the texts that are no number.
    for (const char* bad : {"abc", "", "-", "4x", "99999999999", "+"}) {
        ui().edStkAdd->setText(bad);
        EXPECT_EQ(ui().edStkAdd->text(), "17") << "after typing '" << bad << "'";
        EXPECT_EQ(form->Core().Model().AddValue, 17);
    }
    // Adding without typing again shows that the restored 17 is also the value stored, not just
    // the text shown.
    form->btnStkAddClick();
    EXPECT_EQ(form->Core().Model().Stack->Cells[0], 17);
}

namespace {

// What the add side shows when a take reopens it depends on where its values come from.
struct ValueSource {
    const char* name;
    const char* typed; // none: random values
    bool readOnly;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of ValueSource;
// without it a failure would print the row's raw bytes.
void PrintTo(const ValueSource& row, std::ostream* os) { *os << row.name; }

class FullStack : public WindowTest, public testing::WithParamInterface<ValueSource> {};

} // namespace

TEST_P(FullStack, LocksTheAddSideUntilATake)
{
    const ValueSource& c = GetParam();
    if (c.typed != nullptr)
        TypeValue(c.typed);
    // The 25th add fills the stack but still succeeds; the lock comes with the 26th, made below.
    AddTimes(25);
    EXPECT_TRUE(ui().btnStkAdd->isEnabled()) << "a side is locked only by a failed attempt";
    // Kept from before the refused add, to show afterwards that it left the picture alone.
    const QImage before = ui().imgStk->Image().Bitmap();

    form->btnStkAddClick();
    EXPECT_EQ(ui().edStkAdd->text(), "Struct is full");
    EXPECT_FALSE(ui().btnStkAdd->isEnabled());
    EXPECT_FALSE(ui().edStkAdd->isEnabled());
    EXPECT_FALSE(ui().chbStkRand->isEnabled());
    EXPECT_TRUE(form->Core().Model().AddLocked);
    EXPECT_EQ(ui().edStkLen->text(), "25");
    EXPECT_EQ(ui().imgStk->Image().Bitmap(), before);

    const int top = form->Core().Model().Stack->Cells[24];
    form->btnStkReadClick();
    EXPECT_EQ(ui().edStkRead->text(), QString::number(top));
    EXPECT_TRUE(ui().btnStkAdd->isEnabled());
    EXPECT_EQ(ui().edStkAdd->isReadOnly(), c.readOnly);
    EXPECT_EQ(ui().edStkAdd->text(), QString::number(form->Core().Model().AddValue));
    if (c.typed != nullptr)
        EXPECT_EQ(ui().edStkAdd->text(), c.typed) << "the value that failed";
    else
        EXPECT_TRUE(form->Core().Model().AddValue >= 0 && form->Core().Model().AddValue < 100)
            << form->Core().Model().AddValue;
    EXPECT_EQ(ui().edStkLen->text(), "24");
}

INSTANTIATE_TEST_SUITE_P(Rows, FullStack,
                         testing::Values(ValueSource{"WithRandomValues", nullptr, true},
                                         ValueSource{"WithATypedValue", "7", false}),
                         [](const testing::TestParamInfo<ValueSource>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WindowTest, ClosingReleasesTheStackAndTheQueue)
{
    form->close();
    // Closing the window does not destroy the form object, so its model can still be read here.
    EXPECT_EQ(form->Core().Model().Stack, nullptr);
    EXPECT_EQ(form->Core().Model().Queue, nullptr);
}
