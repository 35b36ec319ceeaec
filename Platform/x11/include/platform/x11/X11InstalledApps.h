#pragma once

#include "platform/InstalledApps.h"
#include "platform/x11/DesktopEntries.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

// The installed applications as the desktop entries of the XDG data folders: an application's id
// is its desktop-file id, its name the entry's Name. Starting one runs the entry's Exec split into
// an argument vector (never through a shell) with posix_spawnp, in a session of its own, with
// standard input from /dev/null and no other descriptor of this process. The entries are read on
// first use and again when an id is not found, at most every few seconds, so applications
// installed later are found.
class X11InstalledApps final : public InstalledApps {
public:
    // The user's and the system's application folders.
    X11InstalledApps() = default;
    explicit X11InstalledApps(std::vector<std::filesystem::path> applicationFolders);

    std::optional<InstalledApp> find(const std::string& id) override;
    std::optional<std::string> icon(const std::string& id) override;
    std::optional<std::string> launch(const std::string& id) override;
    // Reads at most `maxEntryBytes` of a regular file; a larger one is no entry.
    std::optional<InstalledApp> entryAt(const std::filesystem::path& entry) override;
    static constexpr std::size_t maxEntryBytes = 1024 * 1024;

    // Starts the program of an argument vector; none when started, else why not.
    static std::optional<std::string> spawn(const std::vector<std::string>& argv);

private:
    std::optional<DesktopEntry> entry(const std::string& id);

    std::optional<std::vector<std::filesystem::path>> folders_;
    std::optional<DesktopEntries> entries_;
    std::chrono::steady_clock::time_point loaded_;
};

} // namespace platform::x11
