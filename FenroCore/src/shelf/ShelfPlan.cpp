/*
 * Writes shelf plans to JSON, reads them back strictly, and hashes them. A plan is a list of
 * columns holding app and window names, a share, a stacked flag and an optional pin, plus an
 * optional display and a flag for hiding others. Optional members are written only when set, and
 * reading accepts their absence. One unreadable column or member makes the whole read fail, so no
 * partial plan comes out.
 */
#include "fenro/shelf/ShelfPlan.h"

#include <climits>
#include <utility>

namespace fenro {

namespace json = wendrix::json;
using json::Json;

namespace {

// Takes a pointer so that a member lookup can be passed in directly; an absent member then fails
// like a wrong type. An empty array is valid.
std::optional<std::vector<std::string>> texts(const Json* v) {
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(v->size());
    for (const Json& e : *v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

// The running hash feeds into each step, so the same values in another order normally hash
// differently.
void mixPlan(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

} // namespace

Json ShelfPlan::Column::toJson() const {
    Json j{{"apps", apps}, {"names", names}, {"share", share}, {"stacked", stacked}};
    if (pin) j["pin"] = std::string(wendrix::rawValue(*pin));
    return j;
}

std::optional<ShelfPlan::Column> ShelfPlan::Column::fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    auto apps = texts(json::member(j, "apps"));
    auto names = texts(json::member(j, "names"));
    const auto share = json::number(j, "share");
    const auto stacked = json::boolean(j, "stacked");
    if (!apps || !names || !share || !stacked) return std::nullopt;
    Column c{std::move(*apps), std::move(*names), *share, *stacked, std::nullopt};
    // Absent means unpinned, but a present pin must be a string naming a known side; a JSON null
    // is refused.
    if (const Json* p = json::member(j, "pin")) {
        if (!p->is_string()) return std::nullopt;
        c.pin = wendrix::fromRaw<ShelfPin>(p->get_ref<const std::string&>());
        if (!c.pin) return std::nullopt;
    }
    return c;
}

ShelfPlan ShelfPlan::make(std::vector<Column> columns, std::optional<int> display, bool hideOthers) {
    // Surplus columns are dropped from the end. fromJson builds its plan without this call and
    // keeps each column it reads.
    if (columns.size() > maxColumns) columns.resize(maxColumns);
    return {std::move(columns), display, hideOthers};
}

Json ShelfPlan::toJson() const {
    Json cols = Json::array();
    for (const Column& c : columns) cols.push_back(c.toJson());
    Json j{{"columns", std::move(cols)}, {"hideOthers", hideOthers}};
    if (display) j["display"] = *display;
    return j;
}

std::optional<ShelfPlan> ShelfPlan::fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    const Json* cols = json::member(j, "columns");
    const auto hide = json::boolean(j, "hideOthers");
    if (!cols || !cols->is_array() || !hide) return std::nullopt;
    ShelfPlan plan;
    plan.hideOthers = *hide;
    plan.columns.reserve(cols->size());
    for (const Json& c : *cols) {
        auto column = Column::fromJson(c);
        if (!column) return std::nullopt;
        plan.columns.push_back(std::move(*column));
    }
    if (const Json* d = json::member(j, "display")) {
        const auto n = json::asInteger(*d);
        // Tested before the cast, so a display number too large for int fails instead of wrapping.
        if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
        plan.display = static_cast<int>(*n);
    }
    return plan;
}

std::size_t ShelfPlan::hash() const {
    // std::hash is only promised to be stable within one run of the program, so the result is no
    // good for storage.
    std::size_t h = 0;
    for (const Column& c : columns) {
        for (const std::string& a : c.apps) mixPlan(h, std::hash<std::string>{}(a));
        for (const std::string& n : c.names) mixPlan(h, std::hash<std::string>{}(n));
        mixPlan(h, std::hash<double>{}(c.share));
        mixPlan(h, c.stacked);
        // Presence is mixed in before the value, so an unset pin differs from a pin whose
        // enumerator is 0. The display below is handled the same way.
        mixPlan(h, c.pin ? 1 : 0);
        if (c.pin) mixPlan(h, static_cast<std::size_t>(*c.pin));
    }
    mixPlan(h, display ? 1 : 0);
    if (display) mixPlan(h, static_cast<std::size_t>(*display));
    mixPlan(h, hideOthers);
    return h;
}

} // namespace fenro
