#pragma once

#include "wendrix/views/motion/MotionAttachment.h"

#include <cstdint>
#include <optional>

namespace wendrix {

class HoverHighlight;

// Lifts a widget a little while the pointer is over it: a faint white highlight of corner
// `radius` over it, a scale of 1.02 about its centre and a soft shadow under it, easing in and out
// over the quick motion. Under reduced motion only the highlight fades in and out.
class HoverLift : public MotionAttachment {
public:
    static HoverLift* attach(QWidget* widget, double radius);

    bool hovering() const { return hovering_; }
    // How far the lift has gone: 0 at rest, 1 while hovered.
    double amount() const { return amount_; }
    HoverHighlight* highlight() const { return highlight_; }

    // The scale and shadow `amount` of the way into the lift; none under reduced motion.
    static Pose lifted(double amount, bool reduce);

    ~HoverLift() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HoverLift(QWidget* widget, double radius);
    void hover(bool inside);
    void show(double amount);

    bool hovering_ = false;
    double amount_ = 0;
    HoverHighlight* highlight_;
    std::optional<std::uint64_t> run_;
};

} // namespace wendrix
