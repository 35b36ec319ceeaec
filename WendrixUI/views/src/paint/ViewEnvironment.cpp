/*
 * Keeps view settings as dynamic properties on widgets, so a value set on one widget holds for its
 * descendants until a nearer one sets its own. Getters walk up the parents and, when nothing is
 * found, fall back to a fixed default, an empty optional or KitServices. Setters store the value
 * and pass nullopt on as an invalid variant, which removes the widget's own entry and lets the
 * inherited one show again.
 */
#include "wendrix/views/paint/ViewEnvironment.h"

#include "wendrix/system/KitServices.h"
#include "wendrix/motion/ReduceMotion.h"

#include <QVariant>
#include <QWidget>

// QVariant::fromValue and value need this declaration, which has to stand outside the namespace.
Q_DECLARE_METATYPE(wendrix::Accent)
Q_DECLARE_METATYPE(wendrix::SettingsOpener)

namespace wendrix {

namespace {

// Getter and setter meet only through these strings, so each key must stay distinct from the
// others.
constexpr const char* accentKey = "wendrix.accent";
constexpr const char* offscreenKey = "wendrix.offscreen";
constexpr const char* settingsGlassKey = "wendrix.settingsGlass";
constexpr const char* reduceMotionKey = "wendrix.reduceMotionOverride";
constexpr const char* appearanceKey = "wendrix.appearance";
constexpr const char* showSettingsKey = "wendrix.showSettings";
constexpr const char* labelsHiddenKey = "wendrix.labelsHidden";
constexpr const char* showsShortcutRecordingKey = "wendrix.showsShortcutRecording";

QVariant lookUp(const QWidget* widget, const char* key) {
    // The nearest widget wins, starting with the widget itself. A null widget skips the loop and
    // gives an invalid variant, so callers get their fallback.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant v = w->property(key);
        if (v.isValid()) return v;
    }
    return {};
}

void put(QWidget* widget, const char* key, QVariant value) {
    if (!widget) return;
    // Setting an invalid variant deletes a dynamic property instead of storing an empty one.
    widget->setProperty(key, value);
    widget->update();
    // findChildren searches recursively, so deeper descendants that inherit the value repaint as
    // well.
    for (QWidget* child : widget->findChildren<QWidget*>()) child->update();
}

template <typename T>
QVariant optionalValue(const std::optional<T>& v) {
    // A stored false is still a valid variant and ends the lookup: with true on a parent and false
    // on its child, the child reads false. Only nullopt means "inherit".
    return v ? QVariant::fromValue(*v) : QVariant();
}

} // namespace

Accent ViewEnvironment::accent(const QWidget* widget) {
    const QVariant v = lookUp(widget, accentKey);
    return v.isValid() ? v.value<Accent>() : Accent();
}

void ViewEnvironment::setAccent(QWidget* widget, std::optional<Accent> accent) { put(widget, accentKey, optionalValue(accent)); }

// With no entry on the way up, the invalid variant converts to false, which is the default here.
bool ViewEnvironment::offscreen(const QWidget* widget) { return lookUp(widget, offscreenKey).toBool(); }

void ViewEnvironment::setOffscreen(QWidget* widget, std::optional<bool> on) { put(widget, offscreenKey, optionalValue(on)); }

bool ViewEnvironment::settingsGlass(const QWidget* widget) { return lookUp(widget, settingsGlassKey).toBool(); }

void ViewEnvironment::setSettingsGlass(QWidget* widget, std::optional<bool> on) {
    put(widget, settingsGlassKey, optionalValue(on));
}

std::optional<bool> ViewEnvironment::reduceMotionOverride(const QWidget* widget) {
    const QVariant v = lookUp(widget, reduceMotionKey);
    // Keeps "not set" apart from an explicit false, so that reduceMotion can weigh the override
    // against the system's setting.
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}

void ViewEnvironment::setReduceMotionOverride(QWidget* widget, std::optional<bool> reduce) {
    put(widget, reduceMotionKey, optionalValue(reduce));
}

bool ViewEnvironment::reduceMotion(const QWidget* widget) {
    return ReduceMotion::decide(reduceMotionOverride(widget), KitServices::current().reduceMotion());
}

Appearance ViewEnvironment::appearance(const QWidget* widget) {
    const QVariant v = lookUp(widget, appearanceKey);
    if (!v.isValid()) return KitServices::current().currentAppearance();
    return v.toInt() == static_cast<int>(Appearance::dark) ? Appearance::dark : Appearance::light;
}

void ViewEnvironment::setAppearance(QWidget* widget, std::optional<Appearance> appearance) {
    // Stored as a plain int, matching the toInt in appearance.
    put(widget, appearanceKey, appearance ? QVariant(static_cast<int>(*appearance)) : QVariant());
}

std::optional<SettingsOpener> ViewEnvironment::showSettings(const QWidget* widget) {
    const QVariant v = lookUp(widget, showSettingsKey);
    if (!v.isValid()) return std::nullopt;
    return v.value<SettingsOpener>();
}

bool ViewEnvironment::setShowSettings(QWidget* widget, std::optional<SettingsOpener> opener) {
    if (!widget) return false;
    // Compares presence only, and counts an opener inherited from a parent. Replacing one opener
    // with another therefore returns false and takes the branch without a repaint.
    const bool changed = showSettings(widget).has_value() != opener.has_value();
    if (changed) put(widget, showSettingsKey, optionalValue(opener));
    else {
        // Openers compare equal, so Qt would keep the old one: clear it first.
        widget->setProperty(showSettingsKey, QVariant());
        widget->setProperty(showSettingsKey, optionalValue(opener));
    }
    return changed;
}

bool ViewEnvironment::labelsHidden(const QWidget* widget) { return lookUp(widget, labelsHiddenKey).toBool(); }

void ViewEnvironment::setLabelsHidden(QWidget* widget, std::optional<bool> hidden) {
    put(widget, labelsHiddenKey, optionalValue(hidden));
}

bool ViewEnvironment::showsShortcutRecording(const QWidget* widget) {
    return lookUp(widget, showsShortcutRecordingKey).toBool();
}

void ViewEnvironment::setShowsShortcutRecording(QWidget* widget, std::optional<bool> shows) {
    put(widget, showsShortcutRecordingKey, optionalValue(shows));
}

} // namespace wendrix
