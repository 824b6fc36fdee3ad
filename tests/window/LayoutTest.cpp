/*
 * Resizes, maximises, hides and reframes the main window and checks the geometry its controls end
 * up with. Sizes are given and read as outer sizes, the window manager's frame included, so a test
 * with a frame subtracts the margins to get the client size. Resizes and state changes take effect
 * through Qt events, so the tests run processEvents() before they read positions that depend on
 * them. One test builds the form itself, in a folder without the logo clip, to see the constructor
 * throw.
 */
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>

#include "tests/form/LayoutRows.h"
#include "tests/window/WindowFixture.h"
#include "vcl/qt/Exception.h"

namespace {

// Runs the layout check once for each row of LayoutRows, a row holding an outer width and the
// positions and sizes expected at that width.
class LayoutTest : public WindowTest, public testing::WithParamInterface<Expected> {};

} // namespace

TEST_P(LayoutTest, LayoutPassStretchesAndAlignsTheControls)
{
    const Expected& e = GetParam();
    form->SetOuterWidth(e.width);
    QApplication::processEvents();
    Ui::TForm1& f = ui();
    // Asserted, not merely expected: the numbers below hold only for this outer width, so with
    // another one they would all fail without telling more.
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

INSTANTIATE_TEST_SUITE_P(Widths, LayoutTest, testing::ValuesIn(LayoutRows), LayoutRowName);

TEST_F(WindowTest, StartsAtTheFormWidthWithTheStackHeight)
{
    EXPECT_EQ(form->OuterWidth(), 387);
    EXPECT_EQ(form->OuterHeight(), 299);
    EXPECT_FALSE(ui().GroupBox2->isVisible());
    EXPECT_EQ(form->windowTitle(), "Работа с динамическими структурами данных");
    EXPECT_FALSE(form->windowIcon().isNull());
}

// The width asked for, 300, is below the 387 the window starts with, and the window settles at 387
// instead of keeping 300.
TEST_F(WindowTest, NarrowerThanTheStartWidthComesBack)
{
    form->SetOuterWidth(300);
    QApplication::processEvents();
    EXPECT_EQ(form->OuterWidth(), 387);
}

TEST_F(WindowTest, HeightFollowsTheStructureAndCannotBeChanged)
{
    // Both directions are tried: a resize to 700 is above the 548 of the system of stacks, one to
    // 200 is below the 299 of the queue. Only a switch of structure moves the height.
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
    // The map is 27 pixels narrower than the outer width: 500 gives 473. The pixel checks below
    // count from this edge, so they depend on it.
    ASSERT_EQ(W, 473);
    // With ten 5-cell regions the last frame ends 40 pixels before the edge; the rest is background.
    EXPECT_EQ(MapPixel(W - 30, 10), Rgb(VCL::clPaleMint));
    // No stack was selected, so the first one is active, and x = 2 falls on the left edge of its
    // frame.
    EXPECT_EQ(MapPixel(2, 10), Rgb(VCL::clActiveLime));
}

TEST(WindowStart, WithoutTheLogoClipTheWindowIsNotCreated)
{
    // The current folder belongs to the whole process, so it is kept here and put back at the end;
    // otherwise later tests would look for the clip in a deleted folder.
    const QString here = QDir::currentPath();
    QTemporaryDir empty;
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    try {
        // The constructor is expected to throw, so the next line is reached only when it did not.
        TForm1 form;
        ADD_FAILURE() << "the window was created without its clip";
    } catch (const VCL::Exception& error) {
        // The platform's message first; then where the program looked, for a user who started it elsewhere.
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  "Cannot open AVI\nFile \"##_Resource_Tarsellogo-vl.avi\" in folder \"" +
                      QDir::currentPath() + "\": there is no such file");
    }
    QDir::setCurrent(here);
}

TEST_F(WindowTest, LogoRestsWhileItCannotBeSeen)
{
    VCL::TAnimate& logo = *ui().Animate1;
    ASSERT_TRUE(logo.Playing());
    QWidget& window = *form;
    // The steps run in order and each starts from the state the one before left, so a row cannot
    // be moved or dropped alone. Playing follows visibility, while Active has to stay true
    // throughout: hiding pauses the clip without switching it off.
    const struct {
        const char* Step;
        QWidget& Target;
        void (QWidget::*Do)();
        bool Playing;
    } steps[] = {
        {"window minimised", window, &QWidget::showMinimized, false},
        {"window restored", window, &QWidget::showNormal, true},
        {"window hidden", window, &QWidget::hide, false},
        {"window shown again", window, &QWidget::show, true},
        {"logo hidden", logo, &QWidget::hide, false},
        {"logo shown again", logo, &QWidget::show, true},
    };
    for (const auto& step : steps) {
        (step.Target.*step.Do)();
        // Minimising and restoring reach the widgets as events, so the flags are read only after
        // these are delivered.
        QApplication::processEvents();
        EXPECT_EQ(logo.Playing(), step.Playing) << step.Step;
        EXPECT_TRUE(logo.Active()) << step.Step;
    }
}

TEST_F(WindowTest, LogoPlaysTheFirstFiftyOneFramesInALoop)
{
    const VCL::TAnimate& logo = *ui().Animate1;
    EXPECT_TRUE(logo.Active());
    EXPECT_GE(logo.FrameCount(), 51);
    EXPECT_EQ(logo.toolTip(), "Tarsel soft");
}

namespace {

// Frames as window managers report them: none, openbox's, and a thick one on every side.
struct FrameCase {
    const char* name;
    QMargins frame;
};
// GoogleTest finds this by argument lookup and prints the name in its messages instead of the
// bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FramedWindowTest : public WindowTest, public testing::WithParamInterface<FrameCase> {
protected:
    // What the frame adds to the client width; FrameHeight does the same for the height. Openbox's
    // margins of 1, 20, 1 and 5 (left, top, right, bottom) add 2 and 25.
    static int FrameWidth(const QMargins& m) { return m.left() + m.right(); }
    static int FrameHeight(const QMargins& m) { return m.top() + m.bottom(); }
};

const QMargins OpenboxFrame(1, 20, 1, 5);
const QMargins OpenboxMaximisedFrame(0, 19, 0, 0);

} // namespace

TEST_P(FramedWindowTest, OuterSizesHoldWhateverTheFrame)
{
    const QMargins frame = GetParam().frame;
    form->FitToFrame(frame);
    QApplication::processEvents();
    // size() leaves the frame out, so the client area shrinks by the margins: 385 x 274 under
    // openbox, 377 x 261 with the thick frame, 387 x 299 with none.
    EXPECT_EQ(form->size(), QSize(387 - FrameWidth(frame), 299 - FrameHeight(frame)));
    EXPECT_EQ(form->OuterHeight(), 299);

    ui().rbNStacks->setChecked(true);
    EXPECT_EQ(form->OuterHeight(), 548);
    form->resize(form->width(), 700);
    EXPECT_EQ(form->OuterHeight(), 548);
    ui().rbQueue->setChecked(true);
    EXPECT_EQ(form->OuterHeight(), 299);

    form->SetOuterWidth(300);
    QApplication::processEvents();
    EXPECT_EQ(form->OuterWidth(), 387) << "the start width is an outer width";
    // At an outer width of 500 the client widths differ, 500, 498 and 490 for the three frames,
    // yet the box is 489 wide in each case.
    form->SetOuterWidth(500);
    QApplication::processEvents();
    EXPECT_EQ(ui().GroupBox1->width(), 489) << "the layout pass works on the outer width";
}

INSTANTIATE_TEST_SUITE_P(Frames, FramedWindowTest,
                         testing::Values(FrameCase{"NoWindowManager", QMargins()},
                                         FrameCase{"Openbox", OpenboxFrame},
                                         FrameCase{"ThickFrame", QMargins(4, 30, 6, 8)}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST_F(WindowTest, AFrameReportedLaterKeepsTheOuterWidthAndCentresTheFrameOnce)
{
    form->SetOuterWidth(500);
    QApplication::processEvents();
    form->FitToFrame(OpenboxFrame);
    QApplication::processEvents();
    EXPECT_EQ(form->OuterWidth(), 500);
    EXPECT_EQ(form->OuterHeight(), 299);
    const QRect area = form->screen()->availableGeometry();
    // geometry() starts at the client area, so the left and top margins are taken off to get the
    // corner of the frame.
    const QPoint frameCorner = form->geometry().topLeft() - QPoint(OpenboxFrame.left(), OpenboxFrame.top());
    // Both centres are compared doubled, which avoids halves when a width is odd. The tolerance of
    // 2 is therefore one pixel on the screen.
    EXPECT_NEAR(2 * frameCorner.x() + form->OuterWidth(), 2 * area.x() + area.width(), 2);
    EXPECT_NEAR(2 * frameCorner.y() + form->OuterHeight(), 2 * area.y() + area.height(), 2);

    // The user moves the window; a later change of the frame leaves it there.
    form->move(10, 10);
    QApplication::processEvents();
    // Read back instead of taken as (10, 10), because move() places a window by its frame while
    // geometry() gives the client area.
    const QPoint placed = form->geometry().topLeft();
    form->FitToFrame(QMargins(2, 22, 2, 2));
    QApplication::processEvents();
    EXPECT_EQ(form->geometry().topLeft(), placed);
    EXPECT_EQ(form->OuterWidth(), 500);
}

// Openbox maximises a window whose height is fixed to the screen's width; a switch of structure
// then changes the height, and openbox gives up the maximised state where it stands.
TEST_F(WindowTest, AfterMaximisingTheWindowComesBackToItsPlaceAndWidth)
{
    form->FitToFrame(OpenboxFrame);
    QApplication::processEvents();
    const QRect normal = form->geometry();
    form->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    form->FitToFrame(OpenboxMaximisedFrame, true);
    // 274 is 299 less the 25 of the normal frame. The maximised frame, 19 high, would have given
    // 280.
    EXPECT_EQ(form->maximumHeight(), 274) << "the constraints are the normal state's";

    ui().rbNStacks->setChecked(true);
    form->setWindowState(Qt::WindowNoState);
    // Plays the window manager's part: the maximised state is gone, but the window still stands at
    // full width under a 19-pixel title.
    form->setGeometry(QRect(0, 19, 1280, form->height()));
    QApplication::processEvents();
    form->FitToFrame(OpenboxFrame, false);
    QApplication::processEvents();
    // The corner is the one from before maximising. The size is 387 - 2 by 548 - 25, so the width
    // comes back while the height is that of the structure chosen in the meantime.
    EXPECT_EQ(form->geometry(), QRect(normal.topLeft(), QSize(385, 523)));
    EXPECT_EQ(form->OuterWidth(), 387);
    EXPECT_EQ(form->OuterHeight(), 548);
}
