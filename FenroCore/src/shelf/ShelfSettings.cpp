/*
 * Holds the shelf settings, looks up displays and app rules in them, and converts them to and from
 * JSON. Reading starts from a default-built object and lays the stored fields over it, then puts
 * right the values that would not work together. Only input that is not an object fails as a
 * whole; an unreadable rule is skipped by itself.
 */
#include "fenro/shelf/ShelfSettings.h"

#include <algorithm>

namespace fenro {

using wendrix::json::Json;
using Modifiers = wendrix::Shortcut::Modifiers;

bool ShelfSettings::includesDisplay(std::string_view display) const {
    return std::find(displays.begin(), displays.end(), display) != displays.end();
}

// The first rule for an app wins, so list order matters if an app appears twice. The pointer leads
// into the rules vector and is no longer valid once that vector is changed or destroyed.
const ShelfRule* ShelfSettings::rule(const std::optional<std::string>& appId) const {
    if (!appId) return nullptr;
    for (const ShelfRule& r : rules)
        if (r.appId == *appId) return &r;
    return nullptr;
}

Json ShelfSettings::toJson() const {
    Json out = Json::object();
    out["displays"] = displays;
    out["startWidth"] = std::string(wendrix::rawValue(startWidth));
    Json steps = Json::array();
    // Fractions are stored by their raw names, the form that fractionList turns back into values.
    for (Fraction f : widthSteps) steps.push_back(std::string(wendrix::rawValue(f)));
    out["widthSteps"] = std::move(steps);
    out["keepHeights"] = keepHeights;
    out["mostInColumn"] = mostInColumn;
    out["newWindows"] = std::string(wendrix::rawValue(newWindows));
    out["swipeKeys"] = swipeKeys.toJson();
    out["motion"] = motion;
    out["indicator"] = std::string(wendrix::rawValue(indicator));
    out["indicatorAtTop"] = indicatorAtTop;
    out["menuCount"] = menuCount;
    out["border"] = border;
    out["borderWidth"] = borderWidth;
    out["dim"] = dim;
    Json list = Json::array();
    for (const ShelfRule& r : rules) list.push_back(r.toJson());
    out["rules"] = std::move(list);
    return out;
}

namespace {

// One element that is not a string makes the whole list unreadable. An empty array is valid and
// gives an empty list.
std::optional<std::vector<std::string>> stringList(const Json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const Json& e : v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

// One entry that names no fraction makes the whole list unreadable.
std::optional<std::vector<Fraction>> fractionList(const Json& v) {
    auto names = stringList(v);
    if (!names) return std::nullopt;
    std::vector<Fraction> out;
    for (const std::string& n : *names) {
        auto f = wendrix::fromRaw<Fraction>(n);
        if (!f) return std::nullopt;
        out.push_back(*f);
    }
    return out;
}

} // namespace

std::optional<ShelfSettings> ShelfSettings::fromJson(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    const wendrix::json::LenientReader r(j);
    ShelfSettings s;
    r.readWith("displays", s.displays, stringList);
    r.readEnum("startWidth", s.startWidth, wendrix::fromRaw<Fraction>);

    // Steps are read into a separate list that starts empty, so an absent field ends up with the
    // default steps below.
    std::vector<Fraction> steps;
    r.readWith("widthSteps", steps, fractionList);
    std::vector<Fraction> unique;
    // Repeats are dropped while the order of first appearance is kept.
    for (Fraction f : steps)
        if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
    // The count is taken after repeats are gone, so a list that names one fraction twice has a
    // single step and is replaced by the defaults.
    s.widthSteps = unique.size() >= 2 ? unique : defaultWidthSteps();

    r.read("keepHeights", s.keepHeights);
    r.read("mostInColumn", s.mostInColumn, mostInColumnRange.lo, mostInColumnRange.hi);
    r.readEnum("newWindows", s.newWindows, wendrix::fromRaw<NewWindowPlace>);
    r.readWith("swipeKeys", s.swipeKeys, Modifiers::fromJson);
    // An empty set of modifiers is replaced by control and option, so a decoded object has at
    // least one swipe key.
    if (s.swipeKeys == Modifiers()) s.swipeKeys = Modifiers::control | Modifiers::option;
    r.read("motion", s.motion);
    r.readEnum("indicator", s.indicator, wendrix::fromRaw<Indicator>);
    r.read("indicatorAtTop", s.indicatorAtTop);
    r.read("menuCount", s.menuCount);
    r.read("border", s.border);
    r.read("borderWidth", s.borderWidth, borderWidthRange.lo, borderWidthRange.hi);
    r.read("dim", s.dim, dimRange.lo, dimRange.hi);

    if (const Json* list = r.raw("rules"); list && list->is_array()) {
        for (const Json& e : *list) {
            // The limit counts accepted rules, not entries looked at, so an unreadable entry does
            // not use up a place.
            if (s.rules.size() == mostRules) break;
            if (auto rule = ShelfRule::fromJson(e)) s.rules.push_back(std::move(*rule));
        }
    }
    return s;
}

} // namespace fenro
