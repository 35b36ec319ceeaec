/*
 * Reads .desktop files into a map keyed by id and answers lookups by id or by window class. `load`
 * walks the folders in order and hands each file's text to `parse`, which accepts application
 * entries and picks the name that fits the locale best. The first entry stored under an id stays,
 * so folder order decides which of two files wins. `idOf` works out an id from a path alone,
 * without opening the file. Lookups read the map only and return copies.
 */
#include "platform/x11/DesktopEntries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::x11 {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so each byte goes in as
    // unsigned char; a UTF-8 byte may be negative as a plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The user's own folder comes first, because `load` keeps the first entry it finds for an id. A
// variable set to an empty string counts as unset and gets the fallback.
std::vector<std::filesystem::path> standardFolders() {
    std::vector<std::filesystem::path> out;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome) out.emplace_back(std::filesystem::path(dataHome) / "applications");
    else if (home && *home) out.emplace_back(std::filesystem::path(home) / ".local/share/applications");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    std::stringstream ss(list);
    for (std::string dir; std::getline(ss, dir, ':');)
        if (!dir.empty()) out.emplace_back(std::filesystem::path(dir) / "applications");
    return out;
}

} // namespace

// Keys run from most to least specific, and `parse` uses the position as a rank.
// "de_DE.UTF-8@euro" gives de_DE@euro, de_DE, de@euro, de; "C", "POSIX" and an empty locale give
// none, which leaves the plain name in force.
std::vector<std::string> DesktopEntries::localeKeys(std::string_view locale) {
    // lang_COUNTRY.ENCODING@MODIFIER; the encoding plays no part.
    std::string_view modifier;
    if (const auto at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    if (const auto dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    std::string_view lang = locale, country;
    if (const auto underscore = locale.find('_'); underscore != std::string_view::npos) {
        lang = locale.substr(0, underscore);
        country = locale.substr(underscore + 1);
    }
    const std::string withCountry = std::string(lang) + (country.empty() ? "" : "_" + std::string(country));
    std::vector<std::string> keys;
    if (!country.empty() && !modifier.empty()) keys.push_back(withCountry + "@" + std::string(modifier));
    if (!country.empty()) keys.push_back(withCountry);
    if (!modifier.empty()) keys.push_back(std::string(lang) + "@" + std::string(modifier));
    keys.emplace_back(lang);
    return keys;
}

std::string DesktopEntries::messagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// Walks the path backwards, collecting parts until it meets a folder called "applications", so the
// one nearest the file counts: /usr/share/applications/kde/foo.desktop gives "kde-foo". Without
// such a folder the file name alone makes the id.
std::string DesktopEntries::idOf(const std::filesystem::path& file) {
    const std::filesystem::path normal = file.lexically_normal();
    std::vector<std::string> below;
    bool inFolder = false;
    for (auto it = normal.end(); it != normal.begin();) {
        --it;
        // A last part that is itself called "applications" is the file, not the folder, hence the
        // check that something lies below.
        if (*it == "applications" && !below.empty()) {
            inFolder = true;
            break;
        }
        below.insert(below.begin(), it->string());
    }
    std::string id;
    if (inFolder) {
        for (const auto& part : below) id += (id.empty() ? "" : "-") + part;
    } else {
        id = normal.filename().string();
    }
    constexpr std::string_view suffix = ".desktop";
    if (id.size() > suffix.size() && id.ends_with(suffix)) id.resize(id.size() - suffix.size());
    return id;
}

// Nothing comes back unless the text has a [Desktop Entry] group whose Type is Application. Keys
// in other groups, such as those of extra actions, are skipped so that their Name or Exec can't
// replace the main ones.
std::optional<DesktopEntry> DesktopEntries::parse(std::string_view text, std::string id, std::string_view locale) {
    DesktopEntry e;
    e.id = std::move(id);
    bool inMain = false, sawMain = false;
    std::string type;
    const std::vector<std::string> keys = localeKeys(locale);
    // The best localized name seen: its place in `keys` and its value.
    std::optional<std::pair<std::size_t, std::string>> localized;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        // Without a final newline the last line is still read, and the emptied view then ends the
        // loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inMain = line == "[Desktop Entry]";
            sawMain = sawMain || inMain;
            continue;
        }
        if (!inMain) continue;
        // Only the first '=' separates key from value, so an Exec such as "env A=1 app" keeps its
        // own.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        const std::string value(trim(line.substr(eq + 1)));
        if (key == "Name") e.name = value;
        else if (key.starts_with("Name[") && key.ends_with("]")) {
            // Drops the five characters of "Name[" and the closing bracket: "Name[de]" has 8
            // characters, so 2 are taken from position 5.
            const std::string_view tag = key.substr(5, key.size() - 6);
            const auto found = std::find(keys.begin(), keys.end(), tag);
            const auto rank = static_cast<std::size_t>(found - keys.begin());
            // A lower rank is a closer match, so the order of the lines in the file doesn't
            // matter; of two lines with the same tag the first stays.
            if (found != keys.end() && (!localized || rank < localized->first)) localized.emplace(rank, value);
        }
        else if (key == "Exec") e.exec = value;
        else if (key == "Icon") e.icon = value;
        else if (key == "StartupWMClass") e.startupWMClass = value;
        else if (key == "NoDisplay") e.noDisplay = value == "true";
        else if (key == "Type") type = value;
    }
    if (!sawMain || type != "Application") return std::nullopt;
    // Applied after the loop, since the plain Name may come later in the file than the localized
    // one.
    if (localized && !localized->second.empty()) e.name = localized->second;
    return e;
}

DesktopEntries DesktopEntries::load() { return load(standardFolders()); }

DesktopEntries DesktopEntries::load(const std::vector<std::filesystem::path>& folders) {
    DesktopEntries out;
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const auto& path = it->path();
            if (path.extension() != ".desktop" || !it->is_regular_file(ec)) continue;
            // The id of applications/a/b.desktop is "a-b".
            std::string id = std::filesystem::relative(path, folder, ec).replace_extension().string();
            std::replace(id.begin(), id.end(), '/', '-');
            // Checked before the file is opened, so a shadowed entry costs no read. A file that
            // `parse` refuses stores nothing and leaves its id free for a later folder.
            if (out.entries_.contains(id)) continue;
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            if (auto entry = parse(text.str(), id)) out.entries_.emplace(id, std::move(*entry));
        }
    }
    return out;
}

std::optional<DesktopEntry> DesktopEntries::byId(std::string_view id) const {
    auto it = entries_.find(id);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

// Three passes, strongest evidence first: StartupWMClass against the class, then against the
// instance, then the id against either. Each pass covers all entries before the next begins, so a
// weak match can't beat a stronger one further on. Case is ignored, and an empty instance matches
// nothing.
std::optional<DesktopEntry> DesktopEntries::byWindowClass(std::string_view instance, std::string_view windowClass) const {
    const std::string c = lower(windowClass), i = lower(instance);
    for (const auto& [id, e] : entries_)
        if (!e.startupWMClass.empty() && lower(e.startupWMClass) == c) return e;
    for (const auto& [id, e] : entries_)
        if (!e.startupWMClass.empty() && !i.empty() && lower(e.startupWMClass) == i) return e;
    for (const auto& [id, e] : entries_)
        if (lower(id) == c || (!i.empty() && lower(id) == i)) return e;
    return std::nullopt;
}

} // namespace platform::x11
