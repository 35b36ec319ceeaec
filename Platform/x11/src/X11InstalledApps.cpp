/*
 * Answers questions about installed applications from their desktop entries and starts their
 * programs. Lookups by id share one cached set of entries, read on first use and read again when
 * an id is missing and the set is old enough. Reading a single entry file by path bypasses that
 * cache. A launch goes from id to entry to split command line to a spawned process, and returns a
 * message on failure or nullopt on success.
 */
#include "platform/x11/X11InstalledApps.h"

#include "platform/x11/DesktopExec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace platform::x11 {

namespace {
// The least time between two readings of the folders for an id that is not found.
constexpr std::chrono::seconds reloadAfter{5};
} // namespace

X11InstalledApps::X11InstalledApps(std::vector<std::filesystem::path> applicationFolders)
    : folders_(std::move(applicationFolders)) {}

// A hit is served from the cache whatever its age; only a miss can cause another reading. A miss 3
// s after the last reading returns nullopt at once, one 6 s after it reads the folders again and
// looks once more.
std::optional<DesktopEntry> X11InstalledApps::entry(const std::string& id) {
    const auto now = std::chrono::steady_clock::now();
    if (!entries_) {
        entries_ = folders_ ? DesktopEntries::load(*folders_) : DesktopEntries::load();
        loaded_ = now;
    }
    if (auto found = entries_->byId(id)) return found;
    if (now - loaded_ < reloadAfter) return std::nullopt;
    entries_ = folders_ ? DesktopEntries::load(*folders_) : DesktopEntries::load();
    loaded_ = now;
    return entries_->byId(id);
}

std::optional<InstalledApp> X11InstalledApps::find(const std::string& id) {
    const auto e = entry(id);
    if (!e) return std::nullopt;
    return InstalledApp{e->id, e->name.empty() ? e->id : e->name, e->icon};
}

std::optional<std::string> X11InstalledApps::icon(const std::string& id) {
    const auto e = entry(id);
    if (!e || e->icon.empty()) return std::nullopt;
    return e->icon;
}

std::optional<InstalledApp> X11InstalledApps::entryAt(const std::filesystem::path& entry) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(entry, ec)) return std::nullopt;
    std::ifstream in(entry, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than allowed is requested, so a file that is too long shows itself by filling
    // the extra byte, without its size being asked for first.
    std::string text(maxEntryBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxEntryBytes) return std::nullopt;
    const auto e = DesktopEntries::parse(text, DesktopEntries::idOf(entry), DesktopEntries::messagesLocale());
    if (!e || e->id.empty()) return std::nullopt;
    return InstalledApp{e->id, e->name.empty() ? e->id : e->name, e->icon};
}

std::optional<std::string> X11InstalledApps::launch(const std::string& id) {
    const auto e = entry(id);
    if (!e) return "no desktop entry " + id;
    const auto argv = DesktopExec::split(e->exec);
    if (!argv) return "the command line of " + id + " can't be used";
    if (const auto failure = spawn(*argv)) return id + " not started: " + *failure;
    return std::nullopt;
}

std::optional<std::string> X11InstalledApps::spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return "no program";
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings in argv, which must stay unchanged until the spawn call
    // returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Nothing of this process leaks into the application: no descriptor but the standard ones,
    // no blocked or caught signal, not our session (so ending this process ends nothing more).
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The mask and the default signals set above take effect only because their flags are named
    // here.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    // A program name without a slash is searched for in PATH. The error code is the return value,
    // not errno.
    const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return std::strerror(error);
    // The application is our child until it ends: someone must collect its exit status.
    std::thread([pid] {
        // An interrupted wait is repeated; any other result ends the thread.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return std::nullopt;
}

} // namespace platform::x11
