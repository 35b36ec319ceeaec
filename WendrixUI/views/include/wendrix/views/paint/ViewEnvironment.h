#pragma once

#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/Appearance.h"
#include "wendrix/views/paint/SettingsOpener.h"

#include <optional>

class QWidget;

namespace wendrix {

// Values a widget hands down to everything inside it: a widget reads the value set on itself or
// on its nearest parent, else the default. Setting or clearing one repaints the widget and all
// inside it.
struct ViewEnvironment {
    // The accent kit views draw with; default the neutral accent.
    static Accent accent(const QWidget* widget);
    static void setAccent(QWidget* widget, std::optional<Accent> accent);

    // The content is drawn off screen: animated pieces draw a still picture. Default false.
    static bool offscreen(const QWidget* widget);
    static void setOffscreen(QWidget* widget, std::optional<bool> on);

    // Inside the kit's settings shell. Default false.
    static bool settingsGlass(const QWidget* widget);
    static void setSettingsGlass(QWidget* widget, std::optional<bool> on);

    // The kit's own say on reduced motion; none leaves it to the desktop.
    static std::optional<bool> reduceMotionOverride(const QWidget* widget);
    static void setReduceMotionOverride(QWidget* widget, std::optional<bool> reduce);
    // Whether the widget's motion is reduced: its override, else the desktop's setting now.
    static bool reduceMotion(const QWidget* widget);

    // The look the widget draws in: one set here (tests and the gallery set one), else the
    // desktop's.
    static Appearance appearance(const QWidget* widget);
    static void setAppearance(QWidget* widget, std::optional<Appearance> appearance);

    // The way to the settings window, where a window offers one; default none.
    static std::optional<SettingsOpener> showSettings(const QWidget* widget);
    // Sets or clears it; true when that changed it: between none and an opener, not from one
    // opener to another (the new one is kept, without a repaint).
    static bool setShowSettings(QWidget* widget, std::optional<SettingsOpener> opener);
    // Controls show their labels; a parent hides them to show a switch alone. Default shown.
    static bool labelsHidden(const QWidget* widget);
    static void setLabelsHidden(QWidget* widget, std::optional<bool> hidden);
    // Shortcut fields show their recording texts without recording. Default false.
    static bool showsShortcutRecording(const QWidget* widget);
    static void setShowsShortcutRecording(QWidget* widget, std::optional<bool> shows);
};

} // namespace wendrix
