#pragma once

#include <QAbstractSpinBox>

namespace VCL {

// The spin edit: a number field with arrows. Every change of its text raises Change, also
// each keystroke; its arrows and the loss of focus keep the value within MinValue … MaxValue,
// and a text that is not a number reads as 1 and is replaced by "1" when the field is left.
class TCSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    int Value() const;
    void SetValue(int Value);
    // The text as it is, raising no event.
    void SetText(const QString& Text);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetMinValue(int Value) { min_ = Value; }
    // Changes the range only: the text stays and no event is raised.
    void SetMaxValue(int Value) { max_ = Value; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void Change();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Clamped(int Value) const;
    bool Number(int& Value) const;

    int min_ = 1;
    int max_ = 1;
};

} // namespace VCL
