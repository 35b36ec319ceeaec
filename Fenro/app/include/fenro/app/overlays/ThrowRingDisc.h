#pragma once

#include "fenro/app/overlays/ThrowTargetsState.h"
#include "wendrix/views/paint/Painting.h"

#include <QWidget>

#include <map>
#include <optional>
#include <vector>

namespace fenro {

class ThrowChip;

// The throw targets drawn on a disc: a tinted disc with an edge, a dashed guide circle between
// the two rings, an accent dot at the centre, and one chip per slot that has a target, on the
// near or far ring in the slot's direction. The lit slot's chip is lit and every other chip
// quiet. The pointer tab of the settings draws one with radii of its own. Hidden from assistive
// technologies.
class ThrowRingDisc : public QWidget {
public:
    ThrowRingDisc(double nearRadius, double farRadius, QWidget* parent = nullptr);

    // A slot's chip centre relative to the ring's centre (y downwards), whole points: up is
    // (0, −r), right (r, 0), the diagonals at 45°; r is the slot's ring's radius.
    static QPointF offset(ThrowSlot slot, double nearRadius, double farRadius);

    void setTargets(const ThrowTargetsState::Slots& slots, const std::vector<CustomLayout>& customs);
    void setLit(std::optional<ThrowSlot> lit);

    const std::optional<ThrowSlot>& lit() const { return lit_; }
    // The disc, its guide and its dot drawn at this opacity (the chips keep theirs).
    void setOpacity(double opacity);
    double opacity() const { return opacity_; }
    // The chip of a slot; none when the slot has no target.
    ThrowChip* chip(ThrowSlot slot) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void placeChips();
    void applyLit(bool animate);

    double near_;
    double far_;
    std::optional<ThrowSlot> lit_;
    double opacity_ = 1;
    std::map<ThrowSlot, ThrowChip*> chips_;
    // The disc's shadow, blurred once for its size and look while it shows (every frame of its
    // fade draws the disc again).
    wendrix::Painting::KeptShadow shadow_;
};

} // namespace fenro
