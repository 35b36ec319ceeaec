#pragma once

#include <QAbstractButton>

namespace fenro {

// The plain remove button of a list entry: a bold cross of `side` points in tertiary ink with
// nothing behind it, in a box 5 points larger.
class RemoveButton : public QAbstractButton {
public:
    explicit RemoveButton(double side, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double side_;
};

} // namespace fenro
