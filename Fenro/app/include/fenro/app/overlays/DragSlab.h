#pragma once

#include "fenro/app/ports/DragLook.h"
#include "wendrix/views/paint/Painting.h"

#include <QRegion>
#include <QWidget>

namespace fenro {

// The slab that marks where a window goes: a rounded rectangle (radius 14) of translucent white
// tinted with the accent, with the accent's glowing border or a thin white edge, drawn inside the
// widget set in by `inset` on every side so the glow has room. Hidden from assistive technologies.
// Without a compositor's blur behind it, the frosted backing is a faint white wash.
//
// The glow is blurred once for a pixel ratio and accent and kept while the slab shows: a fade or a
// move draws the slab again at every frame with nothing of it changed, and a glide, which sizes it
// anew at every frame, only draws the kept blur out to each size. Hiding drops it.
class DragSlab : public QWidget {
public:
    static constexpr double radius = 14;

    explicit DragSlab(DragLook look = {}, int inset = 0);

    const DragLook& look() const { return look_; }
    void setLook(DragLook look);
    // Whether only the rounded edge shows (its panel shaped to `edgeShape` where no compositor
    // runs): the glow, which the shape hides but costs the most to draw, is left out.
    bool edgeOnly() const { return edgeOnly_; }
    void setEdgeOnly(bool edgeOnly);
    int inset() const { return inset_; }
    // The slab's own rectangle in this widget.
    QRectF slab() const;
    // The slab's rounded edge, `edge` wide inside `box`: the shape of its panel where no compositor
    // draws translucent windows (without one the faint fill and the glow's room would show dark).
    static QRegion edgeShape(const QRectF& box, double edge = edgeWidth);
    static constexpr double edgeWidth = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    DragLook look_;
    int inset_;
    bool edgeOnly_ = false;
    // The glow's two blurred shadows.
    wendrix::Painting::KeptShadow near_, far_;
};

} // namespace fenro
