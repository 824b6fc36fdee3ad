#pragma once

#include <QAbstractListModel>
#include <QWidget>

#include "form/FormCore.h"

class QListView;
class QPushButton;

// The history as a list: row 0 the start, row k the state after entry k. A model, so that a long
// history is not copied into items at every tick.
class THistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit THistoryModel(const FORM::THistory& History, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The history changed: rows appended at the end are only added, any other change resets.
    void Changed();
    // Every row's words changed.
    void Reworded();
    // A row's text: "12. Добавить 42 в стек № 3 — Перепаковка".
    QString RowText(int Row) const;

private:
    const FORM::THistory& history_;
    int rows_ = 0;
    int dropped_ = 0;
    int position_ = 0;
};

// The companion window "История": the operations one per line, the newest in view, the current
// state marked; a click on a line steps to the state after it, and activating the line of an add
// that repacked (a double click, Enter) also asks for that repacking's explanation.
class THistoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit THistoryWindow(FORM::TFormCore& Core, QWidget* parent = nullptr);

    // The core's history changed.
    void Refresh();
    // Every text in the catalogue's language now.
    void Retranslate();
    QString SaveCsv();

    QListView* List = nullptr;
    QPushButton* btnUndo = nullptr;
    QPushButton* btnRedo = nullptr;
    QPushButton* btnSave = nullptr;
    THistoryModel* Model = nullptr;

signals:
    // Record is the repacking's place in the core's Repackings().
    void ExplainRequested(int Record);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FollowPosition();

    FORM::TFormCore& core_;
    int focusedPosition_ = -1;
};
