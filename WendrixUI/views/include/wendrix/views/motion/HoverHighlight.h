#pragma once

#include "wendrix/views/paint/CoverLayer.h"

namespace wendrix {

// A faint white rounded rectangle laid over a widget's whole area while the pointer is over it;
// it takes no clicks. `amount` 0 draws nothing, 1 the full highlight (white at 5 %).
class HoverHighlight : public CoverLayer {
public:
    HoverHighlight(double radius, QWidget* over);

    double amount() const { return amount_; }
    void setAmount(double amount);
    // The highlight's white opacity at `amount`.
    static double opacity(double amount);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    double amount_ = 0;
};

} // namespace wendrix
