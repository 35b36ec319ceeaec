/*
 * Builds the file-choosing request for either applications or a JSON file and passes it to the
 * system's open panel. The panel may be absent, and a set of dialogs that asks nothing is also
 * provided.
 */
#include "fenro/controller/model/Dialogs.h"

#include "fenro/words/GeneralWords.h"

namespace fenro {

wendrix::OpenAsk Dialogs::applicationAsk(bool applications) {
    wendrix::OpenAsk ask;
    ask.folders = false;
    ask.canCreateFolders = false;
    if (applications) {
        // Applications are the desktop entries of the system's applications folder.
        ask.types = {"application/x-desktop"};
        ask.multiple = true;
        ask.start = std::filesystem::path("/usr/share/applications");
        ask.prompt = Words::settingsAddApp();
    } else {
        ask.types = {"application/json"};
        ask.multiple = false;
    }
    return ask;
}

// Without an open panel the result is empty.
std::vector<std::filesystem::path> Dialogs::chooseApplication(bool applications) const {
    if (!system.openPanel) return {};
    return system.openPanel(applicationAsk(applications));
}

// Questions are answered with false and messages go nowhere, so callers run on without a user.
Dialogs Dialogs::none() {
    return Dialogs{wendrix::SystemCalls::live({}),
                   [](const std::string&, const std::string&, const std::string&) { return false; },
                   [](const std::string&, const std::optional<std::string>&) {}};
}

} // namespace fenro
