/*
 * Keeps the number only as the line edit's text: reads parse it afresh, while SetValue clamps and
 * writes it, and textChanged raises Change. Typing is never rejected, so range and syntax are
 * enforced later, by stepping or leaving the field.
 */
#include "vcl/qt/SpinEdit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace VCL {

TCSpinEdit::TCSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->setText("1");
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { emit Change(); });
}

bool TCSpinEdit::Number(int& Value) const
{
    bool ok = false;
    const int value = lineEdit()->text().trimmed().toInt(&ok);
    if (ok)
        Value = value;
    return ok;
}

int TCSpinEdit::Value() const
{
    int value = 1;
    return Number(value) ? value : 1;
}

// std::clamp needs a lower bound no greater than the upper; with min 5 and max 3 the range
// collapses to 5.
int TCSpinEdit::Clamped(int Value) const { return std::clamp(Value, min_, std::max(min_, max_)); }

void TCSpinEdit::SetValue(int Value) { lineEdit()->setText(QString::number(Clamped(Value))); }

void TCSpinEdit::SetText(const QString& Text)
{
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(Text);
}

// Clamping before the step makes a typed 50 with maximum 10 step down to 9, not 10.
void TCSpinEdit::stepBy(int steps) { SetValue(Clamped(Value()) + steps); }

QValidator::State TCSpinEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

QAbstractSpinBox::StepEnabled TCSpinEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (Value() < max_)
        enabled |= StepUpEnabled;
    if (Value() > min_)
        enabled |= StepDownEnabled;
    return enabled;
}

void TCSpinEdit::focusOutEvent(QFocusEvent* event)
{
    int value = 1;
    if (!Number(value))
        lineEdit()->setText("1");
    else
        SetValue(value);
    QAbstractSpinBox::focusOutEvent(event);
}

} // namespace VCL
