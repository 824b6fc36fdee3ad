/*
 * Resizes the recording view and checks what the core makes of the new size. One parameterized
 * test compares the controls' places and widths with each row of LayoutRows; the others cover the
 * smallest width, the height tied to the chosen structure, and the redrawing of the map and the
 * chain. A resize has to take effect within the call, since the next line already reads the
 * geometry.
 */
#include "tests/form/FormFixture.h"
#include "tests/form/LayoutRows.h"

namespace {

class FormLayout : public FormTest, public testing::WithParamInterface<Expected> {};

} // namespace

TEST_P(FormLayout, LayoutPassStretchesAndAlignsTheControls)
{
    const Expected& e = GetParam();
    view.SetOuterWidth(e.width);
    const auto width = [this](C c) { return view.Geometry(c).Width; };
    const auto left = [this](C c) { return view.Geometry(c).Left; };
    EXPECT_EQ(width(C::GroupBox1), e.groupBox1Width);
    EXPECT_EQ(left(C::Panel1), e.panel1Left);
    EXPECT_EQ(width(C::ScrollBox1), e.scrollBox1Width);
    EXPECT_EQ(width(C::GroupBox2), e.groupBox2Width);
    for (C c : {C::edMem, C::edActive, C::edReloc})
        EXPECT_EQ(left(c), e.rightEditsLeft);
    EXPECT_EQ(width(C::prbarMem), e.progressWidth);
    EXPECT_EQ(width(C::prbarReloc), e.progressWidth);
    EXPECT_EQ(width(C::tbActive), e.tbActiveWidth);
    EXPECT_EQ(width(C::Bevel3), e.bevel3Width);
    EXPECT_EQ(view.map.Width(), e.mapWidth);
    EXPECT_EQ(view.map.Height(), 30);
    EXPECT_EQ(width(C::GroupBox4), e.groupBox4Width);
    EXPECT_EQ(width(C::GroupBox3), e.groupBox3Width);
    EXPECT_EQ(width(C::GroupBox5), e.groupBox5Width);
    EXPECT_EQ(left(C::edMaxCol), e.edMaxColLeft);
    EXPECT_EQ(left(C::Label5), e.label5Left);
    EXPECT_EQ(left(C::Label7), e.label7Left);
    // The slider shares its left edge with Label7, so the table has no column of its own for it.
    EXPECT_EQ(left(C::tbTime), e.label7Left);
    EXPECT_EQ(width(C::tbTime), e.autoTrackWidth);
    EXPECT_EQ(width(C::tbInOut), e.autoTrackWidth);
    EXPECT_EQ(left(C::tbInOut), 3) << "not moved";
    EXPECT_EQ(view.chain.Width(), e.scrollBox1Width) << "the chain is redrawn for the new view";
}

INSTANTIATE_TEST_SUITE_P(Widths, FormLayout, testing::ValuesIn(LayoutRows), LayoutRowName);

TEST_F(FormTest, NarrowerThanTheStartWidthComesBackWithoutALayout)
{
    // Widening first makes GroupBox1 489 wide, so the 376 below shows that it came back with the
    // window.
    view.SetOuterWidth(500);
    view.SetOuterWidth(300);
    EXPECT_EQ(view.OuterWidth(), 387);
    EXPECT_EQ(view.Geometry(C::GroupBox1).Width, 376);
}

TEST_F(FormTest, HeightRuleFollowsTheStructureShown)
{
    Choose(C::rbNStacks);
    EXPECT_EQ(core.RuledHeight(), 548);
    // 700 breaks the rule of 548 and is put back at once; the later switch to the queue changes
    // the height without a resize by the test.
    view.SetOuterHeight(700);
    EXPECT_EQ(view.OuterHeight(), 548);
    Choose(C::rbQueue);
    EXPECT_EQ(core.RuledHeight(), 299);
    EXPECT_EQ(view.OuterHeight(), 299);
}

TEST_F(FormTest, ResizingInTheSystemModeRedrawsTheMapOnTheNewWidth)
{
    Choose(C::rbNStacks);
    // Choosing the system may already have drawn the map, so the record is emptied and its first
    // call belongs to the resize.
    view.map.Calls.clear();
    view.SetOuterWidth(500);
    ASSERT_FALSE(view.map.Calls.empty());
    EXPECT_EQ(view.map.Calls.front().rfind("Rect(0,0,473,30) pen=C8FAA0/", 0), 0u);
}

// A widened window leaves no strip without picture, also beside a chain that needed more than the
// old view and less than the new one.
TEST_F(FormTest, ChainBitmapFillsAWidenedView)
{
    TypeValue("42");
    Add(7);
    // Seven boxes need 10 + 7 * 58 = 416 columns, between the 366 of the start view and the 479 of
    // the widened one.
    ASSERT_EQ(view.chain.Width(), 10 + 7 * 58);
    view.SetOuterWidth(500);
    EXPECT_EQ(view.chain.Width(), 479);
}
