/*
 * Draws an on/off switch with an optional label, whose knob slides between the two states. A click
 * flips the binding, the button's checked state is then set from the binding, and the toggled
 * signal leads to follow(), which moves the knob. The position runs from 0 for off to 1 for on and
 * drives both the knob's place and the blend of the two looks. A value changed by the caller takes
 * the same path when the switch is next painted.
 */
#include "wendrix/views/controls/GlowSwitch.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

using platform::qt::qstr;

namespace {
// Between the label and the switch: the row's two gaps of 12 around a space of at least 8.
constexpr double labelGap = 32;
} // namespace

GlowSwitch::GlowSwitch(const QString& label, Binding<bool> value, QWidget* parent)
    : QAbstractButton(parent), value_(std::move(value)) {
    setText(label);
    setCheckable(true);
    setFont(qFont(Font::bodyText));
    setFocusPolicy(Qt::TabFocus);
    KitAccessible::describe(this, QAccessible::CheckBox);
    const bool on = value_();
    // The checked state is set before toggled is connected, so the switch appears in its first
    // state without sliding. It has to come after setCheckable, because a button that is not
    // checkable ignores setChecked.
    setChecked(on);
    position_ = on ? 1 : 0;
    KitAccessible::setValue(this, qstr(on ? Copy::switchOn() : Copy::switchOff()));
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { follow(checked); });
}

GlowSwitch::~GlowSwitch() {
    // The animation's callbacks hold this, so they must not outlive the switch.
    if (travel_) Animator::shared().stop(*travel_);
}

// QAbstractButton calls this on a click. The binding is flipped and read back, so if it refuses
// the change, the checked state stays as it was and toggled is not sent.
void GlowSwitch::nextCheckState() {
    value_.set(!value_());
    setChecked(value_());
}

void GlowSwitch::follow(bool on) {
    KitAccessible::setValue(this, qstr(on ? Copy::switchOn() : Copy::switchOff()));
    const double target = on ? 1 : 0;
    if (travel_) Animator::shared().stop(*travel_);
    travel_.reset();
    // The old travel is stopped before this test; otherwise it could carry the knob away from the
    // target it has just reached.
    if (position_ == target) return;
    if (ViewEnvironment::offscreen(this)) {
        position_ = target;
        update();
        return;
    }
    travel_ = Animator::shared().start(
        Motion::springAnimation(ViewEnvironment::reduceMotion(this)), position_, target,
        [this](double v) {
            position_ = v;
            update();
        },
        [this] { travel_.reset(); });
}

QSize GlowSwitch::sizeHint() const {
    if (ViewEnvironment::labelsHidden(this)) return QSize(int(switchWidth), int(switchHeight));
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + labelGap + switchWidth)),
                 int(std::ceil(std::max(switchHeight, metrics.height()))));
}

QRectF GlowSwitch::switchRect() const {
    return QRectF(width() - switchWidth, (height() - switchHeight) / 2, switchWidth, switchHeight);
}

QRectF GlowSwitch::knobRect() const {
    const QRectF track = switchRect();
    const double side = switchHeight - 5;
    // The knob keeps a margin of 2.5 on each side. At position 1 its left edge is at 2.5 +
    // switchWidth - switchHeight, and adding its side of switchHeight - 5 puts the right edge at
    // switchWidth - 2.5.
    return QRectF(track.left() + 2.5 + (switchWidth - switchHeight) * position_, track.top() + 2.5, side, side);
}

void GlowSwitch::paintEvent(QPaintEvent*) {
    // The binding may have changed under the switch since it last painted.
    if (value_() != isChecked()) setChecked(value_());

    QPainter onWidget(this);
    if (isEnabled()) {
        paintSwitch(onWidget);
        return;
    }
    // A switch that cannot be flipped is faded as a whole, as a disabled button is: drawn apart,
    // then laid down at the disabled opacity, so the track does not show through the knob.
    const qreal ratio = devicePixelRatioF();
    // The layer is sized in device pixels and told the ratio, so it stays sharp on dense screens
    // while the drawing code keeps using widget coordinates.
    QImage layer((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn onto the widget.
        QPainter painter(&layer);
        paintSwitch(painter);
    }
    onWidget.setOpacity(disabledOpacity);
    onWidget.drawImage(QPointF(0, 0), layer);
}

void GlowSwitch::paintSwitch(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);

    if (!ViewEnvironment::labelsHidden(this)) {
        painter.setPen(qColor(Ink::primary(), look));
        painter.setFont(font());
        painter.drawText(QRectF(0, 0, std::max(0.0, width() - switchWidth - labelGap), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }

    // Off and on looks, blended by where the knob is.
    const QRectF track = switchRect();
    const QPainterPath shape = Painting::capsule(track);
    // The position is clamped because it also serves as an opacity; the knob itself uses the
    // unclamped value.
    const double on = std::clamp(position_, 0.0, 1.0);
    if (on > 0) {
        const Color glow = accent.top.in(look).withOpacity(0.4 * on);
        Painting::drawShadow(painter, shape, qColor(glow), 6, QPointF(0, 2));
    }
    painter.save();
    // The off look fades out as the on look fades in over it: at position 0.25 they are drawn at
    // 0.75 and 0.25. The restore afterwards brings back full opacity for the knob.
    painter.setOpacity(1 - on);
    painter.fillPath(shape, qColor(Surface::fill(), look));
    Painting::strokeInside(painter, track, switchHeight / 2, qColor(Surface::stroke(), look), 1);
    painter.setOpacity(on);
    Painting::fillGradient(painter, shape, accent.gradient(), look);
    Painting::strokeInside(painter, track, switchHeight / 2, qColor(Color{1, 1, 1, 0.25}), 1);
    painter.restore();

    QPainterPath knob;
    knob.addEllipse(knobRect());
    Painting::drawShadow(painter, knob, qColor(Color{0, 0, 0, 0.25}), 2, QPointF(0, 1));
    painter.fillPath(knob, Qt::white);
}

} // namespace wendrix
