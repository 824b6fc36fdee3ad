#include "DSinterface/HistoryWindow.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "DSinterface/SaveFile.h"
#include "DSinterface/Texts.h"
#include "form/Pictures.h"

namespace {

// Each displayed row starts with one of these two; both are UTF-8 and go through fromUtf8 in
// data().
const char* const CurrentMark = "▶ ";
const char* const OtherMark = "   ";
constexpr int StartWidth = 480;
constexpr int StartHeight = 420;
// The palette's disabled grey is too pale to read on the list's white; this grey, the page's too,
// reads at WCAG AA's 4.5:1 and still looks undone beside the black lines.
const QColor UndoneText(0x6b, 0x6b, 0x6b);
const QColor FailedText(Qt::darkRed);

} // namespace

// Keeps a reference, so History must outlive the model. There is one row more than entries, for
// the start: 5 entries give 6 rows.
THistoryModel::THistoryModel(const FORM::THistory& History, QObject* parent)
    : QAbstractListModel(parent),
      history_(History),
      rows_(History.Count() + 1),
      dropped_(History.Dropped()),
      position_(History.Position())
{
}

int THistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

// Row must be between 0 and the history's Count(), since it is turned into an entry index without
// a check.
QString THistoryModel::RowText(int Row) const
{
    if (Row == 0)
        return Tr(I18N::TText::HistoryStart);
    const FORM::THistoryEntry& entry = history_.Entry(Row - 1);
    // Dropped entries still count in the number: with 10 dropped, row 2 is entry 1 of those kept
    // and reads "12. ".
    QString text =
        QStringLiteral("%1. ").arg(history_.Dropped() + Row) + QString::fromStdString(entry.Action);
    if (!entry.Outcome.empty())
        text += QStringLiteral(" — ") + QString::fromStdString(entry.Outcome);
    return text;
}

// The steps ahead of the current state are greyed, as they are undone.
QVariant THistoryModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rows_)
        return {};
    const bool current = row == history_.Position();
    switch (role) {
    case Qt::DisplayRole: return QString::fromUtf8(current ? CurrentMark : OtherMark) + RowText(row);
    case Qt::FontRole:
        if (current) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        // Tested before Failed, so a failed step that is undone is grey, not red. Row 0 has no
        // entry, hence the row > 0 below.
        if (row > history_.Position())
            return QBrush(UndoneText);
        if (row > 0 && history_.Entry(row - 1).Failed)
            return QBrush(FailedText);
        return {};
    // A screen reader reads the line without its mark, and hears what the mark and the grey show.
    case Qt::AccessibleTextRole: return RowText(row);
    case Qt::AccessibleDescriptionRole:
        if (current)
            return Tr(I18N::TText::HistoryLineCurrent);
        if (row > history_.Position())
            return Tr(I18N::TText::HistoryLineUndone);
        return {};
    default: return {};
    }
}

void THistoryModel::Changed()
{
    const int rows = history_.Count() + 1;
    // With nothing dropped and no fewer rows, the old rows keep their places and the view keeps
    // its scroll and current line. A drop shifts every entry to another row, so it needs the
    // reset.
    if (history_.Dropped() == dropped_ && rows >= rows_) {
        if (rows > rows_) {
            // Qt wants the new rows named before rowCount() changes: going from 6 rows to 7
            // announces row 6 to row 6.
            beginInsertRows(QModelIndex(), rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
        const int first = std::min(position_, history_.Position());
        const int last = std::max(position_, history_.Position());
        position_ = history_.Position();
        // Repaints from the earlier of the two positions to the last row, as an entry may have
        // been replaced without a change of count. With 5 entries, an undo and then a new add
        // leave 6 rows, but row 5 has new text; the position went from 4 to 5, so rows 4 and 5 are
        // repainted.
        emit dataChanged(index(first), index(std::max(last, rows_ - 1)));
        return;
    }
    beginResetModel();
    rows_ = rows;
    dropped_ = history_.Dropped();
    position_ = history_.Position();
    endResetModel();
}

void THistoryModel::Reworded()
{
    // Texts are made on request, so an empty reset is enough to have the view ask again. It also
    // loses the current line, which Refresh() sets back.
    beginResetModel();
    endResetModel();
}

THistoryWindow::THistoryWindow(FORM::TFormCore& Core, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(Core)
{
    setWindowTitle(Tr(I18N::TText::HistoryTitle));
    setObjectName(QStringLiteral("HistoryWindow"));
    resize(StartWidth, StartHeight);
    auto* layout = new QVBoxLayout(this);
    Model = new THistoryModel(core_.History(), this);
    List = new QListView(this);
    List->setModel(Model);
    // The view may take one row's size for all, so a long history is not measured line by line.
    List->setUniformItemSizes(true);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionMode(QAbstractItemView::NoSelection);
    List->setAccessibleName(Tr(I18N::TText::HistoryTitle));
    layout->addWidget(List, 1);
    auto* buttons = new QHBoxLayout;
    btnUndo = new QPushButton(Tr(I18N::TText::UndoButton), this);
    btnRedo = new QPushButton(Tr(I18N::TText::RedoButton), this);
    btnSave = new QPushButton(Tr(I18N::TText::SaveCsv), this);
    buttons->addWidget(btnUndo);
    buttons->addWidget(btnRedo);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    layout->addLayout(buttons);

    // Row k is the state after entry k, so the row number is the position to step to.
    connect(List, &QListView::clicked, this, [this](const QModelIndex& index) { core_.StepTo(index.row()); });
    connect(List, &QListView::activated, this, [this](const QModelIndex& index) {
        core_.StepTo(index.row());
        // Row k belongs to entry k - 1. Row 0 has no entry and gives -1, as if there were no
        // repacking.
        if (const int record = index.row() > 0 ? core_.RepackingOfEntry(index.row() - 1) : -1; record >= 0)
            emit ExplainRequested(record);
    });
    connect(btnUndo, &QPushButton::clicked, this, [this] { core_.Undo(); });
    connect(btnRedo, &QPushButton::clicked, this, [this] { core_.Redo(); });
    connect(btnSave, &QPushButton::clicked, this, &THistoryWindow::SaveCsv);
    Refresh();
}

// The newest entries stay in view; after a step back the current one does.
void THistoryWindow::Refresh()
{
    Model->Changed();
    const FORM::THistory& history = core_.History();
    if (history.Position() == history.Count())
        List->scrollToBottom();
    else
        List->scrollTo(Model->index(history.Position()));
    btnUndo->setEnabled(history.CanUndo());
    btnRedo->setEnabled(history.CanRedo());
    if (isVisible())
        FollowPosition();
}

// The list's focus mark, and Enter, are on the line where the history stands, until the keys
// move them. Qt 6.4's list tells a screen reader that its new current line has the focus even
// while the window is closed, and Orca then reads the closed window: the mark is set only while
// the window is shown, and taken away as it closes.
void THistoryWindow::FollowPosition()
{
    const int position = core_.History().Position();
    if (position != focusedPosition_ || !List->currentIndex().isValid()) {
        focusedPosition_ = position;
        List->setCurrentIndex(Model->index(focusedPosition_));
    }
}

void THistoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FollowPosition();
}

void THistoryWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    List->setCurrentIndex(QModelIndex());
}

void THistoryWindow::Retranslate()
{
    setWindowTitle(Tr(I18N::TText::HistoryTitle));
    btnUndo->setText(Tr(I18N::TText::UndoButton));
    btnRedo->setText(Tr(I18N::TText::RedoButton));
    btnSave->setText(Tr(I18N::TText::SaveCsv));
    Model->Reworded();
    Refresh();
}

QString THistoryWindow::SaveCsv()
{
    return SAVE::SaveCsv(this, Tr(I18N::TText::SaveHistoryTitle),
                         FORM::SuggestedFileName(core_.Model(), FORM::TSaved::History),
                         core_.History().Csv());
}
