#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// One installed application, known by its desktop-file id ("org.gnome.Nautilus", "xterm").
struct InstalledApp {
    std::string id;
    std::string name; // the name shown to people; the id when the entry gives none
    std::string icon; // the entry's icon: a file path or a name in the icon theme; empty for none

    friend bool operator==(const InstalledApp&, const InstalledApp&) = default;
};

// The applications installed on this machine, by the same identifier running applications carry:
// finding one by id and starting it. Main thread.
class InstalledApps {
public:
    virtual ~InstalledApps() = default;

    // The installed application with this id; none when nothing is installed under it.
    virtual std::optional<InstalledApp> find(const std::string& id) = 0;
    // The icon the application's entry names: an icon theme's name or an absolute file path;
    // none without an entry or without an icon.
    virtual std::optional<std::string> icon(const std::string& id) = 0;
    // The application whose desktop entry is the file at `entry` (one the user picked, installed
    // or not), by its desktop-file id and its name in the user's language; none when the file
    // cannot be read or holds no application.
    virtual std::optional<InstalledApp> entryAt(const std::filesystem::path& entry) = 0;
    // Starts the application; none when it was started, otherwise why not (no such application,
    // a command line that cannot be used, or the start failed).
    virtual std::optional<std::string> launch(const std::string& id) = 0;
};

} // namespace platform
