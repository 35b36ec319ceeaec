#pragma once

#include <QWidget>

namespace wendrix {

class ShadowEffect;

// The card every group of settings stands on: a rounded rectangle of `radius` filled with the
// card colour, casting the card shadow, with a 1-point border that runs from the card sheen at
// the top to the card stroke at the bottom. The caller lays out the content inside, with its own
// margins.
class GlassCard : public QWidget {
public:
    explicit GlassCard(double radius, QWidget* parent = nullptr);

    double radius() const { return radius_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    ShadowEffect* shadow_;
};

} // namespace wendrix
