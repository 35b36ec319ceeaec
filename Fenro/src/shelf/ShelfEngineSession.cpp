#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/layouts/Layout.h"

#include <wendrix/basics/Json.h>
#include <wendrix/basics/Log.h>
#include <wendrix/store/SafeReplace.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fenro {

namespace {
// Most entries a session file may hold; frames reach at most this far from the origin.
constexpr std::size_t mostEntries = 10000;
constexpr double farthest = 100000;

bool sane(const wendrix::Rect& r) {
    for (double v : {r.x, r.y, r.width, r.height})
        if (!std::isfinite(v) || std::abs(v) > farthest) return false;
    return r.width > 0 && r.height > 0;
}
} // namespace

void ShelfEngine::persist(bool running) {
    port_->keepHomes(homes_);
    watchdog_->answered();
    if (stopping_) return; // `stop` writes the file itself, around its wait
    const auto [run, entries] = sessionEntries(running);
    writeSession(run, entries);
}

std::pair<bool, std::vector<ShelfSession::Entry>> ShelfEngine::sessionEntries(bool running) const {
    std::vector<ShelfSession::Entry> entries;
    if (!running) return {false, entries};
    std::map<ShelfPort::Pid, int> counters;
    for (const auto& [key, home] : homes_) // a map: ascending keys
        if (auto e = sessionEntry(key, counters)) entries.push_back(std::move(*e));
    return {true, entries};
}

std::optional<ShelfSession::Entry> ShelfEngine::sessionEntry(int key, std::map<ShelfPort::Pid, int>& counters) const {
    const auto pid = port_->pidOf(key);
    const auto home = homes_.find(key);
    if (!pid || home == homes_.end()) return std::nullopt;
    ShelfSession::Entry e;
    e.pid = *pid;
    if (const auto info = state_.info.find(key); info != state_.info.end()) e.app = info->second.app;
    e.order = counters[*pid]++;
    e.home = home->second;
    if (const auto a = applied_.find(key); a != applied_.end()) (parked_.contains(key) ? e.parked : e.shown) = a->second;
    return e;
}

void ShelfEngine::writeSession(bool running, const std::vector<ShelfSession::Entry>& entries) {
    if (!writer_) return;
    ShelfSession session;
    session.running = running;
    session.windows = entries;
    writer_->write(session);
}

std::optional<std::string> ShelfEngine::saveSession(const std::filesystem::path& file, const ShelfSession& session,
                                                    const wendrix::FileWrites& writes) {
    // The folder, when it has to be made, and the file are the user's alone.
    const auto failure = wendrix::SafeReplace::write(file, wendrix::json::encode(session.toJson()),
                                                     {.mode = 0600, .newFolderMode = 0700}, writes);
    if (!failure) return std::nullopt;
    const std::string why = failure->error.message();
    switch (failure->step) {
    case wendrix::SafeReplace::Step::folder: return "cannot make " + file.parent_path().string() + ": " + why;
    case wendrix::SafeReplace::Step::create: return "cannot write " + failure->temporary.string() + ": " + why;
    case wendrix::SafeReplace::Step::write:
    case wendrix::SafeReplace::Step::rename: break;
    }
    return "cannot write " + file.string() + ": " + why;
}

std::optional<ShelfSession> ShelfEngine::loadSession(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = wendrix::json::parse(text.str());
    if (!json) return std::nullopt;
    auto session = ShelfSession::fromJson(*json);
    if (!session || session->windows.size() > mostEntries) return std::nullopt;
    for (const auto& e : session->windows)
        if (e.pid <= 1 || !sane(e.home) || (e.parked && !sane(*e.parked)) || (e.shown && !sane(*e.shown))) return std::nullopt;
    return session;
}

int ShelfEngine::recoverSession(ShelfPort& port, const std::filesystem::path& file, const std::vector<Display>& displays) {
    const auto session = loadSession(file);
    if (!session || !session->needsPutBack()) return 0;
    std::set<ShelfPort::Pid> pids;
    for (const auto& e : session->windows) pids.insert(e.pid);
    const auto windows = port.windowsOfProcesses(pids);
    std::vector<ShelfSession::Live> live;
    live.reserve(windows.size());
    for (const auto& w : windows) live.push_back({port.pidOf(w.key).value_or(0), w.frame});
    const auto moves = ShelfSession::putBackMoves(live, *session);
    // The others are no longer where the shelf left them (moved since, closed, or already home
    // when the shelf ended but its file could not say so): theirs is where they are now.
    if (const std::size_t stale = session->placedEntries() - moves.size(); stale > 0)
        wendrix::Log::write("fenro", "shelf", "shelf session: " + std::to_string(stale) + " of " +
                                                  std::to_string(session->placedEntries()) +
                                                  " windows it names are no longer where the shelf left them; left alone");
    for (const auto& [index, home] : moves) {
        wendrix::Rect area = home;
        if (const auto i = Layout::displayIndex(displays, home)) area = displays[*i].visible;
        port.setFrame(windows[static_cast<std::size_t>(index)].key, home, area);
    }
    // Windows that did not make it home in time keep their entries: the next launch tries them
    // again (those already home no longer sit where the shelf left them).
    if (port.waitForWrites()) (void)saveSession(file, ShelfSession{});
    return static_cast<int>(moves.size());
}

} // namespace fenro
