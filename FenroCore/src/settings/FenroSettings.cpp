#include "fenro/settings/FenroSettings.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace fenro {

namespace json = wendrix::json;
using json::Json;
using wendrix::Shortcut;

namespace {

// Texts sorted ascending in plain text order.
Json sortedTexts(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return Json(std::move(texts));
}

template <class Key>
Json shortcutObject(const std::map<Key, Shortcut>& map) {
    Json out = Json::object();
    for (const auto& [key, shortcut] : map) out[std::string(key.rawValue())] = shortcut.toJson();
    return out;
}

// An object of name to shortcut, member by member: a member whose name `key` does not know or
// whose shortcut cannot be read is dropped alone.
template <class Map, class KeyOf>
Map readShortcutObject(const Json& obj, KeyOf key) {
    Map out;
    for (const auto& [name, value] : obj.items()) {
        auto k = key(name);
        if (!k) continue;
        if (auto shortcut = Shortcut::fromJson(value)) out.insert_or_assign(std::move(*k), *shortcut);
    }
    return out;
}

// An array of texts, element by element: elements that are not texts, or that `key` does not
// know, are dropped alone.
template <class Set, class KeyOf>
Set readTextSet(const Json& array, KeyOf key) {
    Set out;
    for (const Json& e : array) {
        if (!e.is_string()) continue;
        if (auto k = key(e.get_ref<const std::string&>())) out.insert(std::move(*k));
    }
    return out;
}

std::optional<Command> commandNamed(std::string_view name) { return Command::fromRaw(name); }
std::optional<ShelfCommand> shelfCommandNamed(std::string_view name) { return ShelfCommand::fromRaw(name); }
std::optional<std::string> anyText(std::string_view name) { return std::string(name); }

// "custom" as an array alternating command names and shortcuts, read pair by pair: a pair whose
// name is no command or whose shortcut cannot be read is dropped, as is a last name without a
// shortcut.
std::map<Command, Shortcut> readCustomPairs(const Json& array) {
    std::map<Command, Shortcut> out;
    for (std::size_t i = 0; i + 1 < array.size(); i += 2) {
        const Json& name = array[i];
        if (!name.is_string()) continue;
        const auto command = Command::fromRaw(name.get_ref<const std::string&>());
        const auto shortcut = Shortcut::fromJson(array[i + 1]);
        if (command && shortcut) out.insert_or_assign(*command, *shortcut);
    }
    return out;
}

// The members of a settings document, read leniently: a group that is there but cannot be read
// keeps its defaults, and says so through the note.
class SettingsReader {
public:
    SettingsReader(const Json& j, const FenroSettings::GroupNote& unreadable) : r_(j), unreadable_(unreadable) {}

    const Json* raw(std::string_view key) const { return r_.raw(key); }
    void note(std::string_view key) const {
        if (unreadable_) unreadable_(FenroSettings::unreadableLine(key));
    }
    // The member when it is of the kind `test` accepts.
    const Json* shaped(std::string_view key, bool (Json::*test)() const noexcept) const {
        const Json* v = r_.raw(key);
        if (!v) return nullptr;
        if (((*v).*test)()) return v;
        note(key);
        return nullptr;
    }
    template <class Out, class Decode>
    void group(std::string_view key, Out& out, Decode decode) const {
        const Json* v = r_.raw(key);
        if (!v) return;
        if (auto decoded = decode(*v)) out = std::move(*decoded);
        else note(key);
    }
    void flag(std::string_view key, bool& out) const {
        if (const Json* v = r_.raw(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else note(key);
        }
    }

private:
    json::LenientReader r_;
    const FenroSettings::GroupNote& unreadable_;
};

// The commands' shortcuts the user gave and cleared.
void readCommandShortcuts(const SettingsReader& r, FenroSettings& s) {
    if (const Json* v = r.raw("custom")) {
        if (v->is_object()) {
            s.custom = readShortcutObject<std::map<Command, Shortcut>>(*v, commandNamed);
        } else if (v->is_array()) {
            s.custom = readCustomPairs(*v);
        } else {
            r.note("custom");
        }
    }
    if (const Json* v = r.shaped("cleared", &Json::is_array))
        s.cleared = readTextSet<std::set<Command>>(*v, commandNamed);
}

// The shelf commands' shortcuts, and the second shortcuts of any command.
void readShelfAndSecondShortcuts(const SettingsReader& r, FenroSettings& s) {
    if (const Json* v = r.shaped("shelfKeys", &Json::is_object))
        s.shelfCustom = readShortcutObject<std::map<ShelfCommand, Shortcut>>(*v, shelfCommandNamed);
    if (const Json* v = r.shaped("shelfCleared", &Json::is_array))
        s.shelfCleared = readTextSet<std::set<ShelfCommand>>(*v, shelfCommandNamed);
    if (const Json* v = r.shaped("second", &Json::is_object))
        s.second = readShortcutObject<std::map<std::string, Shortcut, std::less<>>>(*v, anyText);
    if (const Json* v = r.shaped("secondCleared", &Json::is_array))
        s.secondCleared = readTextSet<std::set<std::string, std::less<>>>(*v, anyText);
}

// The flags and the groups each of its own type reads.
void readGroups(const SettingsReader& r, FenroSettings& s) {
    r.flag("showIcon", s.showIcon);
    r.group("ignored", s.ignored, IgnoredApp::listFromJson);
    r.group("layout", s.layout, Options::fromJson);
    r.group("triggers", s.triggers, Triggers::fromJson);
    r.group("drag", s.drag, DragSettings::fromJson);
    r.group("automation", s.automation, AutomationSettings::fromJson);
    r.flag("anyKeys", s.anyKeys);
    r.group("pointer", s.pointer, PointerSettings::fromJson);
    r.group("shelf", s.shelf, ShelfSettings::fromJson);
}

// Layouts and workspaces pass the rules of adding them one by one, in file order.
void addLayoutsAndWorkspaces(const SettingsReader& r, FenroSettings& s) {
    if (const Json* v = r.shaped("customLayouts", &Json::is_array)) {
        for (const Json& element : *v) {
            if (auto layout = CustomLayout::fromJson(element).layout) s.addCustomLayout(std::move(*layout));
        }
    }
    if (const Json* v = r.shaped("workspaces", &Json::is_array)) {
        for (const Json& element : *v) {
            if (auto workspace = Workspace::fromJson(element).value) s.addWorkspace(std::move(*workspace));
        }
    }
}

// References to layouts that did not survive: throw slots take their default binding back (or
// none), workspace entries placed by them go.
void dropLostLayoutReferences(FenroSettings& s) {
    std::unordered_set<std::string_view> accepted;
    for (const CustomLayout& l : s.customLayouts) accepted.insert(l.id);
    const PointerSettings::Slots& defaultSlots = PointerSettings::defaultSlots();
    for (const ThrowSlot slot : ThrowSlot::all()) {
        const auto it = s.pointer.slots.find(slot);
        if (it == s.pointer.slots.end()) continue;
        const std::string* id = it->second.customId();
        if (!id || accepted.contains(*id)) continue;
        if (const auto fallback = defaultSlots.find(slot); fallback != defaultSlots.end()) {
            it->second = fallback->second;
        } else {
            s.pointer.slots.erase(it);
        }
    }
    for (Workspace& w : s.workspaces) {
        std::erase_if(w.entries, [&](const Workspace::Entry& e) {
            const std::string* id = e.place.customId();
            return id && !accepted.contains(*id);
        });
    }
}

} // namespace

std::string FenroSettings::unreadableLine(std::string_view group) {
    return "settings: " + std::string(group) + " unreadable, defaults used";
}

Json FenroSettings::toJson() const {
    std::vector<std::string> clearedNames;
    clearedNames.reserve(cleared.size());
    for (Command c : cleared) clearedNames.emplace_back(c.rawValue());
    std::vector<std::string> shelfClearedNames;
    shelfClearedNames.reserve(shelfCleared.size());
    for (ShelfCommand c : shelfCleared) shelfClearedNames.emplace_back(c.rawValue());

    Json layouts = Json::array();
    for (const CustomLayout& l : customLayouts) layouts.push_back(l.toJson());
    Json listed = Json::array();
    for (const Workspace& w : workspaces) listed.push_back(w.toJson());
    Json secondJson = Json::object();
    for (const auto& [id, shortcut] : second) secondJson[id] = shortcut.toJson();

    Json j = Json::object();
    j["custom"] = shortcutObject(custom);
    j["cleared"] = sortedTexts(std::move(clearedNames));
    j["showIcon"] = showIcon;
    j["ignored"] = IgnoredApp::listToJson(ignored);
    j["layout"] = layout.toJson();
    j["triggers"] = triggers.toJson();
    j["drag"] = drag.toJson();
    j["automation"] = automation.toJson();
    j["anyKeys"] = anyKeys;
    j["pointer"] = pointer.toJson();
    j["customLayouts"] = std::move(layouts);
    j["workspaces"] = std::move(listed);
    j["shelf"] = shelf.toJson();
    j["shelfKeys"] = shortcutObject(shelfCustom);
    j["shelfCleared"] = sortedTexts(std::move(shelfClearedNames));
    j["second"] = std::move(secondJson);
    j["secondCleared"] = sortedTexts({secondCleared.begin(), secondCleared.end()});
    return j;
}

std::optional<FenroSettings> FenroSettings::fromJson(const Json& j) { return fromJson(j, {}); }

std::optional<FenroSettings> FenroSettings::fromJson(const Json& j, const GroupNote& unreadable) {
    if (!j.is_object()) return std::nullopt;
    FenroSettings s;
    const SettingsReader r(j, unreadable);
    readCommandShortcuts(r, s);
    readGroups(r, s);
    readShelfAndSecondShortcuts(r, s);
    addLayoutsAndWorkspaces(r, s);
    dropLostLayoutReferences(s);
    return s;
}

} // namespace fenro
