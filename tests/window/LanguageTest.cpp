#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <algorithm>
#include <memory>

#include "DSinterface/HistoryWindow.h"
#include "DSinterface/KeysWindow.h"
#include "DSinterface/RepackingWindow.h"
#include "DSinterface/Translators.h"
#include "dstruct/DataCom.h"
#include "form/ErrorTexts.h"
#include "i18n/Catalogue.h"
#include "tests/window/WindowFixture.h"

using I18N::TLanguage;

namespace {

const QRegularExpression Cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// A text and where it was shown, for the failure's message.
struct TShownText {
    QString Text;
    QString Where;
    const QObject* Widget = nullptr;
};

// The window made in a language, as the program makes it: the language set and the translators
// installed before the window is.
class LanguageTest : public WindowTest, public testing::WithParamInterface<TLanguage> {
protected:
    void SetUp() override
    {
        I18N::SetLanguage(GetParam());
        translators = std::make_unique<TTranslators>(GetParam());
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        translators.reset();
        I18N::SetLanguage(TLanguage::Russian);
    }

    // Everything the window and its companions show: captions, edits, tooltips, titles, the
    // context menu, and the companions' buttons, labels and rows, with a repacking made first.
    std::vector<TShownText> ShownTexts()
    {
        std::vector<TShownText> texts;
        const auto add = [&texts](const QString& text, const QObject* where) {
            if (!text.isEmpty())
                texts.push_back({text, where->objectName(), where});
        };
        ui().rbNStacks->setChecked(true);
        AddTimes(60);
        form->btnStkReadClick();
        auto* repacking = form->ShowRepackingWindow();
        auto* history = form->ShowHistoryWindow();
        QApplication::processEvents();
        for (QWidget* top : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(repacking),
                             static_cast<QWidget*>(history)}) {
            add(top->windowTitle(), top);
            for (QWidget* w : top->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(top))
                    continue;
                add(w->toolTip(), w);
                if (auto* label = qobject_cast<QLabel*>(w))
                    add(label->text(), w);
                else if (auto* button = qobject_cast<QAbstractButton*>(w))
                    add(button->text(), w);
                else if (auto* box = qobject_cast<QGroupBox*>(w))
                    add(box->title(), w);
                else if (auto* edit = qobject_cast<QLineEdit*>(w))
                    add(edit->text(), w);
            }
        }
        for (int row = 0; row < history->List->model()->rowCount(); ++row)
            add(history->List->model()->index(row, 0).data().toString(), history->List);
        // The explanation's table: its headers with what each means, and its cells.
        const QTableWidget* table = repacking->Table;
        for (int column = 0; column < table->columnCount(); ++column) {
            add(table->horizontalHeaderItem(column)->text(), table);
            add(table->horizontalHeaderItem(column)->toolTip(), table);
            for (int row = 0; row < table->rowCount(); ++row)
                if (const QTableWidgetItem* item = table->item(row, column))
                    add(item->text(), table);
        }
        auto* keys = form->ShowKeysWindow();
        add(keys->windowTitle(), keys);
        for (int row = 0; row < keys->Table->rowCount(); ++row)
            for (int column = 0; column < keys->Table->columnCount(); ++column)
                add(keys->Table->item(row, column)->text(), keys->Table);
        for (int column = 0; column < keys->Table->columnCount(); ++column)
            add(keys->Table->horizontalHeaderItem(column)->text(), keys->Table);
        std::unique_ptr<QMenu> menu(form->ContextMenu(form.get()));
        for (QAction* action : menu->actions()) {
            add(action->text(), menu.get());
            if (action->menu() != nullptr)
                for (QAction* inner : action->menu()->actions())
                    add(inner->text(), action->menu());
        }
        return texts;
    }

    std::unique_ptr<TTranslators> translators;
};

// The texts of the catalogue in Language that read otherwise in the other language: the words
// of only that language. The languages' names are shown in both.
std::vector<QString> OnlyIn(TLanguage Language)
{
    const TLanguage other = Language == TLanguage::English ? TLanguage::Russian : TLanguage::English;
    const std::vector<std::string> others = I18N::AllTexts(other);
    std::vector<QString> only;
    for (const std::string& text : I18N::AllTexts(Language)) {
        const bool shared = std::find(others.begin(), others.end(), text) != others.end();
        const QString shown = QString::fromStdString(text)
                                  .remove(QRegularExpression(QStringLiteral("%[1-9n]|\\{[A-Za-z]+\\}")))
                                  .trimmed();
        // A part of a text that the other language's texts hold too ("is empty" of "Struct is
        // empty") tells nothing.
        const bool within = std::any_of(others.begin(), others.end(), [&shown](const std::string& other) {
            return QString::fromStdString(other).contains(shown);
        });
        if (!shared && !within && text != I18N::Text(I18N::TText::LanguageRussian) &&
            text != I18N::Text(I18N::TText::LanguageEnglish) && shown.size() >= 3)
            only.push_back(shown);
    }
    return only;
}

TLanguage OtherThan(TLanguage Language)
{
    return Language == TLanguage::English ? TLanguage::Russian : TLanguage::English;
}

// Nothing of the shown texts is in the language other than Language; the scanned texts counted.
int ExpectOnlyIn(TLanguage Language, const std::vector<TShownText>& Shown)
{
    const TLanguage other = OtherThan(Language);
    const std::vector<QString> foreign = OnlyIn(other);
    const QString ownName = QString::fromUtf8(I18N::Text(
        other == TLanguage::Russian ? I18N::TText::LanguageRussian : I18N::TText::LanguageEnglish));
    int scanned = 0;
    for (const TShownText& shown : Shown) {
        // A menu's item shows its keys after a tab.
        if (shown.Text.section(QLatin1Char('\t'), 0, 0) == ownName)
            continue;
        ++scanned;
        if (Language == TLanguage::English) {
            EXPECT_FALSE(shown.Text.contains(Cyrillic))
                << shown.Where.toStdString() << ": " << shown.Text.toStdString();
        }
        for (const QString& text : foreign)
            EXPECT_FALSE(shown.Text.contains(text))
                << shown.Where.toStdString() << " shows \"" << text.toStdString()
                << "\": " << shown.Text.toStdString();
    }
    return scanned;
}

TEST_P(LanguageTest, NoTextOfTheOtherLanguageIsShown)
{
    EXPECT_GT(ExpectOnlyIn(GetParam(), ShownTexts()), 40);
}

// The student's session goes on in the language chosen: the structures, the history, the
// repackings and a running timer stay, and every text of the window and its companions, the
// explanation's included, is in the new language.
TEST_P(LanguageTest, ChoosingTheOtherLanguageKeepsTheSession)
{
    const TLanguage other = OtherThan(GetParam());
    ShownTexts();
    ui().chbAuto2->setChecked(true);
    const FORM::TModel before = form->Core().Model();
    const int entries = form->Core().History().Count();
    const std::size_t repackings = form->Core().Repackings().size();
    ASSERT_GT(repackings, 0u);
    ASSERT_TRUE(form->Timer2.isActive());
    const QString title = form->windowTitle();

    form->ChooseLanguage(other);

    EXPECT_EQ(I18N::Language(), other);
    const FORM::TModel after = form->Core().Model();
    EXPECT_EQ(*after.System, *before.System);
    for (std::size_t c = 0; c < after.Controls.size(); ++c)
        EXPECT_EQ(after.Controls[c].Enabled, before.Controls[c].Enabled) << "control " << c;
    EXPECT_EQ(form->Core().History().Count(), entries);
    EXPECT_EQ(form->Core().Repackings().size(), repackings);
    EXPECT_TRUE(form->Timer2.isActive());
    EXPECT_TRUE(ui().chbAuto2->isChecked());
    EXPECT_TRUE(ui().rbNStacks->isChecked());
    EXPECT_EQ(ui().edStkLen->text().toStdString(), form->Core().Shown().At(FORM::TControl::edStkLen).Text);
    EXPECT_NE(form->windowTitle(), title);
    ui().chbAuto2->setChecked(false);
    EXPECT_GT(ExpectOnlyIn(other, ShownTexts()), 40);
}

// Each caption of the form fits its control at the form's geometry, measured in the control's
// own font: a label's text in its width, a check box's or a radio button's mark and text, a
// button's text inside its bevel, a group box's title inside its frame.
TEST_P(LanguageTest, EveryCaptionFitsItsControl)
{
    int measured = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QFontMetrics metrics(w->font());
        QString text;
        int needed = 0;
        int room = w->width();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            needed = metrics.horizontalAdvance(text);
            room = label->contentsRect().width();
        } else if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
            // The text begins where the style puts it, after the mark.
            auto* button = static_cast<QAbstractButton*>(w);
            text = button->text();
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
            const QRect contents = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
            needed = contents.left() + metrics.horizontalAdvance(text);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            text = button->text();
            needed = metrics.horizontalAdvance(text) +
                     2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // The style places the title and sizes it to its text.
            text = group->title();
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = text;
            option.textAlignment = group->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            needed = label.right() + 1;
            room = group->width() - group->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        } else {
            continue;
        }
        if (text.isEmpty())
            continue;
        ++measured;
        EXPECT_LE(needed, room) << w->objectName().toStdString() << ": \"" << text.toStdString() << "\"";
    }
    EXPECT_GT(measured, 20);
}

// An error is read in the field it is written in: in English all of it fits the field at the
// form's geometry, so that the word that matters is seen, also where no tooltip can be shown.
TEST_P(LanguageTest, EveryErrorTextFitsItsField)
{
    if (GetParam() != TLanguage::English)
        GTEST_SKIP() << "the Russian texts are the form's own, kept as they are";
    const struct {
        QLineEdit* field;
        int code;
    } errors[] = {{ui().edStkAdd, DSTRUCT::DS_ERR_FULL},
                  {ui().edStkAdd, DSTRUCT::DS_ERR_NOMEM},
                  {ui().edStkRead, DSTRUCT::DS_ERR_EMPTY}};
    for (const auto& error : errors) {
        const QString text = QString::fromUtf8(FORM::ErrorText(error.code, GetParam()));
        QStyleOptionFrame option;
        option.initFrom(error.field);
        option.lineWidth =
            error.field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, error.field);
        const QRect contents =
            error.field->style()->subElementRect(QStyle::SE_LineEditContents, &option, error.field);
        const QMargins margins = error.field->textMargins();
        // The field's own margin on either side of its text, as Qt lays a line edit out.
        constexpr int LineEditMargin = 2;
        const int room = contents.width() - margins.left() - margins.right() - 2 * LineEditMargin;
        const int needed = QFontMetrics(error.field->font()).horizontalAdvance(text);
        EXPECT_LE(needed, room) << error.field->objectName().toStdString() << ": \"" << text.toStdString()
                                << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest, testing::Values(TLanguage::Russian, TLanguage::English),
                         [](const testing::TestParamInfo<TLanguage>& info) {
                             return std::string(I18N::LanguageCode(info.param));
                         });

} // namespace
