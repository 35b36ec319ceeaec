#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutRef.h"

#include "wendrix/motion/Animator.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace fenro {

// One throw target on the ring: a small card with the picture of the layout the slot throws to.
// Lit, it grows to 1.12 with an accent border and shadow; quiet (another slot is lit), its picture
// loses its colour and fades to 70 %. A change of either springs there with the kit's travel
// spring (its reduced form under reduced motion). The widget leaves room around the card for the
// growth and the shadow; the card is centred in it.
class ThrowChip : public QWidget {
public:
    // Room around the card on every side.
    static constexpr int margin = 10;
    static constexpr double litScale = 1.12;
    static constexpr double quietOpacity = 0.7;

    ThrowChip(LayoutRef ref, std::vector<CustomLayout> customs, bool small, QWidget* parent = nullptr);
    ~ThrowChip() override;

    // The card's size: 40 × 28 small (the far ring), 46 × 33 otherwise.
    static QSizeF cardSize(bool small);

    const LayoutRef& ref() const { return ref_; }
    bool lit() const { return lit_; }
    bool quiet() const { return quiet_; }
    bool small() const { return small_; }
    // Springs to the new look; `animate` false takes it at once.
    void setLit(bool lit, bool quiet, bool animate = true);

    // How far the chip is on its way to lit and to quiet now: 0 not at all, 1 all the way (the
    // spring may pass 1 for a moment).
    double litAmount() const { return litAmount_; }
    double quietAmount() const { return quietAmount_; }

    // The card as drawn now (after its scale), in the widget's coordinates.
    QRectF card() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LayoutRef ref_;
    std::vector<CustomLayout> customs_;
    bool small_;
    bool lit_ = false;
    bool quiet_ = false;
    double litAmount_ = 0;
    double quietAmount_ = 0;
    std::optional<wendrix::Animator::Id> run_;
};

} // namespace fenro
