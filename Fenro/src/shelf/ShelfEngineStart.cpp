/*
 * Brings a display's windows onto a shelf and later sends them home. `startOnDisplay` must record
 * every home before it sends the start event, because from then on the windows' frames are shelf
 * positions. `stop` relies on the session file to cover the time until the windows are back, and
 * `shelfPlan` describes the current shelf as a plan.
 */
#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/shelf/ShelfRules.h"
#include "fenro/shelf/ShelfPlans.h"

namespace fenro {

void ShelfEngine::startOnDisplay(const std::string& display) {
    const DisplaySnapshot snapshot = screens_();
    if (state_.sets.contains(display)) return;
    const auto i = indexOf(display, snapshot);
    if (!i) return;
    const FenroSettings settings = settings_();
    std::vector<ShelfWindow> kept;
    // A window already on some shelf is left out: its present frame is a shelf position and would
    // overwrite its real home.
    for (const auto& w : port_->windowsInArea(snapshot.desk.displays[*i].frame))
        if (ShelfRules::joinsShelf(w, settings) && !state_.shelfOf(w.key)) kept.push_back(w);
    for (const auto& w : kept) homes_[w.key] = w.frame;
    adoptSessionHomes(kept);
    send(ShelfEvent::Start{display, kept, port_->frontWindowKey()});
}

// Windows may still stand where an earlier run's shelf left them. For those the session's home
// replaces the frame just recorded, so this runs after the homes are filled in.
void ShelfEngine::adoptSessionHomes(const std::vector<ShelfWindow>& windows) {
    if (!sessionFile_ || windows.empty()) return;
    const auto session = loadSession(*sessionFile_);
    if (!session || !session->needsPutBack()) return;
    std::vector<ShelfSession::Live> live;
    live.reserve(windows.size());
    // Pid 0 stands for an unknown process; `loadSession` refuses entries with a pid of 1 or less,
    // so it equals no stored one.
    for (const auto& w : windows) live.push_back({port_->pidOf(w.key).value_or(0), w.frame});
    for (const auto& [index, home] : ShelfSession::putBackMoves(live, *session))
        homes_[windows[static_cast<std::size_t>(index)].key] = home;
}

void ShelfEngine::stop() {
    glides_.clear();
    held_.clear();
    if (link_) {
        port_->setGliding(false);
        link_.reset();
        onGlide(false);
    }
    const auto [running, entries] = sessionEntries(true);
    // Written before the windows go home, so that a kill during the wait still finds them.
    writeSession(running, entries);
    // While this is set `persist` leaves the file alone, so the events below cannot replace the
    // entries just written.
    stopping_ = true;
    // The names are copied first, since handling a stop event may change `state_.sets` during the
    // loop.
    std::vector<std::string> displays;
    for (const auto& [display, set] : state_.sets) displays.push_back(display);
    for (const auto& display : displays)
        if (state_.sets.contains(display)) send(ShelfEvent::Stop{display});
    const bool done = port_->waitForWrites();
    port_->observe(false);
    watchdog_->stop();
    stopping_ = false;
    // Only finished writes clear the entries; otherwise they stay for the next launch to try
    // again.
    if (done) writeSession(false, {});
    onLayout();
}

std::optional<ShelfPlan> ShelfEngine::shelfPlan(const std::string& display, std::optional<int> number) const {
    const DisplaySnapshot snapshot = screens_();
    const auto set = state_.sets.find(display);
    if (set == state_.sets.end() || set->second.current().isEmpty()) return std::nullopt;
    const auto i = indexOf(display, snapshot);
    if (!i) return std::nullopt;
    const FenroSettings settings = settings_();
    const double gap = static_cast<double>(settings.layout.gap);
    const Shelf& shelf = set->second.current();
    const double width = ShelfLayout::scrollArea(shelf.columns, shelfArea(*i, snapshot.desk, settings), gap).width;
    ShelfPlan plan = ShelfPlans::fromShelf(shelf.columns, state_.info, width, gap);
    plan.display = number;
    return plan;
}

} // namespace fenro
