#pragma once

#include <QWidget>

class QTableWidget;

// The companion window "Клавиши" (F1): every key of the program with what it does, in a table a
// screen reader walks cell by cell. Made from the core's list (FORM::KeyRows), so it cannot tell
// of a key the program does not have.
class TKeysWindow : public QWidget {
    Q_OBJECT
public:
    explicit TKeysWindow(QWidget* parent = nullptr);

    // The texts again, in the program's language now.
    void Retranslate();

    QTableWidget* Table = nullptr;

private:
    void FitTable();
};
