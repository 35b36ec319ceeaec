#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::x11 {

// One application's desktop entry (the [Desktop Entry] group of a .desktop file).
struct DesktopEntry {
    std::string id;              // the desktop-file id: "org.gnome.Nautilus", "xterm"
    std::string name;            // Name=
    std::string exec;            // Exec=
    std::string icon;            // Icon=
    std::string startupWMClass;  // StartupWMClass=
    bool noDisplay = false;

    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

// The desktop entries installed for the user and the system, read from the XDG data folders.
// An entry found earlier in the search path hides one of the same id found later.
class DesktopEntries {
public:
    // Reads $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS' applications folders.
    static DesktopEntries load();
    static DesktopEntries load(const std::vector<std::filesystem::path>& applicationFolders);

    // Parses the text of one .desktop file; nothing when it holds no application entry. With a
    // messages locale ("de_AT.UTF-8@euro"), the name is the entry's Name for it when there is one.
    static std::optional<DesktopEntry> parse(std::string_view text, std::string id, std::string_view locale = {});

    // The desktop-file id of the entry at `file`: its path below the nearest "applications"
    // folder with ".desktop" removed and the subfolders joined by "-" ("kde4/foo.desktop" is
    // "kde4-foo"); outside such a folder, the file name less ".desktop".
    static std::string idOf(const std::filesystem::path& file);
    // The Name keys to try for a messages locale, most particular first, after the rules of
    // localized keys: lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang; none for "C",
    // "POSIX" or nothing.
    static std::vector<std::string> localeKeys(std::string_view locale);
    // The locale the process shows messages in: LC_ALL, else LC_MESSAGES, else LANG.
    static std::string messagesLocale();

    std::optional<DesktopEntry> byId(std::string_view id) const;
    // The entry of a window of this WM_CLASS: one whose StartupWMClass is the class (or the
    // instance), else one whose id is the class or the instance, compared without case.
    std::optional<DesktopEntry> byWindowClass(std::string_view instance, std::string_view windowClass) const;

    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, DesktopEntry, std::less<>> entries_;
};

} // namespace platform::x11
