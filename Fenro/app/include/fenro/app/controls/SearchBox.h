#pragma once

#include "wendrix/system/Binding.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLineEdit;

namespace fenro {

// A capsule-shaped search field driven from the keyboard: the arrow keys move a selection that
// belongs to the caller, Return carries it out, Escape empties the field. A magnifying glass,
// the input and, while there is text, a clear button, in a row 28 points high. Each key the
// caller does not use goes on: Escape in an empty field reaches the window, arrows the input.
// The input takes the focus on the next turn of the event loop after it is first shown.
class SearchBox : public QWidget {
public:
    // `move` is asked to move the selection by +1 (down) or -1 (up), `submit` to carry it out;
    // each answers whether it used the key.
    SearchBox(const QString& prompt, wendrix::Binding<QString> text, std::function<bool(int)> move,
              std::function<bool()> submit, QWidget* parent = nullptr);

    static constexpr double height = 28;
    static constexpr double padding = 10;
    static constexpr double spacing = 6;
    static constexpr double symbolSize = 12;

    QLineEdit* input() const { return input_; }
    QAbstractButton* clearButton() const { return clear_; }
    bool focused() const;
    // The border: 1.5 points while focused, else 1.
    static double ringWidth(bool focused) { return focused ? 1.5 : 1; }
    // Brings the input and the clear button in line with the caller's text.
    void follow();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(int key);

    wendrix::Binding<QString> text_;
    std::function<bool(int)> move_;
    std::function<bool()> submit_;
    QLineEdit* input_;
    QAbstractButton* clear_;
    bool focusAsked_ = false;
};

} // namespace fenro
