#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace wendrix {

// Spoken announcements for assistive technologies. Qt has no announcement event, so the text
// becomes the accessible name of an invisible announcer ("wendrix.announcer") inside the active
// window, or inside the application's own announcer window when none is active, and that raises
// a name change that screen readers speak.
struct Announce {
    // Called with every text posted, before it is announced; none at start. Main thread only.
    static std::function<void(const QString&)>& observer();

    static void post(const QString& text);
    // The same as `post`.
    static void say(const QString& text) { post(text); }

    // The announcer of the last post; none before the first.
    static QWidget* lastAnnouncer();
};

} // namespace wendrix
