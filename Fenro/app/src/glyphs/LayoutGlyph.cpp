/*
 * Paints the picture of a layout: a small screen with windows, a symbol or a number on it. A Face
 * holds what to show, a command or a shape and whether it is lit; faceForRef makes one from a
 * layout reference. paint asks GlyphGeometry for the metrics and the plan, then draws by the
 * plan's kind with the helpers above it. It keeps no state between calls, so setLit and setFace
 * need only store the new value and ask for a repaint.
 */
#include "fenro/app/glyphs/LayoutGlyph.h"

#include "fenro/app/glyphs/GlyphGeometry.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include "wendrix/views/paint/KitAccessible.h"

#include <QPainter>

namespace fenro {

namespace {

using wendrix::Appearance;
using wendrix::Painting::roundedRect;

QRectF q(const wendrix::Rect& r) { return QRectF(r.x, r.y, r.width, r.height); }

QColor faded(QColor color, double opacity) {
    // Multiplies the alpha instead of setting it, so a colour that is already translucent keeps
    // its share.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// What a glyph paints with, resolved once per paint.
struct Ink {
    // Held by reference, so an Ink must not outlive the accent given to paint; it is made and used
    // within that one call.
    const wendrix::Accent& accent;
    Appearance look;
    bool lit;
    QColor top() const { return wendrix::qColor(accent.top, look); }
    QColor shadow() const { return faded(top(), lit ? 0.5 : 0.25); }
    double shadowRadius() const { return lit ? 3 : 1.5; }
};

void litPart(QPainter& p, const QRectF& rect, double radius, const Ink& ink, double strokeOpacity) {
    const QPainterPath path = roundedRect(rect, radius);
    // The order matters: the fill covers the inner part of the shadow, and the thin white edge has
    // to lie on top of the fill.
    wendrix::Painting::drawShadow(p, path, ink.shadow(), ink.shadowRadius(), QPointF(0, 0));
    wendrix::Painting::fillGradient(p, path, ink.accent.gradient(), ink.look);
    wendrix::Painting::strokeInside(p, rect, radius, QColor::fromRgbF(1, 1, 1, float(strokeOpacity)), 0.5);
}

void dashedInside(QPainter& p, const QRectF& rect, double radius, const QColor& color) {
    QPen pen = wendrix::Painting::insideEdgePen(color, 1);
    pen.setDashPattern({2, 1.5});
    p.save();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The rectangle moves in by half the pen's width to keep the dashes inside, and the radius
    // shrinks by as much to keep the corners parallel. The limit at 0 guards radii below 0.5.
    p.drawPath(roundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), std::max(0.0, radius - 0.5)));
    p.restore();
}

void symbol(QPainter& p, const std::string& name, const QRectF& box, const Ink& ink, std::optional<wendrix::FontWeight> weight,
            double opacity = 1) {
    p.save();
    // Multiplied with the painter's opacity, so a caller that draws the whole glyph faded gets a
    // faded symbol too.
    p.setOpacity(p.opacity() * opacity);
    wendrix::SymbolPainter::paint(p, name, box, wendrix::qColor(ink.accent.ink, ink.look), weight);
    p.restore();
}

} // namespace

LayoutGlyph::LayoutGlyph(Command command, bool lit, std::optional<LayoutShape> shape, QWidget* parent)
    : LayoutGlyph(Face{command, lit, std::move(shape)}, parent) {}

LayoutGlyph::LayoutGlyph(Face face, QWidget* parent) : QWidget(parent), face_(std::move(face)) {
    setObjectName(QStringLiteral("layoutGlyph"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    wendrix::KitAccessible::hide(this);
}

// Tries a command first, then a shape carried by the reference, then a custom layout with the same
// id. Where a shape is set, Command::full only fills the field, as the plan then goes by the shape
// alone.
LayoutGlyph::Face LayoutGlyph::faceForRef(const LayoutRef& ref, bool lit, const std::vector<CustomLayout>& layouts) {
    if (const auto command = ref.asCommand()) return Face{*command, lit, std::nullopt};
    if (const auto* shape = ref.asShape()) return Face{Command::full, lit, *shape};
    const std::string* id = ref.customId();
    for (const CustomLayout& layout : layouts) {
        if (id && layout.id == *id) return Face{Command::full, lit, layout.shape};
    }
    // No layout has this id. The face still carries a shape, of size zero, because without one the
    // glyph would show Command::full as if that had been asked for.
    return Face{Command::full, lit, LayoutShape::frame(LayoutUnit::percent, 0, 0, 0, 0)};
}

std::unique_ptr<LayoutGlyph> LayoutGlyph::initForRef(const LayoutRef& ref, bool lit, const std::vector<CustomLayout>& layouts) {
    return std::make_unique<LayoutGlyph>(faceForRef(ref, lit, layouts));
}

void LayoutGlyph::setLit(bool lit) {
    if (face_.lit == lit) return;
    face_.lit = lit;
    update();
}

void LayoutGlyph::setFace(Face face) {
    // Setting an equal face costs no repaint, so callers may set it on every refresh.
    if (face_ == face) return;
    face_ = std::move(face);
    update();
}

void LayoutGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QRectF(rect()), face_, wendrix::ViewEnvironment::accent(this), wendrix::ViewEnvironment::appearance(this));
}

void LayoutGlyph::paint(QPainter& p, const QRectF& bounds, const Face& face, const wendrix::Accent& accent, Appearance look) {
    namespace G = GlyphGeometry;
    const double w = bounds.width();
    const double h = bounds.height();
    // Returns before the save, so no restore is owed. Without a size the inset would turn the area
    // negative.
    if (w <= 0 || h <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Metrics and plan count from (0, 0), so the painter's origin moves to the corner of the
    // bounds.
    p.translate(bounds.topLeft());
    const G::Metrics m = G::metrics(w, h);
    const Ink ink{accent, look, face.lit};
    const QRectF whole(0, 0, w, h);

    // The screen and its border.
    p.fillPath(roundedRect(whole, m.screenRadius), wendrix::qColor(wendrix::Surface::fill(), look));
    wendrix::Painting::strokeInside(p, whole, m.screenRadius,
                                    face.lit ? faded(ink.top(), 0.9) : wendrix::qColor(wendrix::Surface::stroke(), look), 1);

    const G::Plan plan = G::plan(face.command, face.shape, w, h);
    const double r = m.innerRadius;
    const QRectF symbolBox((w - m.symbolSize) / 2, (h - m.symbolSize) / 2, m.symbolSize, m.symbolSize);
    switch (plan.kind) {
    case G::Plan::Kind::empty: break;
    case G::Plan::Kind::place:
        if (plan.after) litPart(p, q(*plan.after), r, ink, 0.25);
        // Drawn after the lit window, which would otherwise cover it. On the lit window the dashes
        // are white; elsewhere they use the tertiary ink, which shows on the plain screen.
        if (plan.before) {
            const QColor color = plan.beforeInside ? QColor::fromRgbF(1, 1, 1, 0.85f)
                                                   : faded(wendrix::qColor(wendrix::Ink::tertiary(), look), 0.8);
            dashedInside(p, q(*plan.before), r, color);
        }
        break;
    case G::Plan::Kind::twoScreens:
        wendrix::Painting::strokeInside(p, q(plan.emptyScreen), 2, wendrix::qColor(wendrix::Ink::tertiary(), look), 1);
        wendrix::Painting::fillGradient(p, roundedRect(q(plan.litScreen), 2), accent.gradient(), look);
        symbol(p, plan.symbol, q(plan.arrowBox), ink, wendrix::FontWeight::bold);
        break;
    case G::Plan::Kind::numbered: {
        const QRectF n = q(plan.numberRect);
        wendrix::Painting::fillGradient(p, roundedRect(n, r), accent.gradient(), look);
        QFont font = wendrix::qFont(wendrix::FontToken{m.numberFont, wendrix::FontWeight::bold, true});
        p.setFont(font);
        p.setPen(wendrix::qColor(wendrix::Ink::onAccent(), look));
        // The font does not go below 11, so in a small glyph the number can be taller than its
        // box: at a height of 14 the box is about 8.9 high. Without TextDontClip the digits would
        // be cut.
        p.drawText(n, Qt::AlignCenter | Qt::TextDontClip, QString::number(plan.number));
        break;
    }
    case G::Plan::Kind::windows:
        // Later windows cover earlier ones, which the cascade relies on to have its lit window on
        // top.
        for (const G::Window& window : plan.windows) {
            const QRectF rect = q(window.rect);
            if (window.lit) {
                litPart(p, rect, r, ink, 0.35);
            } else {
                const QPainterPath path = roundedRect(rect, r);
                wendrix::Painting::drawShadow(p, path, ink.shadow(), ink.shadowRadius(), QPointF(0, 0));
                p.fillPath(path, wendrix::qColor(wendrix::Surface::windowTop(), look));
                wendrix::Painting::strokeInside(p, rect, r, faded(ink.top(), 0.75), 1);
            }
        }
        // Comes after the windows so that it stays visible over them; a plan without a symbol
        // skips it.
        if (!plan.symbol.empty()) symbol(p, plan.symbol, symbolBox, ink, wendrix::FontWeight::semibold, plan.symbolOpacity);
        break;
    case G::Plan::Kind::strip:
        wendrix::Painting::fillGradient(p, roundedRect(q(plan.stripRect), r), accent.gradient(), look);
        dashedInside(p, q(plan.restRect), r, faded(wendrix::qColor(wendrix::Ink::tertiary(), look), 0.8));
        break;
    case G::Plan::Kind::symbol:
        symbol(p, plan.symbol, symbolBox, ink, wendrix::FontWeight::semibold);
        break;
    }
    p.restore();
}

} // namespace fenro
