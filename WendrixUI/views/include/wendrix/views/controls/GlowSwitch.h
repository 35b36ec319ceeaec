#pragma once

#include "wendrix/system/Binding.h"

#include <QAbstractButton>

#include <cstdint>
#include <optional>

class QPainter;

namespace wendrix {

// The kit's switch: the caller's label at the leading edge and a 38 × 22 capsule switch at the
// trailing edge, at least 32 points apart; the whole row flips the value. On, the track is filled
// with the accent gradient and glows, and the knob sits at the trailing end; off, the knob sits
// at the leading end. The knob travels with the kit's spring. Under a parent that hides labels
// (`ViewEnvironment::setLabelsHidden`) only the switch shows. Its accessible value is "On" or
// "Off". Disabled, the whole switch is faded to `disabledOpacity`.
class GlowSwitch : public QAbstractButton {
public:
    // A switch that reads and writes `value` (read when it paints, written when flipped).
    GlowSwitch(const QString& label, Binding<bool> value, QWidget* parent = nullptr);
    ~GlowSwitch() override;

    static constexpr double switchWidth = 38;
    static constexpr double switchHeight = 22;
    // The opacity of the whole while the switch is disabled.
    static constexpr double disabledOpacity = 0.4;

    // Where the switch and the knob are drawn now.
    QRectF switchRect() const;
    QRectF knobRect() const;
    // 0 with the knob at the leading end, 1 at the trailing end.
    double knobPosition() const { return position_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    void follow(bool on);
    void paintSwitch(QPainter& painter);

    Binding<bool> value_;
    double position_ = 0;
    std::optional<std::uint64_t> travel_;
};

} // namespace wendrix
