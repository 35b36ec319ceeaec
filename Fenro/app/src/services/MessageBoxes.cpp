/*
 * Builds the program's question and notice windows from plain strings and packs them into a
 * Dialogs value as callbacks. Code that holds the Dialogs can ask or tell without touching a
 * window: each call makes a new box, runs it until it is closed and destroys it.
 */
#include "fenro/app/services/MessageBoxes.h"

#include "fenro/controller/model/Dialogs.h"
#include "fenro/words/GeneralWords.h"
#include "platform/qt/QtText.h"

namespace fenro {

using platform::qt::qstr;

namespace {

// Keeps a missing text apart from an empty one, so the alert learns that there is none.
std::optional<QString> optionalText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return qstr(*text);
}

} // namespace

std::unique_ptr<wendrix::AlertWindow> MessageBoxes::confirmation(const std::string& title, const std::string& message,
                                                                 const std::string& informative, const std::string& button) {
    // The unique_ptr takes over the window, so the caller decides how long it lives.
    return std::unique_ptr<wendrix::AlertWindow>(wendrix::AlertWindow::confirmation(
        qstr(title), qstr(message), qstr(informative), qstr(button), qstr(Words::fileCancel())));
}

std::unique_ptr<wendrix::AlertWindow> MessageBoxes::alert(const std::string& title, const std::string& message,
                                                          const std::optional<std::string>& informative) {
    return std::unique_ptr<wendrix::AlertWindow>(
        wendrix::AlertWindow::alert(qstr(title), qstr(message), optionalText(informative), qstr(Words::alertOk())));
}

bool MessageBoxes::confirmed(const wendrix::AlertWindow& box) { return box.confirmed(); }

// Both callbacks hold their own copy of the title and can be used after this call's arguments are
// gone.
Dialogs MessageBoxes::dialogs(const std::string& title, wendrix::SystemCalls system) {
    return Dialogs{
        std::move(system),
        [title](const std::string& message, const std::string& informative, const std::string& button) {
            const auto box = confirmation(title, message, informative, button);
            // exec() blocks until the box is closed; only then is there an answer to read.
            box->exec();
            return confirmed(*box);
        },
        [title](const std::string& message, const std::optional<std::string>& informative) {
            alert(title, message, informative)->exec();
        }};
}

} // namespace fenro
