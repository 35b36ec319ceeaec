/*
 * Turns chosen desktop entry files into pairs of id and name, in the order given, and finds the
 * locale for such names in the environment.
 */
#include "fenro/app/ChosenApp.h"

#include "platform/x11/DesktopEntries.h"

#include <cstdlib>

namespace fenro {

std::vector<ChosenApp> ChosenApp::fromFiles(const std::vector<std::filesystem::path>& files, std::string_view locale) {
    std::vector<ChosenApp> out;
    for (const auto& file : files) {
        const auto entry = platform::x11::DesktopEntries::read(file, locale);
        // Unreadable files and entries without an id are left out, so the result can be shorter
        // than the input.
        if (!entry || entry->id.empty()) continue;
        out.push_back(ChosenApp{entry->id, entry->name.empty() ? entry->id : entry->name});
    }
    return out;
}

std::string ChosenApp::messagesLocale() {
    // The first variable that is set and not empty wins: an empty LC_ALL falls through to
    // LC_MESSAGES.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

} // namespace fenro
