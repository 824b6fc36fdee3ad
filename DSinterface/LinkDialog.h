#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A link to a state in a small dialog: the window's own shown to be copied (its field read-only and
// selected, the Copy button putting it on the clipboard), or one the student pastes to open.
class TLinkDialog : public QDialog {
    Q_OBJECT
public:
    enum class TMode { Share, Open };
    TLinkDialog(TMode Mode, const QString& Link, QWidget* Parent);

    QString Link() const;
    QLineEdit* Field = nullptr;
    // Copy in the share dialog, Open in the other.
    QPushButton* Action = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void Copy();
    void SelectFromStart();

    QLabel* label_ = nullptr;
};
