#pragma once

#include "fenro/commands/IgnoredApp.h"
#include "fenro/controller/model/Dialogs.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace fenro {

// "Add App" in the settings cards that list applications: the user picks desktop entries in the
// open panel, starting in the system's applications folder, and each becomes an entry for the
// list with its desktop-file id, its name in the user's language and the scope `keys`. Files that
// cannot be read and entries that are no application are passed over without a word. Main thread.
struct AppChooser {
    // The picked applications in the panel's order; empty when cancelled or nothing was usable.
    static std::vector<IgnoredApp> choose(const Dialogs& dialogs);
    // The entry of one picked file; none when it holds no application.
    static std::optional<IgnoredApp> entry(const wendrix::SystemCalls& calls, const std::filesystem::path& file);
};

} // namespace fenro
