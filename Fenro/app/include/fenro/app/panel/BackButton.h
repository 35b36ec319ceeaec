#pragma once

#include <QAbstractButton>

namespace fenro {

// The panel's second page's way back: a chevron on a round control-fill button with a 1-point
// inner border.
class BackButton : public QAbstractButton {
public:
    static constexpr int side = 26;

    explicit BackButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace fenro
