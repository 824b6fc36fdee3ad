/*
 * Checks the window while it works on several stacks that share one memory: how full the memory is
 * shown to be, how repackings are counted, and what a change of repacking method resets. SetUp
 * switches to this mode, and the tests pick a stack with SelectActive, since the add and take
 * buttons act on the active one. RepackTimes counts on a full memory, so FillEveryStack must run
 * before it.
 */
#include "form/Pictures.h"
#include "tests/window/WindowFixture.h"

#include "dstruct/Strategies.h"

using namespace DSTRUCT;

namespace {

class SystemModeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ui().rbNStacks->setChecked(true);
    }

    void FillEveryStack()
    {
        for (int i = 0; i < StackCount; ++i) {
            SelectActive(i);
            AddTimes(5);
        }
    }

    // With the memory full, a take from one stack and an add on another repacks once.
    void RepackTimes(int n)
    {
        // Stacks 0 and 1 pass one value back and forth. Starting from five each, an even n leaves
        // both at five, and an odd n leaves four and six. Each call takes from stack 0 first, so
        // that stack must not be empty.
        int from = 0;
        int to = 1;
        for (int k = 0; k < n; ++k) {
            SelectActive(from);
            form->btnStkReadClick();
            SelectActive(to);
            form->btnStkAddClick();
            std::swap(from, to);
        }
    }
};

} // namespace

TEST_F(SystemModeTest, SwitchingShowsTheGroupAndGrowsTheWindow)
{
    EXPECT_EQ(form->Core().Model().StructKind, skNStacks);
    EXPECT_TRUE(ui().GroupBox2->isVisible());
    // The window is 249 pixels taller here than the 299 it has for a single stack.
    EXPECT_EQ(form->OuterHeight(), 548);
    EXPECT_EQ(ui().GroupBox1->title(), "Стек № 1");
    EXPECT_EQ(MapPixel(2, 10), Rgb(VCL::clActiveLime)) << "the active stack's frame";

    ui().rbStack->setChecked(true);
    EXPECT_FALSE(ui().GroupBox2->isVisible());
    EXPECT_EQ(form->OuterHeight(), 299);
}

TEST_F(SystemModeTest, FullMemoryShowsHundredPercentThenNoMemory)
{
    FillEveryStack();
    EXPECT_EQ(ui().prbarMem->value(), 100);
    EXPECT_EQ(ui().edMem->text(), "100%");

    // This stack holds just five values: the refusal comes from the shared memory being full, and
    // it does not count as a repacking.
    SelectActive(3);
    form->btnStkAddClick();
    EXPECT_EQ(ui().edStkAdd->text(), "No memory avaible");
    EXPECT_FALSE(ui().btnStkAdd->isEnabled());
    EXPECT_EQ(ui().prbarMem->value(), 100);
    EXPECT_EQ(ui().edReloc->text(), "0");
}

TEST_F(SystemModeTest, RepackingBarFollowsItsScale)
{
    FillEveryStack();
    RepackTimes(250);
    EXPECT_EQ(ui().edReloc->text(), "250");
    // 250 shown as 50 percent means a scale of 500 at this point. The 501st repacking passes it,
    // so the scale becomes 501 and the bar stands at 501 / 501, or 100.
    EXPECT_EQ(ui().prbarReloc->value(), 50);

    RepackTimes(251);
    EXPECT_EQ(ui().edReloc->text(), "501");
    EXPECT_EQ(form->Core().Model().RelocScale, 501);
    EXPECT_EQ(ui().prbarReloc->value(), 100);

    ui().rbReloc2->setChecked(true);
    form->btnStkAddClick();
    EXPECT_EQ(ui().edReloc->text(), "0") << "a new system counts from 0";
    EXPECT_EQ(form->Core().Model().RelocScale, 501) << "the scale only ever grows";
}

TEST_F(SystemModeTest, MethodChangeMakesANewSystemOfItsClass)
{
    struct Case {
        QRadioButton* Ui::TForm1::*button;
        int method;
        bool (*isClass)(TMultiRoot*);
    };
    // rbReloc0 comes last because it is the button checked at the start: checking it again first
    // would change nothing and make no new system.
    const Case cases[] = {
        {&Ui::TForm1::rbReloc1, 1,
         [](TMultiRoot* s) { return dynamic_cast<TSuperMultiStack*>(s) != nullptr; }},
        {&Ui::TForm1::rbReloc2, 2,
         [](TMultiRoot* s) { return dynamic_cast<TComplexMultiStack*>(s) != nullptr; }},
        {&Ui::TForm1::rbReloc3, 3,
         [](TMultiRoot* s) { return dynamic_cast<TAdaptMultiStack*>(s) != nullptr; }},
        {&Ui::TForm1::rbReloc0, 0,
         [](TMultiRoot* s) { return dynamic_cast<TSuperMultiStack*>(s) == nullptr; }},
    };
    for (const Case& c : cases) {
        SelectActive(1);
        AddTimes(3);
        // Read with three values stored, so the old text can be told from the 2% that a single
        // value gives after the change.
        const QString memory = ui().edMem->text();
        (ui().*c.button)->setChecked(true);
        EXPECT_EQ(form->Core().Model().RelocMethod, c.method);
        EXPECT_TRUE(c.isClass(FORM::SystemOf(*form->Core().Model().System).get())) << "method " << c.method;
        EXPECT_EQ(form->Core().Model().NStkCount[1], 0);
        EXPECT_EQ(ui().edStkLen->text(), "0");
        EXPECT_EQ(ui().edMem->text(), memory) << "kept until the next add";
        form->btnStkAddClick();
        EXPECT_EQ(ui().edMem->text(), "2%");
        EXPECT_EQ(ui().edStkLen->text(), "1");
        form->btnStkReadClick();
    }
}

TEST_F(SystemModeTest, SwitchingAwayAndBackRestoresCaptionPictureAndCounter)
{
    SelectActive(2);
    AddTimes(3);
    const QImage chain = ui().imgStk->Image().Bitmap();

    ui().rbStack->setChecked(true);
    EXPECT_EQ(ui().GroupBox1->title(), "Стек");
    // The three values went into the system's stack, so the single stack is still empty.
    EXPECT_EQ(ui().edStkLen->text(), "0");
    ui().rbQueue->setChecked(true);
    EXPECT_EQ(ui().GroupBox1->title(), "Очередь");

    ui().rbNStacks->setChecked(true);
    // Captions count from 1, so the stack selected as 2 is shown as number 3.
    EXPECT_EQ(ui().GroupBox1->title(), "Стек № 3");
    EXPECT_EQ(ui().edStkLen->text(), "3");
    EXPECT_EQ(ui().imgStk->Image().Bitmap(), chain);
}
