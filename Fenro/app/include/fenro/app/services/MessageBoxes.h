#pragma once

#include "fenro/controller/model/Dialogs.h"
#include "wendrix/views/notices/AlertWindow.h"

#include <memory>
#include <optional>
#include <string>

namespace fenro {

// The controller's modal confirmation and alert in the kit's own look (wendrix::AlertWindow),
// every text plain, each window titled `title` (the program's name, which the window manager shows
// in its title bar and task list). The controller links no widgets: the program hands it these in
// its dialogs at launch.
struct MessageBoxes {
    // The message, the informative text, Cancel and a confirming button with the given title,
    // which is the default.
    static std::unique_ptr<wendrix::AlertWindow> confirmation(const std::string& title, const std::string& message,
                                                              const std::string& informative, const std::string& button);
    // The message, the informative text when there is one, and one OK button.
    static std::unique_ptr<wendrix::AlertWindow> alert(const std::string& title, const std::string& message,
                                                       const std::optional<std::string>& informative);
    // True only when the box ended with its confirming button.
    static bool confirmed(const wendrix::AlertWindow& box);

    // The controller's dialogs: `system`, and these boxes run modally, titled `title`.
    static Dialogs dialogs(const std::string& title, wendrix::SystemCalls system);
};

} // namespace fenro
