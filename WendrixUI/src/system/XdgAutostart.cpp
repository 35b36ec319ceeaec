/*
 * Starts programs at login by keeping desktop entry files in the user's autostart folder; the
 * status of an item is read from its file each time. An item is looked up by id, an empty id
 * meaning the main program, and its file is then written whole, read or removed. forThisProcess
 * finds how the running program should be started, preferring its bare name when PATH leads to the
 * same file. followProgram compares the enabled entry with that command and rewrites it when the
 * two differ.
 */
#include "wendrix/system/XdgAutostart.h"

#include "wendrix/basics/Log.h"
#include "wendrix/store/SafeReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace wendrix {
namespace {

using Error = platform::LoginItemService::Error;

Error systemError(const std::string& what, int error) {
    return Error{what + ": " + std::strerror(error)};
}

// The carriage return counts as blank so that files with CRLF line ends parse the same.
std::string trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Replaces the entry at `path` whole with `text`, readable by all as entries are.
std::optional<Error> writeEntry(const std::filesystem::path& path, const std::string& text, const FileWrites& writes) {
    const auto failure = SafeReplace::write(path, text, {.mode = 0644, .newFolderMode = std::nullopt}, writes);
    if (!failure) return std::nullopt;
    const int error = failure->error.value();
    switch (failure->step) {
    case SafeReplace::Step::folder:
        return Error{"cannot make " + path.parent_path().string() + ": " + failure->error.message()};
    case SafeReplace::Step::create: return systemError("cannot write in " + path.parent_path().string(), error);
    case SafeReplace::Step::write: return systemError("cannot write " + failure->temporary.string(), error);
    case SafeReplace::Step::rename: return systemError("cannot replace " + path.string(), error);
    }
    return systemError("cannot replace " + path.string(), error);
}

// Values of a desktop entry's main group by key; keys of other groups are left out.
std::map<std::string, std::string> mainGroup(std::istream& in) {
    std::map<std::string, std::string> values;
    bool inMain = false;
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inMain = line == "[Desktop Entry]";
            continue;
        }
        const auto eq = line.find('=');
        if (!inMain || eq == std::string::npos) continue;
        // The split is at the first equals sign, so Exec=tool a=b gives the value tool a=b. Of two
        // equal keys emplace keeps the first. Values stay in their escaped form.
        values.emplace(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
    }
    return values;
}

// A one-line value: line breaks and the key's escape character are written as escapes.
std::string escapeValue(const std::string& value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

} // namespace

// The writes object is kept by address and must outlive this one.
XdgAutostart::XdgAutostart(std::filesystem::path folder, std::string mainId, Item main,
                           std::map<std::string, Item, std::less<>> helpers, const FileWrites& writes)
    : folder_(std::move(folder)), mainId_(std::move(mainId)), main_(std::move(main)), helpers_(std::move(helpers)),
      writes_(&writes) {}

XdgAutostart XdgAutostart::forThisProcess(std::string mainId, std::string name, const Environment& env) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without its own path the entry has no program, and registering it is refused.
    Item main{std::move(name), {}, {}};
    if (!ec) {
        const std::string program = startedAs(programFrom(self), env);
        main.exec = {program};
        main.tryExec = program;
    }
    return XdgAutostart(folderFor(env), std::move(mainId), std::move(main));
}

std::optional<std::filesystem::path> XdgAutostart::onPath(std::string_view name, const Environment& env) {
    const std::string path = env.get("PATH").value_or("");
    // A start equal to the size still counts, as an empty last entry. For /usr/bin:/bin, 13
    // characters long, the entries span 0 to 8 and 9 to 13; then start is 14 and the loop ends.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string folder = path.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry means a folder that changes with the working one.
        if (folder.empty() || folder.front() != '/') continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string XdgAutostart::startedAs(const std::filesystem::path& program, const Environment& env) {
    const std::string name = program.filename().string();
    if (!name.empty()) {
        // The bare name is used only when PATH leads to this very file, links followed. For
        // /opt/app/tool with a link to it at /usr/bin/tool the result is tool; if a different tool
        // comes first on PATH, the full path is used.
        if (const auto found = onPath(name, env)) {
            std::error_code ec;
            if (std::filesystem::equivalent(*found, program, ec) && !ec) return name;
        }
    }
    return program.string();
}

std::filesystem::path XdgAutostart::programFrom(const std::filesystem::path& link) {
    constexpr std::string_view replaced = " (deleted)";
    const std::string text = link.string();
    // Linux adds this mark to the link once the running file has been unlinked, as when an upgrade
    // replaces it, and an entry with the mark would name no program. The strict size test keeps a
    // text that is only the mark from becoming empty.
    if (text.size() > replaced.size() && text.ends_with(replaced)) return text.substr(0, text.size() - replaced.size());
    return link;
}

std::filesystem::path XdgAutostart::folderFor(const Environment& env) {
    const auto config = env.get("XDG_CONFIG_HOME");
    // A relative value is ignored, as it would name a different folder for each working directory.
    if (config && !config->empty() && config->front() == '/') return std::filesystem::path(*config) / "autostart";
    return std::filesystem::path(env.home()) / ".config" / "autostart";
}

std::string XdgAutostart::quoteArgument(const std::string& argument) {
    static constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string arg;
    for (const char c : argument) {
        // A percent sign starts a field code in Exec, so it is doubled. By itself it needs no
        // quotes: 50% becomes 50%%.
        if (c == '%') arg += "%%";
        else arg.push_back(c);
    }
    // An empty argument goes on to the quotes, since without them it would vanish from the command
    // line.
    if (!arg.empty() && arg.find_first_of(reserved) == std::string::npos) return arg;
    std::string out = "\"";
    for (const char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Two layers, in this order: each argument is quoted for the command line, then the joined line is
// escaped as a value. The argument a$b is quoted as "a\$b" and stands in the file as "a\\$b"; a
// reader undoes the escapes first and the quotes second.
std::string XdgAutostart::entryText(const Item& item) {
    std::string exec;
    for (const auto& arg : item.exec) {
        if (!exec.empty()) exec.push_back(' ');
        exec += quoteArgument(arg);
    }
    std::ostringstream out;
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=" << escapeValue(item.name) << "\n"
        << "Exec=" << escapeValue(exec) << "\n";
    if (!item.tryExec.empty()) out << "TryExec=" << escapeValue(item.tryExec) << "\n";
    out << "X-GNOME-Autostart-enabled=true\n";
    return out.str();
}

std::filesystem::path XdgAutostart::fileOf(std::string_view item) const {
    return folder_ / ((item.empty() ? mainId_ : std::string(item)) + ".desktop");
}

const XdgAutostart::Item* XdgAutostart::itemFor(std::string_view item) const {
    // The main id is tested first, so it names the main item even if a helper has the same id.
    if (item.empty() || item == mainId_) return &main_;
    const auto it = helpers_.find(item);
    return it == helpers_.end() ? nullptr : &it->second;
}

XdgAutostart::Status XdgAutostart::status(std::string_view item) {
    if (!itemFor(item)) return Status::notFound;
    std::ifstream in(fileOf(item));
    if (!in) return Status::notFound;
    const auto values = mainGroup(in);
    const auto is = [&](const char* key, const char* value) {
        const auto it = values.find(key);
        return it != values.end() && it->second == value;
    };
    // Either key turns the entry off while its file stays; an entry with neither counts as
    // enabled.
    if (is("Hidden", "true") || is("X-GNOME-Autostart-enabled", "false")) return Status::notRegistered;
    return Status::enabled;
}

std::optional<XdgAutostart::Error> XdgAutostart::registerItem(std::string_view item) {
    const Item* found = itemFor(item);
    if (!found) return Error{"no application " + std::string(item) + " to start at login"};
    if (found->exec.empty()) return Error{"no program to start at login"};
    // The file is replaced whole and the new text has no Hidden key, so registering also turns a
    // switched-off entry back on.
    return writeEntry(fileOf(item), entryText(*found), *writes_);
}

std::optional<XdgAutostart::Error> XdgAutostart::unregisterItem(std::string_view item) {
    if (!itemFor(item)) return Error{"no application " + std::string(item) + " to start at login"};
    std::error_code ec;
    // A file that is already gone is not an error for remove, so unregistering twice succeeds.
    std::filesystem::remove(fileOf(item), ec);
    if (ec) return Error{"cannot remove " + fileOf(item).string() + ": " + ec.message()};
    return std::nullopt;
}

std::optional<XdgAutostart::Followed> XdgAutostart::followProgram() {
    // Only an enabled entry is followed: rewriting one that was switched off would turn it on
    // again.
    if (main_.exec.empty() || status(mainId_) != Status::enabled) return std::nullopt;
    std::ifstream in(fileOf(mainId_));
    const auto found = mainGroup(in);
    // The values as this program writes them, escapes and all.
    std::istringstream text(entryText(main_));
    const auto written = mainGroup(text);
    const auto value = [](const std::map<std::string, std::string>& values, const char* key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    // A missing key reads as empty, so an entry without TryExec still differs when this program
    // would write one.
    if (value(found, "Exec") == value(written, "Exec") && value(found, "TryExec") == value(written, "TryExec")) return std::nullopt;
    return Followed{value(found, "Exec"), value(written, "Exec"), registerItem(mainId_)};
}

void XdgAutostart::openSettings() {
    Log::write("wendrix", "system", "no Login Items page on this desktop, nothing opened: the login items are in " +
                                        folder_.string());
}

} // namespace wendrix
