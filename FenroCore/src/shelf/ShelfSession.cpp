/*
 * Records where the shelf left each window and works out which live windows have to go back to
 * their home frame. An entry counts as placed once it has a parked or a shown frame, and that one
 * test decides whether a put-back is needed, how many entries count and which ones can be matched.
 * Matching goes by pid and frame, and each move pairs an index into the live list with a home
 * frame. Decoding is strict: one unreadable entry rejects the whole session.
 */
#include "fenro/shelf/ShelfSession.h"

#include "ShelfJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fenro {

using wendrix::json::Json;
using shelfjson::rect;
using shelfjson::rectFrom;

namespace {
// Comparing all four edges means that a shift and a change of size both count against the
// tolerance.
bool near(const wendrix::Rect& a, const wendrix::Rect& b, double tolerance) {
    return std::fabs(a.minX() - b.minX()) <= tolerance && std::fabs(a.minY() - b.minY()) <= tolerance &&
           std::fabs(a.maxX() - b.maxX()) <= tolerance && std::fabs(a.maxY() - b.maxY()) <= tolerance;
}
} // namespace

Json ShelfSession::Entry::toJson() const {
    Json out = Json::object();
    out["pid"] = pid;
    if (app) out["app"] = *app;
    out["order"] = order;
    out["home"] = rect(home);
    if (parked) out["parked"] = rect(*parked);
    if (shown) out["shown"] = rect(*shown);
    return out;
}

std::optional<ShelfSession::Entry> ShelfSession::Entry::fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    Entry e;
    auto pid = wendrix::json::integer(j, "pid");
    // The range check has to come before the cast, which could otherwise turn an oversized number
    // into a different pid.
    if (!pid || *pid < std::numeric_limits<std::int32_t>::min() || *pid > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    e.pid = static_cast<std::int32_t>(*pid);
    const Json* order = wendrix::json::member(j, "order");
    auto orderValue = order ? shelfjson::toInt(*order) : std::nullopt;
    if (!orderValue) return std::nullopt;
    e.order = *orderValue;
    const Json* home = wendrix::json::member(j, "home");
    auto homeValue = home ? rectFrom(*home) : std::nullopt;
    if (!homeValue) return std::nullopt;
    e.home = *homeValue;
    // The app and both placement frames may be missing, but one that is there and cannot be read
    // rejects the entry.
    if (const Json* app = wendrix::json::member(j, "app")) {
        auto text = wendrix::json::asString(*app);
        if (!text) return std::nullopt;
        e.app = *text;
    }
    if (const Json* parked = wendrix::json::member(j, "parked")) {
        auto frame = rectFrom(*parked);
        if (!frame) return std::nullopt;
        e.parked = *frame;
    }
    if (const Json* shown = wendrix::json::member(j, "shown")) {
        auto frame = rectFrom(*shown);
        if (!frame) return std::nullopt;
        e.shown = *frame;
    }
    return e;
}

Json ShelfSession::toJson() const {
    Json list = Json::array();
    for (const Entry& e : windows) list.push_back(e.toJson());
    return Json{{"running", running}, {"windows", std::move(list)}};
}

std::optional<ShelfSession> ShelfSession::fromJson(const Json& j) {
    auto running = wendrix::json::boolean(j, "running");
    const Json* list = wendrix::json::member(j, "windows");
    if (!running || !list || !list->is_array()) return std::nullopt;
    ShelfSession s;
    s.running = *running;
    for (const Json& item : *list) {
        auto e = Entry::fromJson(item);
        if (!e) return std::nullopt;
        s.windows.push_back(std::move(*e));
    }
    return s;
}

namespace {
bool placed(const ShelfSession::Entry& e) { return e.parked.has_value() || e.shown.has_value(); }

// Whether the live frame is where the shelf left the entry's window.
bool sitsWhereLeft(const ShelfSession::Entry& e, const wendrix::Rect& frame) {
    // A parked frame takes precedence: when one is set, the shown frame is not looked at, even if
    // it would match.
    if (e.parked) return near(*e.parked, frame, ShelfSession::matchTolerance);
    if (!e.shown) return false;
    // A shown window is compared by origin and size, each with its own slack, and not by its edges
    // as a parked one is.
    return std::fabs(e.shown->x - frame.x) <= ShelfSession::shownOriginSlack &&
           std::fabs(e.shown->y - frame.y) <= ShelfSession::shownOriginSlack &&
           std::fabs(e.shown->width - frame.width) <= ShelfSession::shownSizeSlack &&
           std::fabs(e.shown->height - frame.height) <= ShelfSession::shownSizeSlack;
}
} // namespace

// Takes the flag and the entries as arguments, so it can be asked without a session object. An
// empty list gives false.
bool ShelfSession::needsPutBack(bool running, const std::vector<Entry>& windows) {
    return running && std::any_of(windows.begin(), windows.end(), placed);
}

std::size_t ShelfSession::placedEntries() const {
    return static_cast<std::size_t>(std::count_if(windows.begin(), windows.end(), placed));
}

// Walks the live windows in order and gives each the first remaining entry with the same pid whose
// recorded place fits its frame. Live windows without such an entry produce no move, and entries
// without a window are passed over.
std::vector<ShelfSession::Move> ShelfSession::putBackMoves(const std::vector<Live>& live, const ShelfSession& session) {
    std::vector<const Entry*> candidates;
    for (const Entry& e : session.windows)
        if (placed(e)) candidates.push_back(&e);
    // The order decides which entry wins when several of one process fit the same frame. The
    // stable sort keeps entries with equal pid and order in their stored sequence, so the result
    // is repeatable.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Entry* a, const Entry* b) {
        return a->pid != b->pid ? a->pid < b->pid : a->order < b->order;
    });
    std::vector<Move> moves;
    for (size_t i = 0; i < live.size(); ++i) {
        auto it = std::find_if(candidates.begin(), candidates.end(), [&](const Entry* e) {
            return e->pid == live[i].pid && sitsWhereLeft(*e, live[i].frame);
        });
        if (it == candidates.end()) continue;
        moves.emplace_back(static_cast<int>(i), (*it)->home);
        // Each entry serves one window. If it stayed in the list, two live windows at the same
        // frame would both be sent to the same home.
        candidates.erase(it);
    }
    return moves;
}

} // namespace fenro
