/*
 * Paints a translucent rounded slab with an accent edge and glow, inset in its widget. At full
 * opacity, with no fade begun, paintEvent draws it directly; otherwise it draws once into a
 * pixmap, and each frame of the fade only puts that picture down at another opacity. The picture
 * is made anew when the Face it was drawn from differs from the present one. It outlives a hide
 * for a while, so a slab soon shown again can reuse it, and is then dropped.
 */
#include "fenro/app/overlays/DragSlab.h"

#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>

namespace fenro {

namespace {
QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }
QColor slabAlpha(QColor c, double opacity) {
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}
} // namespace

DragSlab::DragSlab(DragLook look, int inset) : look_(look), inset_(inset) {
    setObjectName(QStringLiteral("dragSlab"));
    keptAfterHiding_.setSingleShot(true);
    keptAfterHiding_.setInterval(std::chrono::milliseconds(int(keptAfterHidingSeconds * 1000)));
    QObject::connect(&keptAfterHiding_, &QTimer::timeout, this, [this] {
        if (!isVisible()) drop();
    });
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QString());
}

void DragSlab::setLook(DragLook look) {
    if (look == look_) return;
    look_ = look;
    update();
}

void DragSlab::setOpacity(double opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    // Stays set until the slab is hidden, so a fade that comes back to 1 still draws the picture
    // there and does not switch to direct drawing midway.
    if (opacity < 1) fades_ = true;
    update();
}

void DragSlab::setEdgeOnly(bool edgeOnly) {
    if (edgeOnly == edgeOnly_) return;
    edgeOnly_ = edgeOnly;
    update();
}

// The inset is taken from each side: a widget of 100 by 60 with an inset of 20 leaves a slab of 60
// by 20, and the glow has the room around it.
QRectF DragSlab::slab() const { return QRectF(rect()).adjusted(inset_, inset_, -inset_, -inset_); }

// The band between the box and the same box made smaller by `edge` on each side. An empty box
// gives an empty region; one too small to have an inside, such as 5 wide with an edge of 3, gives
// its whole shape.
QRegion DragSlab::edgeShape(const QRectF& box, double edge) {
    if (box.isEmpty()) return {};
    auto rounded = [](const QRectF& r, double radius) {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        return QRegion(path.toFillPolygon().toPolygon());
    };
    const QRectF inner = box.adjusted(edge, edge, -edge, -edge);
    const QRegion outer = rounded(box, radius);
    return inner.isEmpty() ? outer : outer.subtracted(rounded(inner, std::max(0.0, radius - edge)));
}

void DragSlab::hideEvent(QHideEvent* event) {
    fades_ = false;
    keptAfterHiding_.start();
    QWidget::hideEvent(event);
}

void DragSlab::showEvent(QShowEvent* event) {
    keptAfterHiding_.stop();
    QWidget::showEvent(event);
}

void DragSlab::drop() {
    near_.drop();
    far_.drop();
    drawn_.reset();
    picture_ = QPixmap();
}

// Gathers what can change the picture. Anything more that draw comes to depend on must be added
// here, or a fade goes on showing an old picture. The opacity is left out because it is applied to
// the finished picture.
DragSlab::Face DragSlab::face(const QPaintDevice* device) const {
    const wendrix::Accent accent = wendrix::ViewEnvironment::accent(this);
    return Face{size(),
                device ? device->devicePixelRatio() : 1.0,
                look_,
                edgeOnly_,
                wendrix::ViewEnvironment::appearance(this) == wendrix::Appearance::dark,
                wendrix::qColor(accent.top, this),
                wendrix::qColor(accent.bottom, this)};
}

void DragSlab::paintEvent(QPaintEvent*) {
    const QRectF box = slab();
    if (box.width() <= 0 || box.height() <= 0 || opacity_ <= 0) return;
    QPainter p(this);
    const Face now = face(p.device());
    // Not fading, it is drawn straight: a glide sizes the slab anew at each frame, and a slab drawn
    // over something else (not only its panel's clear background) has the pixels of each layer
    // drawn over that, not of the picture drawn over it.
    if (opacity_ == 1 && !fades_) {
        draw(p, now);
        return;
    }
    if (drawn_ != now) {
        drawn_ = now;
        picture_ = QPixmap();
    }
    if (picture_.isNull()) {
        // Sized in device pixels: 100 by 50 at a ratio of 2 makes 200 by 100. Setting the ratio on
        // the pixmap lets draw keep using the widget's coordinates.
        picture_ = QPixmap(now.size * now.ratio);
        picture_.setDevicePixelRatio(now.ratio);
        picture_.fill(Qt::transparent);
        QPainter onto(&picture_);
        draw(onto, now);
    }
    p.setOpacity(opacity_);
    p.drawPixmap(QPoint(), picture_);
}

void DragSlab::draw(QPainter& p, const Face& face) {
    const QRectF box = slab();
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = face.dark;
    const QColor top = face.top;
    const QColor bottom = face.bottom;
    const QPainterPath shape = wendrix::Painting::roundedRect(box, radius);

    if (face.look.blur) p.fillPath(shape, white(dark ? 0.05 : 0.22));
    p.fillPath(shape, white(face.look.fill / 100.0));
    p.fillPath(shape, slabAlpha(top, dark ? 0.05 : 0.07));

    if (!face.look.border) {
        wendrix::Painting::strokeInside(p, box, radius, white(dark ? 0.22 : 0.6), 1);
        return;
    }
    if (!face.edgeOnly) {
        // Two nested outlines in one path: under the odd-even rule, QPainterPath's default, the
        // inner one cuts a hole, so the glow comes from a band 1.5 wide and not from the whole
        // slab.
        const auto ring = [](const QRectF& b) {
            QPainterPath out = wendrix::Painting::roundedRect(b, radius);
            out.addPath(wendrix::Painting::roundedRect(b.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5));
            return out;
        };
        near_.draw(p, box, radius, ring, slabAlpha(top, 0.5), 8, QPointF());
        far_.draw(p, box, radius, ring, slabAlpha(bottom, 0.25), 18, QPointF());
    }
    QLinearGradient edge(box.topLeft(), box.bottomRight());
    edge.setColorAt(0, top);
    edge.setColorAt(1, bottom);
    wendrix::Painting::strokeInside(p, box, radius, QBrush(edge), 1.5);
    // 2.5 is the border's 1.5 and a gap of 1; the radius shrinks by as much, so the curves stay
    // parallel.
    wendrix::Painting::strokeInside(p, box.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2.5, white(dark ? 0.16 : 0.5), 1);
}

} // namespace fenro
