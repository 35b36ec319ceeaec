/*
 * Shows chips of which one is lit, while the choice itself lives with the caller: chosen_ reads it
 * and choose_ reports a click. A click does not move the highlight; it calls choose_ and asks for
 * a repaint. Painting then compares chosen_ with lit_ and, if they differ, starts a glide to the
 * new chip. A choice changed elsewhere therefore shows only once the row is repainted. The row
 * paints the track and highlight, and the chips, as its children, draw their labels on top.
 */
#include "wendrix/views/controls/ChipRow.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace wendrix {

namespace {

QFont chipFont(FontWeight weight) { return qFont(FontToken{Font::control.size, weight, false}); }

// One chip: its label only; the row draws the highlight behind it.
class Chip : public QAbstractButton {
public:
    Chip(const QString& text, QWidget* parent) : QAbstractButton(parent) {
        setText(text);
        setCheckable(true);
        setAutoExclusive(false);
        setFocusPolicy(Qt::TabFocus);
        KitAccessible::describe(this, QAccessible::RadioButton);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override {
        // As wide as the bold label, so that the choice moving never changes a chip's width.
        const QFontMetricsF bold(chipFont(FontWeight::semibold));
        // Adds 10 on each side of the centred label and keeps the chip at least 24 high.
        return QSize(int(std::ceil(bold.horizontalAdvance(text()) + 20)), std::max(24, int(std::ceil(bold.height()))));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& pos) const override { return Painting::capsule(QRectF(rect())).contains(QPointF(pos)); }
    // Left empty so that a click does not toggle the check; the row sets it from the caller's
    // choice.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool chosen = isChecked();
        painter.setFont(chipFont(chosen ? FontWeight::semibold : FontWeight::medium));
        painter.setPen(qColor(chosen ? Ink::onAccent() : Ink::secondary(), this));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    }
};

} // namespace

ChipRow::ChipRow(const QString& title, const QStringList& labels, std::function<int()> chosen, std::function<void(int)> choose,
                 QWidget* parent)
    : QWidget(parent), chosen_(std::move(chosen)), choose_(std::move(choose)) {
    setAccessibleName(title);
    KitAccessible::describe(this, QAccessible::Grouping);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new Chip(labels[i], this);
        chip->setObjectName(QStringLiteral("chip.%1").arg(i));
        // The index is captured by value, and a click on the chip already lit is reported too.
        connect(chip, &QAbstractButton::clicked, this, [this, i] {
            choose_(i);
            update();
        });
        row->addWidget(chip);
        chips_.push_back(chip);
    }
    // Taken over directly, so the first paint has nothing to move unless the choice changes before
    // it.
    lit_ = chosen_();
    for (int i = 0; i < count(); ++i) chips_[std::size_t(i)]->setChecked(i == lit_);
}

ChipRow::~ChipRow() {
    // The glide's callbacks hold this row, so a running one must end first.
    if (glide_) Animator::shared().stop(*glide_);
}

// Null outside the range, so a choice such as -1 lights no chip.
QAbstractButton* ChipRow::chip(int index) const {
    return index >= 0 && index < count() ? chips_[std::size_t(index)] : nullptr;
}

// Blends from_ with the lit chip's geometry by progress_: from x 2 to x 62, 0.5 gives 32. The
// target is read anew on each call, so a layout change in mid-glide is followed. Progress of 1 or
// more gives the target itself, which cuts off any overshoot, and an empty start skips the glide.
QRectF ChipRow::highlightRect() const {
    const QAbstractButton* target = chip(lit_);
    if (!target) return {};
    const QRectF to(target->geometry());
    if (progress_ >= 1 || from_.isEmpty()) return to;
    const auto mix = [p = progress_](double a, double b) { return a + (b - a) * p; };
    return QRectF(mix(from_.x(), to.x()), mix(from_.y(), to.y()), mix(from_.width(), to.width()), mix(from_.height(), to.height()));
}

void ChipRow::glideTo(int index) {
    // Must come before lit_ changes, since highlightRect reads it. In mid-glide this is the place
    // now shown, so the next glide carries on from there.
    from_ = highlightRect();
    lit_ = index;
    for (int i = 0; i < count(); ++i) chips_[std::size_t(i)]->setChecked(i == index);
    if (glide_) Animator::shared().stop(*glide_);
    glide_.reset();
    // Off screen the highlight stands at its goal at once, with no run started.
    if (ViewEnvironment::offscreen(this)) {
        progress_ = 1;
        return;
    }
    progress_ = 0;
    glide_ = Animator::shared().start(
        Motion::springAnimation(ViewEnvironment::reduceMotion(this)), 0, 1,
        [this](double v) {
            progress_ = v;
            update();
        },
        [this] { glide_.reset(); });
}

void ChipRow::paintEvent(QPaintEvent*) {
    const int chosen = chosen_();
    if (chosen != lit_) {
        glideTo(chosen);
        // A choice made before the row was first drawn has no place on screen to glide from.
        if (!painted_) {
            if (glide_) Animator::shared().stop(*glide_);
            glide_.reset();
            progress_ = 1;
        }
    }
    painted_ = true;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const QRectF bounds(rect());
    painter.fillPath(Painting::capsule(bounds), qColor(Surface::fill(), look));
    Painting::strokeInside(painter, bounds, bounds.height() / 2, qColor(Surface::stroke(), look), 1);

    const QRectF lit = highlightRect();
    // With no chip lit, only the track is drawn.
    if (lit.isEmpty()) return;
    const Accent accent = ViewEnvironment::accent(this);
    const QPainterPath shape = Painting::capsule(lit);
    Painting::drawShadow(painter, shape, qColor(accent.top.in(look).withOpacity(0.3)), 5, QPointF(0, 1));
    Painting::fillGradient(painter, shape, accent.gradient(), look);
    Painting::strokeInside(painter, lit, lit.height() / 2, qColor(Color{1, 1, 1, 0.25}), 1);
}

} // namespace wendrix
