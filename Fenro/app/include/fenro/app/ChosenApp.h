#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fenro {

// An application the user picked in the open panel for applications: its desktop-file id and its
// name as the desktop shows it.
struct ChosenApp {
    std::string bundleId;
    std::string name;

    friend bool operator==(const ChosenApp&, const ChosenApp&) = default;

    // The applications of the chosen desktop-entry files, in the order chosen. A file that cannot
    // be read, or whose entry is not an application, is skipped; the name is the entry's Name in
    // `locale` (its plain Name without one, the id when it has none).
    static std::vector<ChosenApp> fromFiles(const std::vector<std::filesystem::path>& files, std::string_view locale);
    // The locale of messages from the environment: LC_ALL, else LC_MESSAGES, else LANG; empty when
    // none is set.
    static std::string messagesLocale();
};

} // namespace fenro
