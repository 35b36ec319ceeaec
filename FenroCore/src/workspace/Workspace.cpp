/*
 * Converts workspaces and their entries to and from JSON and computes hashes for both. Decoding
 * gives either a value or the name of a member with a message, and is strict about a workspace's
 * id and name but drops single entries that can't be read. Encoding leaves optional members out
 * when they aren't set, and decoding takes their absence as unset. `Workspace::make` builds one
 * directly from values and shares only the limit on entries with the decoder.
 */
#include "fenro/workspace/Workspace.h"

#include "fenro/layouts/CustomLayout.h"
#include "fenro/triggers/Triggers.h"

#include <utility>

namespace fenro {

namespace json = wendrix::json;
using json::Json;

namespace {

// Folds `v` into the running hash. The result depends on the order of calls, so the same values
// mixed in another order generally give another hash.
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

std::string missingText(std::string_view key) { return "missing text \"" + std::string(key) + "\""; }

// A non-empty array of texts; nothing for anything else.
std::optional<std::vector<std::string>> displayList(const Json& v) {
    if (!v.is_array() || v.empty()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(v.size());
    for (const Json& e : v) {
        // One element that isn't text rejects the whole list. Keeping the rest would leave a
        // shorter list that could match a different set of displays.
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

} // namespace

// Only a command can be refused, when `Triggers::isPlacing` says it doesn't place a window. Other
// kinds of place are accepted without a check that they still exist.
bool Workspace::Entry::allowsPlace(const LayoutRef& place) {
    if (const auto command = place.asCommand()) return Triggers::isPlacing(*command);
    return true;
}

Json Workspace::Entry::toJson() const {
    // Members are emplaced one by one: a settings record writes hundreds of entries, and building
    // them from brace lists costs an extra array per member.
    Json j = Json::object();
    auto& o = j.get_ref<Json::object_t&>();
    o.emplace("bundleId", appId);
    o.emplace("name", name);
    o.emplace("place", place.text());
    if (display) o.emplace("display", *display);
    return j;
}

// Members are checked in a fixed order and the first problem is returned. Missing or unreadable
// members are reported under their own name, while values that break a rule share the text
// `notAnEntry` and are reported under "place".
Workspace::Entry::Decoded Workspace::Entry::fromJson(const Json& j) {
    if (!j.is_object()) return {std::nullopt, "", "an entry must be an object"};
    auto appId = json::string(j, "bundleId");
    if (!appId) return {std::nullopt, "bundleId", missingText("bundleId")};
    auto name = json::string(j, "name");
    if (!name) return {std::nullopt, "name", missingText("name")};
    std::optional<std::int64_t> display;
    // An explicit null counts as no display, the same as a missing member; any other value must be
    // readable as an integer.
    if (const Json* d = json::member(j, "display"); d && !d->is_null()) {
        display = json::asInteger(*d);
        if (!display) return {std::nullopt, "display", "unreadable integer \"display\""};
    }
    if (appId->empty()) return {std::nullopt, "place", std::string(notAnEntry)};
    const auto placeText = json::string(j, "place");
    if (!placeText) return {std::nullopt, "place", missingText("place")};
    auto place = LayoutRef::parse(*placeText);
    if (!place || !allowsPlace(*place)) return {std::nullopt, "place", std::string(notAnEntry)};
    // Display numbers start at 1. The range is tested on the 64-bit value, before the cast below
    // narrows it to int.
    if (display && (*display < 1 || *display > maxDisplay)) return {std::nullopt, "place", std::string(notAnEntry)};

    Entry e{std::move(*appId), std::move(*name), std::move(*place), std::nullopt};
    if (display) e.display = static_cast<int>(*display);
    return {std::move(e), {}, {}};
}

std::size_t Workspace::Entry::hash() const {
    std::size_t h = std::hash<std::string>{}(appId);
    mix(h, std::hash<std::string>{}(name));
    mix(h, place.hash());
    // The flag is mixed in before the value so that having no display and having one feed
    // different input to the hash.
    mix(h, display ? 1 : 0);
    if (display) mix(h, static_cast<std::size_t>(*display));
    return h;
}

Workspace Workspace::make(std::string id, std::string name, std::optional<wendrix::Shortcut> shortcut,
                          std::vector<Entry> entries) {
    // Keeps the first `maxEntries` entries and drops the tail. The id and name are taken as given
    // here; only `fromJson` validates and cleans them.
    if (entries.size() > maxEntries) entries.resize(maxEntries);
    Workspace w;
    w.id = std::move(id);
    w.name = std::move(name);
    w.shortcut = shortcut;
    w.entries = std::move(entries);
    return w;
}

Json Workspace::toJson() const {
    Json list = Json::array();
    auto& items = list.get_ref<Json::array_t&>();
    items.reserve(entries.size());
    for (const Entry& e : entries) items.push_back(e.toJson());
    Json j = Json::object();
    auto& o = j.get_ref<Json::object_t&>();
    o.emplace("id", id);
    o.emplace("name", name);
    o.emplace("entries", std::move(list));
    o.emplace("launch", launch);
    if (shortcut) o.emplace("shortcut", shortcut->toJson());
    if (displays) o.emplace("displays", *displays);
    if (shelf) o.emplace("shelf", shelf->toJson());
    return j;
}

Workspace::Decoded Workspace::fromJson(const Json& j) {
    if (!j.is_object()) return {std::nullopt, "", "a workspace must be an object"};
    auto id = json::string(j, "id");
    if (!id) return {std::nullopt, "id", missingText("id")};
    if (!CustomLayout::isValidId(*id)) return {std::nullopt, "id", std::string(notAWorkspace)};
    const auto rawName = json::string(j, "name");
    if (!rawName) return {std::nullopt, "name", missingText("name")};
    auto name = CustomLayout::cleanName(*rawName);
    // The cleaned name replaces the stored one, and a name that `cleanName` rejects fails the
    // whole workspace.
    if (!name) return {std::nullopt, "id", std::string(notAWorkspace)};

    Workspace w;
    w.id = std::move(*id);
    w.name = std::move(*name);
    if (const Json* list = json::member(j, "entries"); list && list->is_array()) {
        for (const Json& element : *list) {
            // The limit counts entries that were accepted, not elements read. If the second of
            // three elements is unreadable, the first and third are kept and close up, so an
            // entry's index can differ from its position in the JSON.
            if (w.entries.size() == maxEntries) break;
            if (auto entry = Entry::fromJson(element).value) w.entries.push_back(std::move(*entry));
        }
    }
    if (const Json* s = json::member(j, "shortcut")) w.shortcut = wendrix::Shortcut::fromJson(*s);
    json::LenientReader(j).read("launch", w.launch);
    // A malformed or empty list ends up as no list at all, and such a workspace is never picked by
    // display signature.
    if (const Json* d = json::member(j, "displays")) w.displays = displayList(*d);
    if (const Json* p = json::member(j, "shelf")) w.shelf = ShelfPlan::fromJson(*p);
    return {std::move(w), {}, {}};
}

std::size_t Workspace::hash() const {
    std::size_t h = std::hash<std::string>{}(id);
    mix(h, std::hash<std::string>{}(name));
    mix(h, shortcut ? 1 : 0);
    if (shortcut) mix(h, std::hash<wendrix::Shortcut>{}(*shortcut));
    for (const Entry& e : entries) mix(h, e.hash());
    mix(h, launch);
    mix(h, displays ? 1 : 0);
    if (displays) {
        for (const std::string& d : *displays) mix(h, std::hash<std::string>{}(d));
    }
    mix(h, shelf ? 1 : 0);
    if (shelf) mix(h, shelf->hash());
    return h;
}

} // namespace fenro
