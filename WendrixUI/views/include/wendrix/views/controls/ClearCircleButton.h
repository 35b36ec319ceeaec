#pragma once

#include <QAbstractButton>

namespace wendrix {

// The small button that empties a field: a cross cut out of a 12-point filled circle in the
// tertiary ink, named "Clear shortcut" for assistive technologies and in its tooltip. It never
// takes the keyboard focus.
class ClearCircleButton : public QAbstractButton {
public:
    explicit ClearCircleButton(QWidget* parent = nullptr);

    static constexpr int size = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wendrix
