/*
 * Lets the user change a whole number with minus and plus discs and the arrow keys, and in typed
 * mode through a line edit in the middle. Steps go through stepped(), which handles overflow and
 * the limits, then write() sets the binding and follow() shows what the binding now holds. The
 * untyped form keeps the displayed value in shown_ and rolls the label from the old text to the
 * new. Painting also picks up values the caller changed. Keyboard focus belongs to the line edit
 * in typed mode and to the stepper otherwise.
 */
#include "wendrix/views/controls/GlassStepper.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/motion/DigitRoll.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wendrix {

namespace {

constexpr double stepperGap = 2;

// Used both to write and to read the field, so the text it shows can be parsed again. The locale
// is built on each call and so follows the current default.
QLocale plainLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

// shown_ is initialised by reading value_, so value_ has to be declared before it in the class.
GlassStepper::GlassStepper(const QString& title, Binding<std::int64_t> value, std::int64_t lower, std::int64_t upper,
                           std::int64_t step, bool typed, std::function<QString(std::int64_t)> valueText, QWidget* parent)
    : QWidget(parent), title_(title), value_(std::move(value)), lower_(lower), upper_(upper), step_(step),
      valueText_(std::move(valueText)), shown_(value_()) {
    setFont(qFont(Font::chip));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (typed) {
        field_ = new QLineEdit(this);
        field_->setObjectName(QStringLiteral("stepper.field"));
        field_->setFrame(false);
        field_->setAlignment(Qt::AlignCenter);
        field_->setFont(font());
        field_->setAccessibleName(title);
        field_->setAttribute(Qt::WA_MacShowFocusRect, false);
        field_->setStyleSheet(QStringLiteral("background: transparent"));
        field_->installEventFilter(this);
        // editingFinished comes on Return and when the field loses focus, so leaving the field
        // also commits what was typed.
        connect(field_, &QLineEdit::editingFinished, this, [this] { commitField(); });
        refreshField();
        setFocusPolicy(Qt::NoFocus);
    } else {
        setAccessibleName(title);
        KitAccessible::describe(this, QAccessible::SpinBox, true);
        KitAccessible::setValue(this, valueText_(shown_));
        setFocusPolicy(Qt::StrongFocus);
    }
}

GlassStepper::~GlassStepper() {
    // The running roll's callbacks hold this, so it must be stopped before the stepper goes away.
    if (roll_) Animator::shared().stop(*roll_);
}

std::int64_t GlassStepper::pin(std::int64_t x, std::int64_t lower, std::int64_t upper) {
    return std::min(std::max(x, lower), upper);
}

std::int64_t GlassStepper::stepped(std::int64_t value, int direction, std::int64_t step, std::int64_t lower, std::int64_t upper) {
    std::int64_t next = 0;
    // Signed overflow is undefined in C++, so the builtins report it instead. The result is pinned
    // but not aligned to a multiple of the step: with step 5 and an upper limit of 12, 3 goes to
    // 8, then 12.
    const bool overflow = direction > 0 ? __builtin_add_overflow(value, step, &next) : __builtin_sub_overflow(value, step, &next);
    if (overflow) {
        // Past an end of the 64-bit range: the end in the direction the step went.
        const bool up = (direction > 0) == (step > 0);
        next = up ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return pin(next, lower, upper);
}

// Sized for the longer of the two limits, minus sign included, so the field keeps its width as the
// value changes. Limits of -5 and 1000 give 4 characters and 9 * 4 + 8 = 44; the least is 3
// characters, or 35.
double GlassStepper::fieldWidth(std::int64_t lower, std::int64_t upper) {
    const auto n = std::max(QString::number(lower).size(), QString::number(upper).size());
    return 9.0 * double(std::max<qsizetype>(3, n)) + 8;
}

std::optional<int> GlassStepper::keyStep(int key, bool typed) {
    switch (key) {
    case Qt::Key_Up: return 1;
    case Qt::Key_Down: return -1;
    // In typed mode left and right are kept for moving the cursor in the text.
    case Qt::Key_Right: return typed ? std::nullopt : std::optional<int>(1);
    case Qt::Key_Left: return typed ? std::nullopt : std::optional<int>(-1);
    default: return std::nullopt;
    }
}

Animation GlassStepper::transition(bool reduce) { return Motion::springAnimation(reduce); }

bool GlassStepper::canStepDown() const { return value_() > lower_; }
bool GlassStepper::canStepUp() const { return value_() < upper_; }

bool GlassStepper::focusShown() const { return field_ ? field_->hasFocus() : hasFocus(); }

// Measures the binding's current value, so an untyped stepper's preferred width changes with its
// text. follow() calls updateGeometry() for that reason.
double GlassStepper::middleWidth() const {
    if (field_) return fieldWidth(lower_, upper_);
    return std::max(minLabelWidth, std::ceil(Painting::monospacedDigitsWidth(valueText_(value_()), font())) + 4);
}

QSize GlassStepper::sizeHint() const {
    return QSize(int(std::ceil(inset * 2 + disc * 2 + stepperGap * 2 + middleWidth())), int(controlHeight));
}

QRectF GlassStepper::minusRect() const { return QRectF(inset, (QWidget::height() - disc) / 2, disc, disc); }
QRectF GlassStepper::plusRect() const { return QRectF(width() - inset - disc, (QWidget::height() - disc) / 2, disc, disc); }

void GlassStepper::write(std::int64_t value) {
    value_.set(value);
    // The binding is read back instead of trusting the argument, so a setter that adjusts or
    // refuses the value decides what is shown.
    follow(value_());
}

void GlassStepper::stepBy(int direction) { write(stepped(value_(), direction, step_, lower_, upper_)); }

// Brings what is shown in line with the value: the field's text, or the label's roll to it.
void GlassStepper::follow(std::int64_t value) {
    if (field_) {
        refreshField();
    } else if (value != shown_) {
        KitAccessible::setValue(this, valueText_(value));
        // The old text and the direction must be taken before shown_ is overwritten. A change
        // during a roll starts a new one from the text the previous roll was heading for.
        rollFrom_ = valueText_(shown_);
        rising_ = value > shown_;
        shown_ = value;
        // One roll runs at a time; an old one left running would keep writing its own progress.
        if (roll_) Animator::shared().stop(*roll_);
        roll_.reset();
        const bool reduce = ViewEnvironment::reduceMotion(this);
        // Under reduced motion the new text replaces the old at once.
        if (reduce || ViewEnvironment::offscreen(this)) {
            progress_ = 1;
        } else {
            progress_ = 0;
            roll_ = Animator::shared().start(
                transition(reduce), 0, 1,
                [this](double v) {
                    progress_ = v;
                    update();
                },
                [this] { roll_.reset(); });
        }
    }
    updateGeometry();
    update();
}

void GlassStepper::refreshField() {
    if (!field_) return;
    field_->setText(plainLocale().toString(qlonglong(value_())));
    field_->setFixedWidth(int(std::ceil(fieldWidth(lower_, upper_))));
}

void GlassStepper::commitField() {
    bool ok = false;
    const qlonglong typed = plainLocale().toLongLong(field_->text().trimmed(), &ok);
    // Text that is not a whole number, or does not fit in 64 bits, leaves the binding alone, and
    // the refresh below puts the old value back. With limits 1 and 99, a typed 250 is stored as
    // 99.
    if (ok) value_.set(pin(typed, lower_, upper_));
    refreshField();
    update();
}

void GlassStepper::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPointF at = event->position();
        // The discs are the hit areas; a disabled disc takes the press and does nothing.
        if (minusRect().contains(at)) {
            if (canStepDown()) stepBy(-1);
            event->accept();
            return;
        }
        if (plusRect().contains(at)) {
            if (canStepUp()) stepBy(1);
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void GlassStepper::keyPressEvent(QKeyEvent* event) {
    // No canStep check is needed here, since stepped() pins the result to the limits.
    if (const auto direction = keyStep(event->key(), typed())) {
        stepBy(*direction);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool GlassStepper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (const auto direction = keyStep(key->key(), true)) {
                // Digits still being typed are committed first so the step counts from them: with
                // step 5, typing 40 and pressing Up gives 45. Returning true keeps the key from
                // the line edit.
                commitField();
                stepBy(*direction);
                key->accept();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GlassStepper::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void GlassStepper::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void GlassStepper::resizeEvent(QResizeEvent* event) {
    // No layout manages the field; it is placed by hand just after the minus disc and its gap,
    // over the full height.
    if (field_) field_->setGeometry(QRectF(minusRect().right() + stepperGap, 0, fieldWidth(lower_, upper_), QWidget::height()).toRect());
    QWidget::resizeEvent(event);
}

void GlassStepper::changeEvent(QEvent* event) {
    // The typed field follows the desktop's locale when it changes.
    if (event->type() == QEvent::LocaleChange) refreshField();
    QWidget::changeEvent(event);
}

void GlassStepper::paintEvent(QPaintEvent*) {
    // A value the caller changed shows as any other change.
    if (!field_ && value_() != shown_) follow(value_());
    // A focused field is left alone, or a repaint would wipe out a half-typed number.
    if (field_ && !field_->hasFocus() && field_->text() != plainLocale().toString(qlonglong(value_()))) refreshField();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const QRectF bounds(rect());
    painter.fillPath(Painting::capsule(bounds), qColor(Surface::fill(), look));
    const QColor border =
        focusShown() ? qColor(ViewEnvironment::accent(this).top.in(look).withOpacity(0.7)) : qColor(Surface::stroke(), look);
    Painting::strokeInside(painter, bounds, bounds.height() / 2, border, 1);

    auto drawDisc = [&](const QRectF& box, const char* symbol, bool possible) {
        QPainterPath circle;
        circle.addEllipse(box);
        painter.fillPath(circle, qColor(Surface::track().in(look).withOpacity(possible ? 1 : 0.4)));
        const QRectF mark(box.center().x() - 4.5, box.center().y() - 4.5, 9, 9);
        SymbolPainter::paint(painter, symbol, mark, qColor(possible ? Ink::primary() : Ink::tertiary(), look), FontWeight::bold);
    };
    drawDisc(minusRect(), "minus", canStepDown());
    drawDisc(plusRect(), "plus", canStepUp());

    if (field_) {
        const QColor ink = qColor(Ink::primary(), look);
        QPalette palette = field_->palette();
        // Setting the palette triggers another paint, so it is done just when the ink differs.
        if (palette.color(QPalette::Text) != ink) {
            palette.setColor(QPalette::Text, ink);
            field_->setPalette(palette);
        }
        // The line edit is a child widget and draws its own text, so the label below is for the
        // untyped form.
        return;
    }
    painter.setFont(font());
    painter.setPen(qColor(Ink::primary(), look));
    // The label takes whatever lies between the discs after a gap on each side.
    const QRectF label(minusRect().right() + stepperGap, 0, plusRect().left() - stepperGap - minusRect().right() - stepperGap, QWidget::height());
    DigitRoll::paint(painter, label, rollFrom_, valueText_(shown_), progress_, rising_);
}

} // namespace wendrix
