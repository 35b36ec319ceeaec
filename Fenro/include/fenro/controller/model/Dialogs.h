#pragma once

#include "wendrix/system/SystemCalls.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

// The controller's seam to modal panels and alerts: the replaceable system calls, a two-button
// confirmation and a one-button alert. Controller operations and settings views never open a
// panel or an alert themselves, so a scripted value can stand in for every modal step.
struct Dialogs {
    wendrix::SystemCalls system;
    // Message, informative text, title of the confirming button; true when confirmed.
    using Confirm =
        std::function<bool(const std::string& message, const std::string& informative, const std::string& button)>;
    using Alert = std::function<void(const std::string& message, const std::optional<std::string>& informative)>;
    Confirm confirm;
    Alert alert;

    // The open-panel request for applications (several, from the applications folder) or for one
    // JSON file; what the panel gives, unchanged (empty when cancelled).
    std::vector<std::filesystem::path> chooseApplication(bool applications) const;
    static wendrix::OpenAsk applicationAsk(bool applications);

    // The value before the program hands in its own (a program without windows, and the tests):
    // the live system calls over no services, whose calls log that nothing is there; nothing is
    // confirmed and an alert shows nothing.
    static Dialogs none();
};

} // namespace fenro
