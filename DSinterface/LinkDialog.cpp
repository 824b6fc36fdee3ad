#include "DSinterface/LinkDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DSinterface/Texts.h"
#include "vcl/qt/Accessible.h"

namespace {

// A link of a written state is about 1,600 characters: the field shows its start, as wide as a
// line of this many characters.
constexpr int FieldColumns = 60;

} // namespace

TLinkDialog::TLinkDialog(TMode Mode, const QString& Link, QWidget* Parent) : QDialog(Parent)
{
    using I18N::TText;
    const bool share = Mode == TMode::Share;
    setObjectName(share ? QStringLiteral("ShareDialog") : QStringLiteral("OpenLinkDialog"));
    setWindowTitle(Tr(share ? TText::ShareTitle : TText::OpenLinkTitle));
    label_ = new QLabel(Tr(share ? TText::ShareLinkLabel : TText::OpenLinkLabel), this);
    Field = new QLineEdit(Link, this);
    Field->setObjectName(QStringLiteral("LinkField"));
    Field->setReadOnly(share);
    Field->setAccessibleName(label_->text());
    label_->setBuddy(Field);
    Field->setMinimumWidth(QFontMetrics(Field->font()).averageCharWidth() * FieldColumns);
    Action = new QPushButton(Tr(share ? TText::ShareCopy : TText::OpenLinkOpen), this);
    Action->setObjectName(QStringLiteral("LinkAction"));
    Action->setDefault(true);
    CloseButton = new QPushButton(Tr(share ? TText::Close : TText::Cancel), this);
    CloseButton->setObjectName(QStringLiteral("LinkClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Action);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(Field);
    layout->addLayout(buttons);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    if (share) {
        connect(Action, &QPushButton::clicked, this, &TLinkDialog::Copy);
        SelectFromStart();
    } else {
        connect(Action, &QPushButton::clicked, this, &QDialog::accept);
    }
    Field->setFocus();
}

// Selected from its end back to its start, the field shows the link's start, the page's address.
void TLinkDialog::SelectFromStart()
{
    const auto length = static_cast<int>(Field->text().size());
    Field->setSelection(length, -length);
}

QString TLinkDialog::Link() const { return Field->text().trimmed(); }

// The field stays selected, so that Ctrl+C copies it too; a screen reader is told it is copied.
void TLinkDialog::Copy()
{
    QApplication::clipboard()->setText(Field->text());
    SelectFromStart();
    VCL::Announce(Field, Tr(I18N::TText::ShareCopied));
}
