#include <QDir>
#include <QTemporaryDir>

#include "tests/window/WindowFixture.h"
#include "vcl/qt/Exception.h"

namespace {

struct Expected {
    int width;
    int groupBox1Width, panel1Left, scrollBox1Width, groupBox2Width, rightEditsLeft, progressWidth,
        tbActiveWidth, bevel3Width, mapWidth, groupBox4Width, groupBox3Width, groupBox5Width, edMaxColLeft,
        label5Left, label7Left, autoTrackWidth;
};

void PrintTo(const Expected& e, std::ostream* os) { *os << "outer width " << e.width; }

class LayoutTest : public WindowTest, public testing::WithParamInterface<Expected> {};

} // namespace

TEST_P(LayoutTest, LayoutPassStretchesAndAlignsTheControls)
{
    const Expected& e = GetParam();
    form->SetOuterWidth(e.width);
    QApplication::processEvents();
    Ui::TForm1& f = ui();
    ASSERT_EQ(form->OuterWidth(), e.width);
    EXPECT_EQ(f.GroupBox1->width(), e.groupBox1Width);
    EXPECT_EQ(f.Panel1->x(), e.panel1Left);
    EXPECT_EQ(f.ScrollBox1->width(), e.scrollBox1Width);
    EXPECT_EQ(f.GroupBox2->width(), e.groupBox2Width);
    EXPECT_EQ(f.edMem->x(), e.rightEditsLeft);
    EXPECT_EQ(f.edActive->x(), e.rightEditsLeft);
    EXPECT_EQ(f.edReloc->x(), e.rightEditsLeft);
    EXPECT_EQ(f.prbarMem->width(), e.progressWidth);
    EXPECT_EQ(f.prbarReloc->width(), e.progressWidth);
    EXPECT_EQ(f.tbActive->width(), e.tbActiveWidth);
    EXPECT_EQ(f.Bevel3->width(), e.bevel3Width);
    EXPECT_EQ(f.imgNStks->Image().Width(), e.mapWidth);
    EXPECT_EQ(f.imgNStks->Image().Height(), 30);
    EXPECT_EQ(f.imgNStks->width(), e.mapWidth) << "the image sizes itself to its bitmap";
    EXPECT_EQ(f.GroupBox4->width(), e.groupBox4Width);
    EXPECT_EQ(f.GroupBox3->width(), e.groupBox3Width);
    EXPECT_EQ(f.GroupBox5->width(), e.groupBox5Width);
    EXPECT_EQ(f.edMaxCol->x(), e.edMaxColLeft);
    EXPECT_EQ(f.Label5->x(), e.label5Left);
    EXPECT_EQ(f.Label7->x(), e.label7Left);
    EXPECT_EQ(f.tbTime->x(), e.label7Left);
    EXPECT_EQ(f.tbTime->width(), e.autoTrackWidth);
    EXPECT_EQ(f.tbInOut->width(), e.autoTrackWidth);
    EXPECT_EQ(f.imgStk->Image().Width(), e.scrollBox1Width) << "the chain is redrawn for the new view";
}

INSTANTIATE_TEST_SUITE_P(Widths, LayoutTest,
                         testing::Values(Expected{387, 376, 316, 366, 374, 336, 189, 183, 366, 360, 360, 376,
                                                  364, 314, 205, 182, 172},
                                         Expected{388, 377, 317, 367, 375, 337, 190, 184, 367, 361, 361, 377,
                                                  365, 315, 206, 182, 172},
                                         Expected{500, 489, 429, 479, 487, 449, 302, 296, 479, 473, 473, 489,
                                                  477, 427, 318, 238, 228}),
                         [](const testing::TestParamInfo<Expected>& info) {
                             return "AtWidth" + std::to_string(info.param.width);
                         });

TEST_F(WindowTest, StartsAtTheFormWidthWithTheStackHeight)
{
    EXPECT_EQ(form->OuterWidth(), 387);
    EXPECT_EQ(form->OuterHeight(), 299);
    EXPECT_EQ(form->Core().StartWidth, 387);
    EXPECT_FALSE(ui().GroupBox2->isVisible());
    EXPECT_EQ(form->windowTitle(), "Работа с динамическими структурами данных");
    EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(WindowTest, NarrowerThanTheStartWidthComesBack)
{
    form->SetOuterWidth(300);
    QApplication::processEvents();
    EXPECT_EQ(form->OuterWidth(), 387);
}

TEST_F(WindowTest, HeightFollowsTheStructureAndCannotBeChanged)
{
    ui().rbNStacks->setChecked(true);
    EXPECT_EQ(form->OuterHeight(), 548);
    form->resize(form->width(), 700);
    EXPECT_EQ(form->OuterHeight(), 548);
    ui().rbQueue->setChecked(true);
    EXPECT_EQ(form->OuterHeight(), 299);
    form->resize(form->width(), 200);
    EXPECT_EQ(form->OuterHeight(), 299);
}

TEST_F(WindowTest, ResizingInTheSystemModeRedrawsTheMapOnTheNewWidth)
{
    ui().rbNStacks->setChecked(true);
    form->SetOuterWidth(500);
    QApplication::processEvents();
    const int W = ui().imgNStks->Image().Width();
    ASSERT_EQ(W, 473);
    // With ten 5-cell regions the last frame ends 40 pixels before the edge; the rest is background.
    EXPECT_EQ(MapPixel(W - 30, 10), Rgb(VCL::clPaleMint));
    EXPECT_EQ(MapPixel(2, 10), Rgb(VCL::clActiveLime));
}

TEST(WindowStart, WithoutTheLogoClipTheWindowIsNotCreated)
{
    const QString here = QDir::currentPath();
    QTemporaryDir empty;
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    try {
        TForm1 form;
        ADD_FAILURE() << "the window was created without its clip";
    } catch (const VCL::Exception& error) {
        EXPECT_STREQ(error.what(), "Cannot open AVI");
    }
    QDir::setCurrent(here);
}

TEST_F(WindowTest, LogoPlaysTheFirstFiftyOneFramesInALoop)
{
    const VCL::TAnimate& logo = *ui().Animate1;
    EXPECT_TRUE(logo.Active());
    EXPECT_GE(logo.FrameCount(), 51);
    EXPECT_EQ(logo.toolTip(), "Tarsel soft");
}
