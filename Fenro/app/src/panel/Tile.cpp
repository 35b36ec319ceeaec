/*
 * Draws one command as a clickable tile that grows while lit and flashes brighter when clicked.
 * The hover lives outside the tile in the binding hovered_, so lit() is worked out afresh from it
 * and the tile's own fired_ flag, and follow() turns the answer into a scale and a repaint. A
 * click runs the action, raises the brightness at once and leaves settleBrightness to fade it.
 */
#include "fenro/app/panel/Tile.h"

#include "fenro/words/Words.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace fenro {

using platform::qt::qstr;

namespace {

// Adds `amount` of white to every channel, as a brightness adjustment does.
void brighten(QImage& image, double amount) {
    const int add = int(amount * 255 + 0.5);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (a == 0) continue;
            // The pixels are premultiplied, so the lift shrinks with alpha and no channel may
            // exceed it. With amount 0.2, add is 51; at alpha 128 the lift is 51 * 128 / 255 = 25,
            // and a channel of 110 stops at 128.
            const int lift = add * a / 255;
            line[x] = qRgba(std::min(a, qRed(c) + lift), std::min(a, qGreen(c) + lift), std::min(a, qBlue(c) + lift), a);
        }
    }
}

} // namespace

// lit() is called while scale_ is being initialised, so command_, hovered_ and fired_ must be
// declared before it.
Tile::Tile(Command command, Hovered hovered, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), command_(command), hovered_(std::move(hovered)), action_(std::move(action)),
      scale_(lit() && !wendrix::ViewEnvironment::reduceMotion(this) ? litScale : 1) {
    setObjectName(QStringLiteral("tile.") + QString::fromUtf8(command.rawValue().data(), int(command.rawValue().size())));
    setFixedSize(tileWidth, tileHeight);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(qstr(Words::cmd2(command)));
    setAccessibleDescription(qstr(Words::cmdDetail(command).value_or(std::string())));
    connect(this, &QAbstractButton::clicked, this, [this] { flash(); });
}

// A fade still waiting in the queue shares alive_ and does nothing once it is false; a running
// animation calls back into this tile and has to be stopped.
Tile::~Tile() {
    *alive_ = false;
    if (brightnessRun_) wendrix::Animator::shared().stop(*brightnessRun_);
}

bool Tile::lit() const { return fired_ || hovered_() == command_; }

void Tile::setHover(bool inside) {
    // Leaving clears the hover only while it is still this tile's: if another tile has claimed it
    // first, that claim stands.
    if (inside) hovered_.set(command_);
    else if (hovered_() == command_) hovered_.set(std::nullopt);
    follow();
}

void Tile::refresh() { follow(); }

void Tile::follow() {
    const bool reduced = wendrix::ViewEnvironment::reduceMotion(this);
    scale_.follow(*this, lit() && !reduced ? litScale : 1);
    update();
}

void Tile::flash() {
    if (action_) action_();
    fired_ = true;
    // A second click during a fade ends the old run first, or its callback would go on writing
    // smaller values over the new flash.
    if (brightnessRun_) wendrix::Animator::shared().stop(*brightnessRun_);
    brightnessRun_.reset();
    brightness_ = flashBrightness;
    follow();
    // The fade back starts on the next turn of the main queue.
    platform::MainQueue* queue = wendrix::KitServices::current().queue;
    if (!queue) {
        settleBrightness();
        return;
    }
    // The task holds its own share of alive_, so the flag can be read even after the tile is gone.
    queue->post([this, alive = alive_] {
        if (*alive) settleBrightness();
    });
}

void Tile::settleBrightness() {
    fired_ = false;
    const bool reduced = wendrix::ViewEnvironment::reduceMotion(this);
    // Offscreen the brightness drops to 0 in one step, with no animation started.
    if (wendrix::ViewEnvironment::offscreen(this)) {
        brightness_ = 0;
    } else {
        brightnessRun_ = wendrix::Animator::shared().start(
            wendrix::Motion::springAnimation(reduced), brightness_, 0,
            [this](double v) {
                brightness_ = v;
                update();
            },
            [this] { brightnessRun_.reset(); });
    }
    // With fired_ cleared, the tile shrinks back to 1 here unless the pointer is still on it.
    follow();
}

void Tile::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    setHover(true);
}

void Tile::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    setHover(false);
}

void Tile::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // The glyph is painted into an image first because brighten works on pixels. At a ratio of 2
    // the image has twice the pixels each way, while drawing still uses the tile's own
    // coordinates.
    QImage glyph(QSize(int(tileWidth * ratio), int(tileHeight * ratio)), QImage::Format_ARGB32_Premultiplied);
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    {
        // The inner block ends this painter before brighten writes to the same image.
        QPainter g(&glyph);
        LayoutGlyph::paint(g, QRectF(0, 0, tileWidth, tileHeight), LayoutGlyph::Face{command_, lit(), std::nullopt},
                           wendrix::ViewEnvironment::accent(this), wendrix::ViewEnvironment::appearance(this));
    }
    if (brightness_ > 0) brighten(glyph, brightness_);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(tileWidth / 2.0, tileHeight / 2.0);
    // Moving the origin to the centre and back makes the tile grow evenly on all sides.
    p.translate(centre);
    p.scale(scale_.value(), scale_.value());
    p.translate(-centre);
    p.drawImage(QPointF(0, 0), glyph);
}

} // namespace fenro
