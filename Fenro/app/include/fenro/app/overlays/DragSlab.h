#pragma once

#include "fenro/app/ports/DragLook.h"
#include "wendrix/views/paint/Painting.h"

#include <QColor>
#include <QPixmap>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace fenro {

// The slab that marks where a window goes: a rounded rectangle (radius 14) of translucent white
// tinted with the accent, with the accent's glowing border or a thin white edge, drawn inside the
// widget set in by `inset` on every side so the glow has room. Hidden from assistive technologies.
// Without a compositor's blur behind it, the frosted backing is a faint white wash.
//
// The glow is blurred once for a pixel ratio and accent and kept while the slab shows: a fade or a
// move draws the slab again at every frame with nothing of it changed, and a glide, which sizes it
// anew at every frame, only draws the kept blur out to each size.
//
// A fading slab (its own opacity below full strength since it was shown: its panel's fade drawn
// by the slab) is drawn from a picture of itself, made once for its size, pixel ratio, look and
// colours and blended at each frame: the fills, edges and glow are not drawn again at every
// frame. The blur and the picture outlive a hiding by `keptAfterHidingSeconds`, so that a
// flash shown again soon at the same size (the outline after each shortcut) blurs nothing anew;
// a slab still hidden then lets them go.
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
    static constexpr double keptAfterHidingSeconds = 5;
    // The slab's opacity as a whole (the fade of a panel whose content draws it, its picture
    // blended at that strength); full strength unless told.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What the slab's drawing depends on.
    struct Face {
        QSize size;
        double ratio = 1;
        DragLook look;
        bool edgeOnly = false;
        bool dark = false;
        QColor top, bottom;
        bool operator==(const Face&) const = default;
    };
    Face face(const QPaintDevice* device) const;
    // Lets go of the blur and the picture.
    void drop();
    void draw(QPainter& p, const Face& face);

    DragLook look_;
    int inset_;
    bool edgeOnly_ = false;
    double opacity_ = 1;
    // Whether its opacity fell below full strength since it was shown: it is fading, and each of
    // its frames is drawn from the picture.
    bool fades_ = false;
    // The face of the picture, and the picture.
    std::optional<Face> drawn_;
    QPixmap picture_;
    QTimer keptAfterHiding_;
    // The glow's two blurred shadows.
    wendrix::Painting::KeptShadow near_, far_;
};

} // namespace fenro
