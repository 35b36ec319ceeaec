/*
 * Writes, reads and compares settings files, and takes one in at launch. encode wraps the settings
 * in an object with a version and an app name; read unwraps them and returns either the settings
 * or the reason they were refused. importAtLaunch reads the file from a folder, then tries to
 * rename it after the outcome, which launchLine puts into words. changes counts the differences
 * between two settings by section, and noChanges tells whether no count is above zero.
 */
#include "fenro/files/SettingsFile.h"

#include "FileJson.h"
#include "wendrix/store/RenameNoReplace.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <stdio.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace fenro::SettingsFile {

using wendrix::json::Json;

std::string Problem::description() const {
    switch (kind) {
    // Only this kind carries its number, as in newer(3).
    case Kind::newer: return "newer(" + std::to_string(version) + ")";
    case Kind::damaged: return "damaged";
    case Kind::notFenro: break;
    }
    return "notFenro";
}

std::string encode(const FenroSettings& settings, std::string_view app) {
    Json file = Json::object();
    file["version"] = version;
    file["app"] = std::string(app);
    file["settings"] = settings.toJson();
    return wendrix::json::encodePretty(file);
}

Result read(std::string_view bytes) {
    // Checked here although parse has the same limit, because parse answers nothing for too long,
    // too deep and malformed alike. Text nested too deep is thus reported as notJson.
    if (bytes.size() > maxBytes) return Problem::damaged(Problem::Damage::tooLarge);
    const auto top = filejson::parse(bytes, maxBytes);
    if (!top) return Problem::damaged(Problem::Damage::notJson);
    if (!top->is_object()) return Problem::damaged(Problem::Damage::notAnObject);
    const Json* settings = wendrix::json::member(*top, "settings");
    if (!settings) return Problem::notFenro();
    // Comes before the record is looked at, so a newer file whose settings have another shape is
    // reported as newer and not as damaged. A file without settings is notFenro whatever its
    // version.
    if (const auto newer = filejson::newerVersion(*top)) return Problem::newer(*newer);
    if (!settings->is_object()) return Problem::damaged(Problem::Damage::recordNotAnObject);
    auto record = FenroSettings::fromJson(*settings);
    if (!record) return Problem::damaged(Problem::Damage::recordUnreadable);
    return std::move(*record);
}

// ---- Sections ------------------------------------------------------------------------------

std::string_view rawValue(Section section) {
    static constexpr std::array<std::string_view, 10> names{"shortcuts", "layouts",  "dragging", "pointer",
                                                            "yours",     "workspaces", "triggers", "ignored",
                                                            "shelf",     "other"};
    // The enumerator's value is the index, so the names must stay in the order of Section and gain
    // an entry with each new one.
    return names[static_cast<std::size_t>(section)];
}

std::optional<Section> sectionFromRaw(std::string_view text) {
    for (const Section s : allSections) {
        if (rawValue(s) == text) return s;
    }
    return std::nullopt;
}

namespace {

// Members present on one side only or with unequal values; a nested value counts once.
int changedMembers(const Json& a, const Json& b) {
    // Anything but two objects counts as no change.
    if (!a.is_object() || !b.is_object()) return 0;
    int count = 0;
    // The first pass finds members changed or gone, the second those only in b: {x:1, y:2} against
    // {x:1, y:3, z:4} gives 1 + 1 = 2.
    for (const auto& [key, value] : a.items()) {
        const auto other = b.find(key);
        if (other == b.end() || *other != value) ++count;
    }
    for (const auto& [key, value] : b.items()) {
        if (!a.contains(key)) ++count;
    }
    return count;
}

bool secondDiffers(const FenroSettings& a, const FenroSettings& b, const std::string& id) {
    return a.secondShortcut(id) != b.secondShortcut(id);
}

int shortcutChanges(const FenroSettings& a, const FenroSettings& b) {
    int count = 0;
    for (const Command c : Command::allCases()) {
        // A command counts once even when both its shortcuts differ.
        if (a.shortcut(c) != b.shortcut(c) || secondDiffers(a, b, std::string(c.rawValue()))) ++count;
    }
    return count;
}

int layoutChanges(const FenroSettings& a, const FenroSettings& b) {
    std::set<std::string> ids;
    // Ids from both sides go into one set, so an added, removed or changed layout counts once
    // each, and a mere change of order does not count.
    for (const auto& l : a.customLayouts) ids.insert(l.id);
    for (const auto& l : b.customLayouts) ids.insert(l.id);
    int count = 0;
    for (const auto& id : ids) {
        const CustomLayout* x = a.customLayout(id);
        const CustomLayout* y = b.customLayout(id);
        // The null tests must come first, as the later ones read through both pointers.
        const bool changed = !x || !y || x->name != y->name || x->shape != y->shape || x->shortcut != y->shortcut ||
                             secondDiffers(a, b, "custom." + id);
        if (changed) ++count;
    }
    return count;
}

int workspaceChanges(const FenroSettings& a, const FenroSettings& b) {
    std::set<std::string> ids;
    for (const auto& w : a.workspaces) ids.insert(w.id);
    for (const auto& w : b.workspaces) ids.insert(w.id);
    int count = 0;
    for (const auto& id : ids) {
        const Workspace* x = a.workspace(id);
        const Workspace* y = b.workspace(id);
        if (!x || !y || *x != *y || secondDiffers(a, b, "workspace." + id)) ++count;
    }
    return count;
}

int ignoredChanges(const FenroSettings& a, const FenroSettings& b) {
    using Entry = std::tuple<std::string, std::string, int>;
    const auto entries = [](const FenroSettings& s) {
        std::set<Entry> out;
        for (const auto& app : s.ignored) out.emplace(app.appId, app.name, static_cast<int>(app.scope));
        return out;
    };
    const auto x = entries(a);
    const auto y = entries(b);
    int count = 0;
    // Entries are compared whole, so a changed scope counts twice: the old entry is missing from b
    // and the new one from a.
    for (const auto& e : x) count += y.count(e) == 0 ? 1 : 0;
    for (const auto& e : y) count += x.count(e) == 0 ? 1 : 0;
    return count;
}

int shelfShortcutChanges(const FenroSettings& a, const FenroSettings& b) {
    int count = 0;
    for (const ShelfCommand c : ShelfCommand::allCases()) {
        const std::string id = "shelf." + std::string(c.rawValue());
        if (a.shelfShortcut(c) != b.shelfShortcut(c) || secondDiffers(a, b, id)) ++count;
    }
    return count;
}

} // namespace

std::map<Section, int> changes(const FenroSettings& a, const FenroSettings& b) {
    std::map<Section, int> out;
    // Gives each section an entry, so a caller can look up an unchanged one and find 0.
    for (const Section s : allSections) out[s] = 0;
    out[Section::shortcuts] = shortcutChanges(a, b);
    out[Section::layouts] = changedMembers(a.layout.toJson(), b.layout.toJson());
    out[Section::dragging] = changedMembers(a.drag.toJson(), b.drag.toJson());
    out[Section::pointer] = changedMembers(a.pointer.toJson(), b.pointer.toJson());
    out[Section::yours] = layoutChanges(a, b);
    out[Section::workspaces] = workspaceChanges(a, b);
    out[Section::triggers] = changedMembers(a.triggers.toJson(), b.triggers.toJson());
    out[Section::ignored] = ignoredChanges(a, b);
    out[Section::shelf] = changedMembers(a.shelf.toJson(), b.shelf.toJson()) + shelfShortcutChanges(a, b);
    out[Section::other] = (a.showIcon != b.showIcon ? 1 : 0) + (a.anyKeys != b.anyKeys ? 1 : 0) +
                          changedMembers(a.automation.toJson(), b.automation.toJson());
    return out;
}

bool noChanges(const std::map<Section, int>& changes) {
    for (const auto& [section, count] : changes) {
        if (count > 0) return false;
    }
    return true;
}

// ---- Read once at launch -------------------------------------------------------------------

namespace {

// The whole regular file, at most one byte past the limit; nothing when it cannot be read.
std::optional<std::string> readCapped(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from hanging on a named pipe with no writer; the check that
    // follows then refuses anything but a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Asks the open descriptor, not the path, so the check is about the same file that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    bool failed = false;
    // Stops once past the limit, which leaves the text too long and lets read report tooLarge
    // instead of parsing a cut-off file.
    while (bytes.size() <= maxBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

} // namespace

std::string stamp(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    // Goes to the minute only, so files handled in the same minute can get the same stamp; the
    // numbering in importAtLaunch tells them apart.
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H%M", &local);
    return std::string(buffer, n);
}

std::optional<std::string> readFile(const std::filesystem::path& file) { return readCapped(file); }

std::optional<Result> importAtLaunch(const std::filesystem::path& folder, std::chrono::system_clock::time_point now) {
    const std::filesystem::path file = folder / fileName;
    const auto bytes = readCapped(file);
    // Nothing means that no file could be read. A file that was read but refused comes back as a
    // Problem instead, and is renamed too.
    if (!bytes) return std::nullopt;
    Result result = read(*bytes);
    const bool imported = std::holds_alternative<FenroSettings>(result);
    const std::string base = std::string("FenroSettings ") + (imported ? "imported" : "not used") + " " + stamp(now);
    bool moved = false;
    // A taken name leads to the next number, base.json and then base 2.json; success or any other
    // error ends the loop.
    for (int n = 1; n <= 10000; ++n) {
        const std::string name = n == 1 ? base + ".json" : base + " " + std::to_string(n) + ".json";
        const int error = wendrix::renameNoReplace(file, folder / name);
        if (error == 0) moved = true;
        if (error != EEXIST) break;
    }
    // Only a file whose settings were adopted may go; any other file is left for the user.
    if (!moved && imported) ::unlink(file.c_str());
    return result;
}

std::string launchLine(const Result& result) {
    if (std::holds_alternative<FenroSettings>(result)) return "settings loaded from " + std::string(fileName);
    return std::string(fileName) + " not used: " + std::get<Problem>(result).description();
}

} // namespace fenro::SettingsFile
