#pragma once

#include <QWidget>

namespace wendrix {

// The outline of a round badge laid over it: a 1-point white circle inside the widget's edge at
// `opacity`. It takes no clicks.
class BadgeRing : public QWidget {
public:
    BadgeRing(double opacity, QWidget* parent);

    double opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_;
};

} // namespace wendrix
