/*
 * Shows a keyboard shortcut and records a new one. startRecording holds the hot keys, filters the
 * whole application's events and makes this the one recording field; finishRecording undoes all of
 * it, whichever way recording ends. In between, eventFilter passes key presses to handleKey, which
 * reports the outcome through onChange_. The field does not store that outcome itself: shortcut_
 * changes only when setShortcut is called. follow brings the clear button, the accessible value
 * and the fade in line with the state.
 */
#include "wendrix/views/controls/ShortcutField.h"

#include "wendrix/motion/Animator.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/system/KeyboardLayout.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/ClearCircleButton.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace wendrix {

namespace {

using platform::qt::qstr;

// What assistive technologies read of the field: one button named by its title, valued by what
// it shows, toggled by its default action, with a clear action while a shortcut is set.
class FieldAccessible : public QAccessibleWidget {
public:
    explicit FieldAccessible(ShortcutField* field) : QAccessibleWidget(field, QAccessible::Button) {}

    // The cast holds because accessibleFactory creates this interface for a ShortcutField only.
    ShortcutField* field() const { return static_cast<ShortcutField*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return field()->title();
        if (t == QAccessible::Value) return field()->accessibleValue();
        if (t == QAccessible::Description || t == QAccessible::Help) return qstr(Copy::Shortcuts::help());
        return QAccessibleWidget::text(t);
    }
    // The clear button is a real child widget but is hidden from the accessible tree; actionNames
    // offers its function instead.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (field()->shortcut() && !field()->recording()) names << qstr(Copy::Shortcuts::clear());
        return names;
    }
    void doAction(const QString& name) override {
        // The conditions of actionNames are tested again for clearing, as the state may have
        // changed since the names were read.
        if (name == pressAction()) field()->toggleRecording();
        else if (name == qstr(Copy::Shortcuts::clear()) && field()->shortcut() && !field()->recording()) field()->clear();
    }
};

QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    if (auto* field = dynamic_cast<ShortcutField*>(object)) return new FieldAccessible(field);
    // Null tells Qt that this factory does not handle the object, so it goes on looking elsewhere.
    return nullptr;
}

} // namespace

// One slot shared by all fields, empty while none records. It must be copied before it is called:
// the call ends in finishRecording, which empties the slot and would destroy the function while it
// runs.
std::function<void()>& ShortcutField::activeStop() {
    static std::function<void()> stop;
    return stop;
}

ShortcutField::ShortcutField(const QString& title, std::optional<Shortcut> shortcut, bool clashes, bool allowAny, OnChange onChange,
                             Services services, QWidget* parent)
    : QWidget(parent), title_(title), shortcut_(shortcut), clashes_(clashes), allowAny_(allowAny), onChange_(std::move(onChange)),
      services_(std::move(services)) {
    // A static initialiser runs once, so the factory is installed with the first field and not
    // again for later ones.
    static const bool factory = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)factory;
    setObjectName(QStringLiteral("shortcutField"));
    setFixedSize(fieldWidth, fieldHeight);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(qstr(Copy::Shortcuts::help()));
    setAccessibleName(title);
    setAccessibleDescription(qstr(Copy::Shortcuts::help()));
    clear_ = new ClearCircleButton(this);
    clear_->setObjectName(QStringLiteral("shortcutField.clear"));
    clear_->move(int(fieldWidth - padding - ClearCircleButton::size), int((fieldHeight - ClearCircleButton::size) / 2));
    connect(clear_, &QAbstractButton::clicked, this, [this] { clear(); });
    follow(false);
}

ShortcutField::~ShortcutField() {
    // Ends the recording without follow, which could start a new animation on a field that is
    // being destroyed.
    finishRecording(false);
    // The callbacks of a running animation use this field, so it must stop before the field is
    // gone.
    if (run_) Animator::shared().stop(*run_);
}

void ShortcutField::holdKeys(bool on) {
    if (services_.hotKeys) services_.hotKeys->hold(HotKeys::recording, on);
}

void ShortcutField::setShortcut(std::optional<Shortcut> shortcut) {
    // onChange_ is not called from here, so an owner can call this from within onChange_ without
    // starting a loop.
    if (shortcut_ == shortcut) return;
    shortcut_ = shortcut;
    follow(false);
}

void ShortcutField::setClashes(bool clashes) {
    if (clashes_ == clashes) return;
    clashes_ = clashes;
    update();
}

// The order of the tests sets the priority: a refusal beats the plain recording text, recording
// beats a missing shortcut, and a clash counts only when a shortcut is shown. showsRecording gives
// the recording text to a field that is not recording.
ShortcutField::Label ShortcutField::label(bool recording, bool showsRecording, bool refused, const std::optional<Shortcut>& shortcut,
                                          bool clashes, const std::optional<std::string>& typed) {
    if ((recording || showsRecording) && refused) return {qstr(Copy::Shortcuts::needsModifier()), LabelStyle::recording};
    if (recording || showsRecording) return {qstr(Copy::Shortcuts::recording()), LabelStyle::recording};
    if (!shortcut) return {qstr(Copy::Shortcuts::notSet()), LabelStyle::notSet};
    return {qstr(shortcut->displayText(typed ? std::optional<std::string_view>(*typed) : std::nullopt)),
            clashes ? LabelStyle::clashing : LabelStyle::shortcut};
}

ShortcutField::CapsuleLook ShortcutField::capsule(bool recording, bool clashes, const Accent& accent, Appearance appearance) {
    if (recording) return {accent.top.in(appearance).withOpacity(0.16), accent.top.in(appearance).withOpacity(0.9), 1.5};
    if (clashes) return {Surface::fill().in(appearance), Ink::danger().in(appearance).withOpacity(0.7), 1.5};
    return {Surface::fill().in(appearance), Surface::stroke().in(appearance), 1};
}

// Alt becomes option and Meta becomes command; other Qt flags, such as the keypad's, are dropped.
Shortcut::Modifiers ShortcutField::modifiersOf(Qt::KeyboardModifiers modifiers) {
    Shortcut::Modifiers result;
    if (modifiers & Qt::ControlModifier) result |= Shortcut::Modifiers::control;
    if (modifiers & Qt::AltModifier) result |= Shortcut::Modifiers::option;
    if (modifiers & Qt::ShiftModifier) result |= Shortcut::Modifiers::shift;
    if (modifiers & Qt::MetaModifier) result |= Shortcut::Modifiers::command;
    return result;
}

QFont ShortcutField::labelFont(LabelStyle style) {
    switch (style) {
    case LabelStyle::recording: return qFont(FontToken{Font::control.size, FontWeight::semibold, false});
    case LabelStyle::notSet: return qFont(Font::control);
    case LabelStyle::shortcut:
    case LabelStyle::clashing: {
        QFont font = qFont(FontToken{13, FontWeight::semibold, true});
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        return font;
    }
    }
    return qFont(Font::control);
}

// Shrinks the font in proportion, but to no less than 80 percent. A text 100 wide gets 0.9 for a
// width of 90; for a width of 50 it stops at 0.8, and paintEvent elides what still does not fit.
QFont ShortcutField::fitted(const QFont& font, const QString& text, double width) {
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width || natural <= 0) return font;
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() * std::max(0.8, width / natural));
    return smaller;
}

ShortcutField::Label ShortcutField::currentLabel() const {
    std::optional<std::string> typed;
    if (shortcut_) {
        if (platform::KeyLabels* labels = services_.labels) typed = KeyboardLayout::label(*labels, shortcut_->keyCode);
    }
    return label(recording_, ViewEnvironment::showsShortcutRecording(this), refused_, shortcut_, clashes_, typed);
}

QString ShortcutField::accessibleValue() const {
    // A refused key leaves this value at the recording text, although the painted label then asks
    // for a modifier.
    if (recording_ || ViewEnvironment::showsShortcutRecording(this)) return qstr(Copy::Shortcuts::recording());
    return currentLabel().text;
}

void ShortcutField::toggleRecording() {
    if (recording_) stopRecording();
    else startRecording();
}

void ShortcutField::startRecording() {
    if (recording_) return;
    // The field recording now stops and releases its hold first.
    if (std::function<void()> stop = activeStop()) stop();
    // Set only after the other field has stopped, because its finishRecording empties this slot.
    activeStop() = [self = QPointer<ShortcutField>(this)] {
        if (self) self->stopRecording();
    };
    recording_ = true;
    refused_ = false;
    holdKeys(true);
    keyWindow_ = QApplication::activeWindow();
    // The connection is kept so that finishRecording can cut it; otherwise each recording would
    // leave one more behind.
    appState_ = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) stopRecording();
    });
    // A filter on the application object sees events before their receivers do, so keys are caught
    // wherever the focus is.
    qApp->installEventFilter(this);
    monitoring_ = true;
    follow(true);
}

void ShortcutField::stopRecording() { finishRecording(true); }

void ShortcutField::finishRecording(bool animated) {
    // Several events can end the same recording, so a second call must do nothing. The test also
    // keeps an idle field, when hidden or destroyed, from releasing the hold or emptying the slot
    // of another field that is recording.
    if (!recording_ && !monitoring_) return;
    recording_ = false;
    if (monitoring_) qApp->removeEventFilter(this);
    monitoring_ = false;
    disconnect(appState_);
    keyWindow_ = nullptr;
    holdKeys(false);
    activeStop() = nullptr;
    if (animated) follow(true);
}

void ShortcutField::clear() {
    if (onChange_) onChange_(std::nullopt);
}

void ShortcutField::follow(bool animated) {
    // The button shows only while there is a shortcut to clear, the pointer is over the field and
    // no recording runs.
    clear_->setVisible(shortcut_.has_value() && !recording_ && hover_);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, accessibleValue());
        QAccessible::updateAccessibility(&change);
    }
    const double target = recording_ ? 1 : 0;
    // The old run would go on writing amount_ against the new one. amount_ keeps its value, so a
    // fade reversed at 0.4 goes back from 0.4 without a jump.
    if (run_) Animator::shared().stop(*run_);
    run_.reset();
    // Jumps straight to the target when no animation is wanted, when the field is offscreen or
    // when it is already there.
    if (!animated || ViewEnvironment::offscreen(this) || amount_ == target) {
        amount_ = target;
        update();
        return;
    }
    run_ = Animator::shared().start(
        Motion::springAnimation(ViewEnvironment::reduceMotion(this)), amount_, target,
        [this](double v) {
            amount_ = v;
            update();
        },
        [this] { run_.reset(); });
}

bool ShortcutField::eventFilter(QObject* watched, QEvent* event) {
    if (!monitoring_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claimed, so no shortcut of the application runs: the key press comes here next.
        event->accept();
        return true;
    // Returning true keeps the key from the focused widget, so nothing is typed or triggered
    // during recording.
    case QEvent::KeyPress:
        handleKey(static_cast<QKeyEvent*>(event));
        return true;
    // Clicks are looked at but passed on, so the control that was clicked still reacts even if its
    // click ends the recording.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) handleClick(watched, static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::WindowDeactivate:
        if (keyWindow_ && watched == keyWindow_) stopRecording();
        return false;
    default:
        return false;
    }
}

void ShortcutField::handleKey(QKeyEvent* event) {
    const Services& services = services_;
    // The key is identified by its scan code and not by the character it types. Without the
    // keyCode service no key is recognised.
    const std::uint32_t scanCode = event->nativeScanCode();
    const std::optional<std::uint16_t> keyCode = services.keyCode ? services.keyCode(scanCode) : std::nullopt;
    // A key without a stored code cannot be bound; it is swallowed like any other.
    if (!keyCode) return;
    const Shortcut::Recording step = Shortcut::Recording::step(*keyCode, modifiersOf(event->modifiers()), allowAny_);
    // onChange_ runs the owner's code, which may delete this field. The guarded pointer is then
    // null and stopRecording is skipped.
    const QPointer<ShortcutField> self(this);
    switch (step.kind) {
    case Shortcut::Recording::Kind::set:
        if (onChange_) onChange_(step.shortcut);
        if (self) stopRecording();
        break;
    case Shortcut::Recording::Kind::clear:
        if (onChange_) onChange_(std::nullopt);
        if (self) stopRecording();
        break;
    case Shortcut::Recording::Kind::cancel:
        stopRecording();
        break;
    case Shortcut::Recording::Kind::needsModifier:
        // Recording goes on after a refusal. The flag stays set until the next startRecording, and
        // the changed label tells the user why the key was not taken.
        refused_ = true;
        if (services.beep) services.beep();
        else QApplication::beep();
        update();
        break;
    case Shortcut::Recording::Kind::waiting:
        break;
    }
}

void ShortcutField::handleClick(QObject* watched, QMouseEvent* event) {
    auto* target = qobject_cast<QWidget*>(watched);
    // The application filter also sees presses sent to window objects that are not widgets; those
    // are passed over here.
    if (!target) return;
    // Without a window active at the start, the field's own window stands in for it.
    QWidget* home = keyWindow_ ? keyWindow_.data() : window();
    if (target->window() != home) {
        stopRecording();
        return;
    }
    // Click and field are compared in the window's coordinates. With the field at (100, 40), a
    // click at (90, 50) lies outside and ends the recording. If a click inside ended it here too,
    // the release would start it again.
    const QPoint at = home->mapFromGlobal(event->globalPosition().toPoint());
    const QRect frame(mapTo(home, QPoint(0, 0)), size());
    // A click on the field itself is left to the field, which toggles.
    if (!frame.contains(at)) stopRecording();
}

void ShortcutField::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    event->accept();
}

void ShortcutField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    // Only a press and release that both fall on the field count, so dragging off it before
    // letting go cancels the click.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) toggleRecording();
}

void ShortcutField::enterEvent(QEnterEvent* event) {
    hover_ = true;
    follow(false);
    QWidget::enterEvent(event);
}

void ShortcutField::leaveEvent(QEvent* event) {
    hover_ = false;
    follow(false);
    QWidget::leaveEvent(event);
}

void ShortcutField::hideEvent(QHideEvent* event) {
    // A hidden field cannot show that it is recording, so the keys and the hot key hold are given
    // back at once.
    finishRecording(false);
    QWidget::hideEvent(event);
}

void ShortcutField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);
    const QRectF bounds(rect());
    const QPainterPath shape = Painting::capsule(bounds);
    // The idle look fades into the recording look as recording starts.
    auto paintLook = [&](const CapsuleLook& look_, double opacity) {
        // An animated value that runs past its target can give a negative weight: at 1.05 the idle
        // look gets 1 - 1.05 = -0.05 and is left out.
        if (opacity <= 0) return;
        painter.save();
        painter.setOpacity(opacity);
        painter.fillPath(shape, qColor(look_.fill));
        Painting::strokeInside(painter, bounds, bounds.height() / 2, qColor(look_.border), look_.borderWidth);
        painter.restore();
    };
    paintLook(capsule(false, clashes_, accent, look), 1 - amount_);
    paintLook(capsule(true, clashes_, accent, look), amount_);

    const Label shown = currentLabel();
    // The visible clear button takes its own size plus 4 off the right, so the label is centred in
    // the rest and moves a little left.
    const double room = bounds.width() - 2 * padding - (clear_->isVisible() ? ClearCircleButton::size + 4 : 0);
    const QFont font = fitted(labelFont(shown.style), shown.text, room);
    QColor ink;
    switch (shown.style) {
    case LabelStyle::recording: ink = qColor(accent.ink, look); break;
    case LabelStyle::notSet: ink = qColor(Ink::tertiary(), look); break;
    case LabelStyle::shortcut: ink = qColor(Ink::primary(), look); break;
    case LabelStyle::clashing: ink = qColor(Ink::danger(), look); break;
    }
    painter.setFont(font);
    painter.setPen(ink);
    const QRectF labelRect(padding, 0, room, bounds.height());
    // Eliding uses the font already shrunk by fitted, so characters are dropped only when the
    // smaller size is still too wide.
    painter.drawText(labelRect, Qt::AlignCenter | Qt::TextSingleLine, QFontMetricsF(font).elidedText(shown.text, Qt::ElideRight, room));
}

} // namespace wendrix
