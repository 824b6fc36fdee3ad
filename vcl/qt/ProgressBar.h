#pragma once

#include <QWidget>

namespace VCL {

// The progress bar: a bar without text. Unlike QProgressBar, a new position only schedules a
// repaint, so a handler that moves it many times a second never paints the window synchronously.
class TProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* parent = nullptr);

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int value() const { return position_; }
    void setMinimum(int Value);
    void setMaximum(int Value);
    // Kept within minimum … maximum, as the platform's bar keeps its position.
    void setValue(int Value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

} // namespace VCL
