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

std::vector<std::filesystem::path> Dialogs::chooseApplication(bool applications) const {
    if (!system.openPanel) return {};
    return system.openPanel(applicationAsk(applications));
}

namespace {

struct Installed {
    Dialogs::Confirm confirm = [](const std::string&, const std::string&, const std::string&) { return false; };
    Dialogs::Alert alert = [](const std::string&, const std::optional<std::string>&) {};
};

Installed& installed() {
    static Installed value;
    return value;
}

} // namespace

Dialogs Dialogs::live() { return Dialogs{wendrix::SystemCalls::live(), installed().confirm, installed().alert}; }

void Dialogs::installLive(Confirm confirm, Alert alert) {
    installed().confirm = std::move(confirm);
    installed().alert = std::move(alert);
}

} // namespace fenro
