/*
 * A button that shows one custom layout's shape and lights up and grows while it is hovered. The
 * hovered id lives in a binding outside the tile: setHover writes it, lit() compares it with the
 * tile's own id, and refresh() moves the scale to match. Whoever changes the binding must
 * therefore call refresh() on the tiles concerned.
 */
#include "fenro/app/YourTile.h"

#include "fenro/app/LayoutGlyph.h"
#include "wendrix/Animator.h"
#include "wendrix/Motion.h"
#include "wendrix/views/ViewEnvironment.h"

#include <QPainter>

namespace fenro {

YourTile::YourTile(CustomLayout layout, Hovered hovered, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), layout_(std::move(layout)), hovered_(std::move(hovered)) {
    setObjectName(QStringLiteral("yourTile.") + QString::fromStdString(layout_.id));
    setFixedSize(tileWidth, tileHeight);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QString::fromStdString(layout_.name));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    // Set without an animation. With reduced motion a lit tile keeps scale 1 and differs only in
    // its face.
    scale_ = lit() && !wendrix::ViewEnvironment::reduceMotion(this) ? litScale : 1;
}

YourTile::~YourTile() {
    // The run's callbacks use this tile and must not fire after it is gone.
    if (scaleRun_) wendrix::Animator::shared().stop(*scaleRun_);
}

bool YourTile::lit() const { return hovered_() == layout_.id; }

void YourTile::setHover(bool inside) {
    // Leaving clears the id only while it is still this tile's. If tile B is entered before A
    // hears of the leave, B's id stays.
    if (inside) hovered_.set(layout_.id);
    else if (hovered_() == layout_.id) hovered_.set(std::nullopt);
    refresh();
}

void YourTile::refresh() {
    const bool reduced = wendrix::ViewEnvironment::reduceMotion(this);
    const double target = lit() && !reduced ? litScale : 1;
    // The old run ends first and the new one starts from the present scale, so a quick enter and
    // leave turns round without a jump.
    if (scaleRun_) wendrix::Animator::shared().stop(*scaleRun_);
    scaleRun_.reset();
    if (scale_ != target) {
        // Off screen the end value is taken at once.
        if (wendrix::ViewEnvironment::offscreen(this)) {
            scale_ = target;
        } else {
            scaleRun_ = wendrix::Animator::shared().start(
                wendrix::Motion::springAnimation(reduced), scale_, target,
                [this](double v) {
                    scale_ = v;
                    update();
                },
                [this] { scaleRun_.reset(); });
        }
    }
    // Needed even at an unchanged scale, since the lit face may have changed.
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
    // The three steps scale about the tile's centre, which stays in place; the last one moves the
    // origin back to the corner.
    p.translate(centre);
    p.scale(scale_, scale_);
    p.translate(-centre);
    LayoutGlyph::paint(p, QRectF(0, 0, tileWidth, tileHeight), LayoutGlyph::Face{Command::full, lit(), layout_.shape},
                       wendrix::ViewEnvironment::accent(this), wendrix::ViewEnvironment::appearance(this));
}

} // namespace fenro
