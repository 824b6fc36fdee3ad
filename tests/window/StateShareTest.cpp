#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "DSinterface/LinkDialog.h"
#include "DSinterface/SaveFile.h"
#include "DSinterface/Translators.h"
#include "form/StateLink.h"
#include "form/StateShare.h"
#include "form/StateText.h"
#include "tests/window/WindowFixture.h"

using FORM::TCommand;

namespace {

// The file dialogs answered with paths of a folder of the test's own, and what the window tells of
// a refusal kept.
class StateShareTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        saved_ = SAVE::Asker();
        SAVE::Asker().AskPath = [this](QWidget*, const QString&, const QStringList&, QString&,
                                       const QString& Offered) {
            offered << Offered;
            return answer;
        };
        SAVE::Asker().AskOpenPath = [this](QWidget*, const QString&, const QStringList& Filters,
                                           const QString&) {
            filters = Filters;
            return answer;
        };
        SAVE::Asker().Tell = [this](QWidget*, const QString&, const QString& Text) { told << Text; };
        ASSERT_TRUE(folder.isValid());
        // A window a student has worked in: a few adds on the system's fourth stack.
        ui().rbNStacks->setChecked(true);
        SelectActive(3);
        AddTimes(4);
    }
    void TearDown() override
    {
        SAVE::Asker() = saved_;
        WindowTest::TearDown();
    }

    std::string Written() const
    {
        return FORM::WriteStateText(form->Core().Model(), form->Core().Model().Language);
    }
    QString Path(const char* Name) const { return folder.filePath(QString::fromLatin1(Name)); }
    void WriteFile(const char* Name, const QByteArray& Bytes) const
    {
        QFile file(Path(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }
    // The window changed from the state kept, so that an opened state shows.
    void WorkOn()
    {
        ui().rbQueue->setChecked(true);
        AddTimes(3);
    }
    void Drop(const QString& Path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
    }
    TLinkDialog* Dialog(const char* Name) const
    {
        QApplication::processEvents();
        return form->findChild<TLinkDialog*>(QString::fromLatin1(Name));
    }

    QTemporaryDir folder;
    QString answer;
    QStringList offered;
    QStringList filters;
    QStringList told;

private:
    SAVE::TAsker saved_;
};

} // namespace

// Ctrl+K shows the link selected in a read-only field named for a screen reader; Copy puts it on
// the clipboard, and pasted into another window's dialog (Ctrl+Shift+V) it opens this state.
TEST_F(StateShareTest, TheLinkSharedOpensTheSameStateInAnotherWindow)
{
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
    TLinkDialog* share = Dialog("ShareDialog");
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isVisible());
    const QString link = share->Field->text();
    EXPECT_TRUE(link.startsWith(QLatin1String(DS_PAGE_ADDRESS) + QLatin1String("#state=1.")))
        << link.toStdString();
    EXPECT_TRUE(share->Field->isReadOnly());
    EXPECT_EQ(share->Field->selectedText(), link);
    EXPECT_FALSE(share->Field->accessibleName().isEmpty());
    QApplication::clipboard()->clear();
    share->Action->click();
    EXPECT_EQ(QApplication::clipboard()->text(), link);
    share->CloseButton->click();
    QApplication::processEvents();
    EXPECT_EQ(Dialog("ShareDialog"), nullptr);

    const std::string shared = Written();
    TForm1 other;
    other.show();
    other.RunCommand(TCommand::OpenStateLink);
    QApplication::processEvents();
    TLinkDialog* paste = other.findChild<TLinkDialog*>(QStringLiteral("OpenLinkDialog"));
    ASSERT_NE(paste, nullptr);
    EXPECT_FALSE(paste->Field->isReadOnly());
    paste->Field->setText(QLatin1String("  ") + link + QLatin1String("\n"));
    paste->Action->click();
    QApplication::processEvents();
    EXPECT_EQ(FORM::WriteStateText(other.Core().Model(), other.Core().Model().Language), shared);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

// The state is saved as a document under the name the other saves are offered under, and opened
// from the file asked for or dropped on the window.
TEST_F(StateShareTest, TheStateSavedInAFileOpensFromTheDialogAndByADrop)
{
    const std::string saved = Written();
    answer = Path("mine");
    form->RunCommand(TCommand::SaveState);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered[0].endsWith(QStringLiteral("/состояние.json"))) << offered[0].toStdString();
    QFile file(Path("mine.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), saved);

    WorkOn();
    ASSERT_NE(Written(), saved);
    answer = Path("mine.json");
    form->RunCommand(TCommand::OpenState);
    EXPECT_EQ(filters, QStringList{QLatin1String(SAVE::StateFilter)});
    EXPECT_EQ(Written(), saved);

    WorkOn();
    Drop(Path("mine.json"));
    EXPECT_EQ(Written(), saved);
    // The history starts afresh from the state opened.
    EXPECT_EQ(form->Core().History().Count(), 0);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

// A state of the other language opens in it, the window's own captions with it.
TEST_F(StateShareTest, AStateInTheOtherLanguageGoesOnInIt)
{
    const TTranslators translators(I18N::TLanguage::Russian);
    form->ChooseLanguage(I18N::TLanguage::English);
    const QString title = form->windowTitle();
    const std::string english = Written();
    form->ChooseLanguage(I18N::TLanguage::Russian);
    ASSERT_NE(form->windowTitle(), title);
    EXPECT_EQ(form->OpenGivenState(english), QString());
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(I18N::Language(), I18N::TLanguage::English);
    form->ChooseLanguage(I18N::TLanguage::Russian);
}

// A file or a link that cannot be a state is refused with its message in a box, and the window
// stays exactly as it was, its history too.
TEST_F(StateShareTest, WhatIsRefusedIsToldAndLeavesTheWindowAsItWas)
{
    WriteFile("huge.json", QByteArray(static_cast<qsizetype>(FORM::StateTextLimit) * 2, ' '));
    WriteFile("picture.png", QByteArray("\x89PNG\r\n\x1A\n", 8));
    std::string other = Written();
    other.replace(other.find("\"version\": 1"), 12, "\"version\": 9");
    WriteFile("other.json", QByteArray::fromStdString(other));
    const std::string link = FORM::ShareLink("https://example.org/", form->Core().Model());
    const std::string damaged = link.substr(0, link.size() - 4);
    const struct {
        const char* Name;
        std::function<void()> Open;
        const char* Says;
    } cases[] = {
        {"a huge file asked for", [&] { answer = Path("huge.json"), form->RunCommand(TCommand::OpenState); },
         "больше 65536 байт"},
        {"another file dropped", [&] { Drop(Path("picture.png")); }, "это не состояние программы"},
        {"a document of another version", [&] { form->OpenStatePath(Path("other.json")); }, "version"},
        {"a file that is not there", [&] { form->OpenStateArgument(Path("none.json")); }, "не открывается"},
        {"a damaged link pasted",
         [&] {
             form->RunCommand(TCommand::OpenStateLink);
             TLinkDialog* paste = Dialog("OpenLinkDialog");
             ASSERT_NE(paste, nullptr);
             paste->Field->setText(QString::fromStdString(damaged));
             paste->Action->click();
         },
         "ссылка повреждена"},
        {"a link of another version given",
         [&] { form->OpenStateArgument(QStringLiteral("https://x/#state=4.AAAA")); }, "ссылка версии 4"},
    };
    for (const auto& c : cases) {
        const FORM::TModel before = form->Core().Model();
        const int entries = form->Core().History().Count();
        told.clear();
        c.Open();
        QApplication::processEvents();
        ASSERT_EQ(told.size(), 1) << c.Name;
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("Состояние не открыто: "))) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.Says))) << c.Name << ": " << told[0].toStdString();
        EXPECT_TRUE(form->Core().Model() == before) << c.Name;
        EXPECT_EQ(form->Core().History().Count(), entries) << c.Name;
    }
}
