#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "form/Pictures.h"
#include "tests/window/WindowFixture.h"
#include "vcl/qt/Fonts.h"

using namespace DSTRUCT;

namespace {

// What a user meets: the dynamics that must not stall, texts that must be readable, the keyboard,
// and the chain that must stay in view.
class UserTest : public WindowTest {
protected:
    void Activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The columns of the chain the scroll box shows.
    VCL::TSpan Visible() const
    {
        const int x = form->ui->ScrollBox1->horizontalScrollBar()->value();
        return {x, x + form->ui->ScrollBox1->viewport()->width()};
    }
    void ExpectInView(VCL::TSpan box, const char* what) const
    {
        const VCL::TSpan view = Visible();
        EXPECT_LE(view.Left, box.Left) << what;
        EXPECT_GE(view.Right, box.Right) << what;
    }
};

} // namespace

// A failed take or add, made by the keyboard on the focused button: the focus goes on past the
// disabled side, and no edit shows its text scrolled or selected.
TEST_F(UserTest, FailedOperationsKeepTheirTextsReadableWhereverTheFocusWas)
{
    Activate();
    form->btnStkAddClick();
    ui().btnStkRead->setFocus();
    QTest::keyClick(ui().btnStkRead, Qt::Key_Space);
    QTest::keyClick(ui().btnStkRead, Qt::Key_Space);
    ASSERT_EQ(ui().edStkRead->text(), "Struct is empty");
    EXPECT_EQ(ui().edStkRead->cursorPosition(), 0) << "the text shows its beginning";
    EXPECT_FALSE(ui().edStkRead->hasSelectedText());
    EXPECT_EQ(QApplication::focusWidget(), ui().edStkLen) << "the next control that takes the focus";
    // The edit gives up the selection once its focus has been told to a screen reader.
    QApplication::processEvents();
    EXPECT_FALSE(ui().edStkLen->hasSelectedText()) << "a read-only edit selects nothing";
    EXPECT_EQ(ui().edStkLen->cursorPosition(), 0);

    AddTimes(24);
    ui().btnStkAdd->setFocus();
    QTest::keyClick(ui().btnStkAdd, Qt::Key_Space);
    ASSERT_EQ(form->Core().Model().StkCount, 25);
    QTest::keyClick(ui().btnStkAdd, Qt::Key_Space);
    ASSERT_EQ(ui().edStkAdd->text(), "Struct is full");
    EXPECT_EQ(ui().edStkAdd->cursorPosition(), 0);
    EXPECT_FALSE(ui().edStkAdd->hasSelectedText());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isEnabled()) << focus->objectName().toStdString();
}

TEST_F(UserTest, ErrorEditsCarryTheirWholeTextAsATooltip)
{
    EXPECT_EQ(ui().edStkRead->toolTip(), "Struct is empty");
    EXPECT_EQ(ui().edStkAdd->toolTip(), "");
    form->btnStkAddClick();
    EXPECT_EQ(ui().edStkRead->toolTip(), "") << "no error shown, no tooltip";

    ui().rbNStacks->setChecked(true);
    // Ends with the tenth stack active and all 50 cells in use, so the next add must fail.
    for (int i = 0; i < StackCount; ++i) {
        SelectActive(i);
        AddTimes(5);
    }
    form->btnStkAddClick();
    ASSERT_EQ(ui().edStkAdd->text(), "No memory avaible");
    EXPECT_EQ(ui().edStkAdd->toolTip(), "No memory avaible");
    form->btnStkReadClick();
    EXPECT_EQ(ui().edStkAdd->toolTip(), "") << "the reopened add side shows a value";
}

// Tab goes to the checked button of each radio group only; the arrows move within a group.
TEST_F(UserTest, TabStopsAtTheCheckedRadioButtonOfEachGroupOnly)
{
    Activate();
    ui().rbNStacks->setChecked(true);
    // Presses Tab 40 times from the add button and notes where the focus lands. Each key goes to
    // the widget that has the focus at that moment, so the list follows the real tab order.
    const auto visited = [this] {
        std::vector<QString> names;
        ui().btnStkAdd->setFocus();
        for (int k = 0; k < 40; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names.push_back(QApplication::focusWidget()->objectName());
        }
        return names;
    };
    const auto has = [](const std::vector<QString>& names, const char* name) {
        return std::find(names.begin(), names.end(), QString::fromLatin1(name)) != names.end();
    };

    std::vector<QString> names = visited();
    EXPECT_TRUE(has(names, "rbNStacks"));
    EXPECT_TRUE(has(names, "rbReloc0"));
    for (const char* unchecked : {"rbStack", "rbQueue", "rbReloc1", "rbReloc2", "rbReloc3"})
        EXPECT_FALSE(has(names, unchecked)) << unchecked;

    ui().rbReloc0->setFocus();
    // The arrow also checks the button it reaches, so the group's tab stop moves with it, as the
    // second walk confirms.
    QTest::keyClick(ui().rbReloc0, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), ui().rbReloc1) << "the arrow moves within the group";
    EXPECT_TRUE(ui().rbReloc1->isChecked());
    names = visited();
    EXPECT_TRUE(has(names, "rbReloc1"));
    EXPECT_FALSE(has(names, "rbReloc0"));
}

// The first and the last column of an image that hold a dark pixel, within a border.
std::pair<int, int> Ink(const QImage& image, int border)
{
    // Stays at -1, like last, when no pixel is dark.
    int first = -1;
    int last = -1;
    for (int x = border; x < image.width() - border; ++x)
        for (int y = border; y < image.height() - border; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                // Columns are read from left to right: the first hit is kept, while last is
                // overwritten by each later one.
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

// "100%" in the 33 pixels of edMem, in the program's look: all of the text shows, with a clear
// column between it and the frame on either side.
TEST_F(UserTest, HundredPercentFitsTheMemoryEdit)
{
    QLineEdit& edit = *ui().edMem;
    // The edit does not own a style given to it, so this pointer has to live until the style is
    // taken back at the end.
    std::unique_ptr<QStyle> classic(QStyleFactory::create(QStringLiteral("Windows")));
    edit.setStyle(classic.get());
    edit.setText(QStringLiteral("100%"));
    ASSERT_EQ(edit.width(), 33);
    const int frame = classic->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const auto [first, last] = Ink(edit.grab().toImage(), frame);

    // The same text in the same font, on a picture wide enough to hold it, gives the full width of
    // the ink to compare with.
    QImage whole(100, 30, QImage::Format_RGB32);
    whole.fill(Qt::white);
    QPainter painter(&whole);
    painter.setFont(edit.font());
    painter.drawText(10, 20, edit.text());
    painter.end();
    const auto [wholeFirst, wholeLast] = Ink(whole, 0);

    // The search starts at column frame and ends at width - frame - 1, so ink in either column
    // would touch the border. With a frame of 2, columns 2 to 30 are searched and the ink has to
    // lie within 3 to 29.
    EXPECT_GT(first, frame) << "the 1 is not under the left border";
    EXPECT_LT(last, edit.width() - frame - 1);
    EXPECT_EQ(last - first, wholeLast - wholeFirst) << "nothing is cut off";
    // Done before classic is destroyed, or the edit would keep a pointer to a deleted style.
    edit.setStyle(nullptr);
}

TEST_F(UserTest, TheChangedElementIsScrolledIntoView)
{
    TypeValue("42");
    ui().rbQueue->setChecked(true);
    AddTimes(12);
    ExpectInView(FORM::QueueOf(*form->Core().Model().Queue)->BoxSpan(11, 20, 16), "the queue's tail");

    ui().rbStack->setChecked(true);
    AddTimes(12);
    ExpectInView(FORM::StackOf(*form->Core().Model().Stack)->BoxSpan(11, 20, 16), "the stack's new top");
    TakeTimes(1);
    ExpectInView(FORM::StackOf(*form->Core().Model().Stack)->BoxSpan(10, 20, 16), "the top after a take");

    ui().rbQueue->setChecked(true);
    EXPECT_EQ(Visible().Left, 0) << "a switch of structure starts at the left";
    AddTimes(1);
    ASSERT_GT(Visible().Left, 0);
    TakeTimes(1);
    ExpectInView(FORM::QueueOf(*form->Core().Model().Queue)->BoxSpan(0, 20, 16),
                 "the queue's head after a take");

    ui().rbNStacks->setChecked(true);
    AddTimes(10);
    ExpectInView(FORM::SystemOf(*form->Core().Model().System)->StackBoxSpan(0, 9, 20, 16),
                 "the active stack's top");
    SelectActive(1);
    AddTimes(10);
    SelectActive(0);
    EXPECT_EQ(Visible().Left, 0) << "another stack starts at the left";
}

TEST_F(UserTest, ChainBitmapFillsAWidenedView)
{
    TypeValue("42");
    AddTimes(7);
    // That is 416 pixels, the width the chain itself asks for.
    ASSERT_EQ(ui().imgStk->Image().Width(), 10 + 7 * 58) << "seven boxes need more than the view";
    form->SetOuterWidth(500);
    // Lets the pending resize events reach the scroll box before the widths are compared.
    QApplication::processEvents();
    EXPECT_EQ(ui().imgStk->Image().Width(), ui().ScrollBox1->width());
}
