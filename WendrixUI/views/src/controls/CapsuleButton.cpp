/*
 * A button in the shape of a capsule, whose fill and label colour come from paintCapsule and
 * labelColor, as DangerButton supplies them. Press and release each start a run that moves one
 * press amount between 0 and 1; every step repaints, and painting derives opacity and scale from
 * that amount. The size hint and the painting add up the same margins, symbol width and spacing,
 * so they must change together.
 */
#include "wendrix/views/controls/CapsuleButton.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace wendrix {

CapsuleButton::CapsuleButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::pressed, this, [this] { pressTo(1); });
    connect(this, &QAbstractButton::released, this, [this] { pressTo(0); });
}

CapsuleButton::~CapsuleButton() {
    // The run's callbacks hold this button, so it must end before the button does.
    if (pressRun_) Animator::shared().stop(*pressRun_);
}

// Disabled wins over any press: 0.4. Enabled, a half press gives 0.925 and a full one 0.85.
double CapsuleButton::opacity(bool enabled, double pressAmount) {
    if (!enabled) return 0.4;
    return 1 - 0.15 * pressAmount;
}

double CapsuleButton::scale(bool enabled, bool reduceMotion, double pressAmount) {
    if (!enabled || reduceMotion) return 1;
    return 1 - 0.03 * pressAmount;
}

double CapsuleButton::currentScale() const {
    return scale(isEnabled(), ViewEnvironment::reduceMotion(this), pressAmount_);
}

void CapsuleButton::pressTo(double target) {
    // The old run is stopped but its amount kept, so a release in mid-press eases back from the
    // look reached so far, without a jump.
    if (pressRun_) Animator::shared().stop(*pressRun_);
    pressRun_.reset();
    if (ViewEnvironment::offscreen(this)) {
        // Drawn off screen: a still picture of the new state.
        pressAmount_ = target;
        update();
        return;
    }
    // The press motion has no reduced form: the dimming eases also under reduced motion.
    pressRun_ = Animator::shared().start(
        Motion::quick(), pressAmount_, target,
        [this](double v) {
            pressAmount_ = v;
            update();
        },
        [this] { pressRun_.reset(); });
}

void CapsuleButton::setSymbol(std::optional<std::string> name) {
    symbol_ = std::move(name);
    updateGeometry();
    update();
}

void CapsuleButton::changeEvent(QEvent* event) {
    // Disabling ends the press at once, before the base class handles the change, so the button
    // cannot come back enabled still dimmed or shrunk.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        if (pressRun_) Animator::shared().stop(*pressRun_);
        pressRun_.reset();
        pressAmount_ = 0;
    }
    QAbstractButton::changeEvent(event);
}

QSize CapsuleButton::sizeHint() const {
    const QFontMetricsF metrics(font());
    const QMarginsF m = margins();
    const double symbol = symbol_ ? symbolWidth + symbolSpacing : 0;
    return QSize(int(std::ceil(metrics.horizontalAdvance(text())) + symbol + m.left() + m.right()),
                 int(std::ceil(metrics.height() + m.top() + m.bottom())));
}

// The corners outside the capsule take no clicks.
bool CapsuleButton::hitButton(const QPoint& pos) const { return Painting::capsule(QRectF(rect())).contains(QPointF(pos)); }

void CapsuleButton::applyPressLook(QPainter& painter) const {
    painter.setOpacity(currentOpacity());
    const double s = currentScale();
    if (s != 1) {
        const QPointF c = QRectF(rect()).center();
        // Moves the centre to the origin and back, or the button would shrink towards its top left
        // corner.
        painter.translate(c);
        painter.scale(s, s);
        painter.translate(-c);
    }
}

void CapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyPressLook(painter);
    const QRectF capsule(rect());
    paintCapsule(painter, capsule);
    const QMarginsF m = margins();
    painter.setPen(qColor(labelColor()));
    painter.setFont(font());
    QRectF label = capsule.marginsRemoved(m);
    if (symbol_) {
        // The symbol and the label side by side, centred together.
        const double textWidth = std::ceil(QFontMetricsF(font()).horizontalAdvance(text()));
        const double whole = symbolWidth + symbolSpacing + textWidth;
        // If symbol, spacing and text took 14, 6 and 60, the pair would be 80 wide, starting 40
        // left of the centre with the text 20 left of it.
        const double left = label.center().x() - whole / 2;
        const double side = std::min(symbolWidth, QFontMetricsF(font()).height()) * 0.9;
        SymbolPainter::paint(painter, *symbol_, QRectF(left, label.center().y() - side / 2, symbolWidth, side),
                             painter.pen().color(), FontWeight::semibold);
        label = QRectF(left + symbolWidth + symbolSpacing, label.top(), textWidth, label.height());
    }
    painter.drawText(label, Qt::AlignCenter, text());
}

} // namespace wendrix
