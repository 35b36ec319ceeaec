#pragma once

#include <QString>

#include <memory>

class QMessageBox;

namespace fenro {

// The question before a fenro:// request is carried out: a modal alert with the message, the
// informative text (both plain text, whatever they hold) and the buttons "Allow" then "Deny".
// Allow is the default button, Escape denies. Its window is titled with the program's display
// name, which the window manager shows in its title bar and task list.
class URLQuestion {
public:
    // The alert, not yet shown: object name "urlQuestion", buttons "allow" and "deny".
    static std::unique_ptr<QMessageBox> make(const QString& title, const QString& message, const QString& informative);
    // Shows it modally over every window; true only when Allow was chosen.
    static bool ask(const QString& title, const QString& message, const QString& informative);
};

} // namespace fenro
