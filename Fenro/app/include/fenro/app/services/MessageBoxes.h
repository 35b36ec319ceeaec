#pragma once

#include "fenro/controller/model/Dialogs.h"

#include <QMessageBox>

#include <memory>
#include <optional>
#include <string>

namespace fenro {

// The controller's modal confirmation and alert as Qt message boxes, every text plain, each
// window titled `title` (the program's name, which the window manager shows in its title bar and
// task list). The controller links no widgets: the program hands it these in its dialogs at launch.
struct MessageBoxes {
    // The message, the informative text, a first button with the given title and a second one,
    // "Cancel"; the first is the default.
    static std::unique_ptr<QMessageBox> confirmation(const std::string& title, const std::string& message,
                                                     const std::string& informative, const std::string& button);
    // The message, the informative text when there is one, and the platform's one button.
    static std::unique_ptr<QMessageBox> alert(const std::string& title, const std::string& message,
                                              const std::optional<std::string>& informative);
    // True only when the box ended with its first button.
    static bool confirmed(const QMessageBox& box);

    // The controller's dialogs: `system`, and these boxes run modally, titled `title`.
    static Dialogs dialogs(const std::string& title, wendrix::SystemCalls system);
};

} // namespace fenro
