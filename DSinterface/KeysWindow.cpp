/*
 * Lists the program's keys and their commands in a read-only table of two columns. The constructor
 * sizes the table by FORM::KeyRows(), and Retranslate() fills it, then and at each change of
 * language, and refits the window's minimum size to the new texts.
 */
#include "DSinterface/KeysWindow.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DSinterface/Texts.h"
#include "form/Commands.h"

TKeysWindow::TKeysWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("KeysWindow"));
    Table = new QTableWidget(static_cast<int>(FORM::KeyRows().size()), 2, this);
    Table->setObjectName(QStringLiteral("KeysTable"));
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setWordWrap(false);
    Table->horizontalHeader()->setStretchLastSection(true);
    // The whole list in view, without a scroll bar, as long as the screen allows.
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Retranslate();
    // Comes after Retranslate(), which creates the cells, so that the keyboard starts on a filled
    // one.
    Table->setCurrentCell(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table);
    setFocusProxy(Table);
}

void TKeysWindow::Retranslate()
{
    setWindowTitle(Tr(I18N::TText::CommandKeys));
    Table->setAccessibleName(Tr(I18N::TText::CommandKeys));
    Table->setHorizontalHeaderLabels({Tr(I18N::TText::CommandKeys), Tr(I18N::TText::KeysColumnCommand)});
    const std::vector<FORM::TKeyRow> rows = FORM::KeyRows();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const FORM::TKeyRow& line = rows[static_cast<std::size_t>(row)];
        // The table owns its items and deletes the one it replaces, so refilling leaks nothing.
        Table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(line.Keys)));
        Table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(line.Caption)));
    }
    FitTable();
}

// Columns and rows are fitted first, because the header lengths read below are the sums of their
// sizes. The frame counts on both sides: a width of 1 adds 2.
void TKeysWindow::FitTable()
{
    Table->resizeColumnsToContents();
    Table->resizeRowsToContents();
    const int frame = 2 * Table->frameWidth();
    Table->setMinimumSize(Table->horizontalHeader()->length() + frame,
                          Table->horizontalHeader()->height() + Table->verticalHeader()->length() + frame);
}
