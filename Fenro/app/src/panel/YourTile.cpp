/*
 * Draws one custom layout as a clickable tile that grows while hovered. The hover is kept outside
 * as a layout id: entering and leaving write it through hovered_, and refresh() reads it back to
 * set the scale and repaint. Whoever holds several tiles calls refresh() on the others after a
 * change.
 */
#include "fenro/app/panel/YourTile.h"

#include "fenro/app/glyphs/LayoutGlyph.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>

namespace fenro {

using platform::qt::qstr;

// lit() runs while scale_ is being initialised, so layout_ and hovered_ must be declared before
// it.
YourTile::YourTile(CustomLayout layout, Hovered hovered, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), layout_(std::move(layout)), hovered_(std::move(hovered)),
      scale_(lit() && !wendrix::ViewEnvironment::reduceMotion(this) ? litScale : 1) {
    setObjectName(QStringLiteral("yourTile.") + qstr(layout_.id));
    setFixedSize(tileWidth, tileHeight);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(qstr(layout_.name));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

bool YourTile::lit() const { return hovered_() == layout_.id; }

void YourTile::setHover(bool inside) {
    // The hover is cleared only if it still names this layout, so a late leave does not wipe out
    // what another tile has set.
    if (inside) hovered_.set(layout_.id);
    else if (hovered_() == layout_.id) hovered_.set(std::nullopt);
    refresh();
}

// Reads the binding without writing it, so a setter may call it on every tile. Under reduced
// motion the scale stays at 1 and only the painted face shows the hover.
void YourTile::refresh() {
    const bool reduced = wendrix::ViewEnvironment::reduceMotion(this);
    scale_.follow(*this, lit() && !reduced ? litScale : 1);
    update();
}

void YourTile::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    setHover(true);
}

void YourTile::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    setHover(false);
}

void YourTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(tileWidth / 2.0, tileHeight / 2.0);
    p.translate(centre);
    p.scale(scale_.value(), scale_.value());
    p.translate(-centre);
    // The layout's own shape goes in beside the command.
    LayoutGlyph::paint(p, QRectF(0, 0, tileWidth, tileHeight), LayoutGlyph::Face{Command::full, lit(), layout_.shape},
                       wendrix::ViewEnvironment::accent(this), wendrix::ViewEnvironment::appearance(this));
}

} // namespace fenro
