/*
 * Registers named shortcuts with a hot key service and passes each press to one handler by name.
 * Every change of bindings, and every switch between held and not held, goes through
 * `registerAll`, which replaces the whole registration and numbers the shortcuts afresh. `refs_`
 * and `names_` describe what is registered at the moment, and a press arriving by id is resolved
 * through `names_`.
 */
#include "wendrix/system/HotKeys.h"

#include <algorithm>

namespace wendrix {

HotKeys::~HotKeys() {
    // The service keeps its press handler; it must not call into a registry that is gone.
    if (service_) {
        for (const auto& [id, shortcut] : refs_) service_->unregisterHotKey(id);
        if (installed_) service_->setPressHandler(nullptr);
    }
}

void HotKeys::setService(platform::HotKeyService* service) {
    // Setting the same service again keeps its registrations.
    if (service == service_) return;
    if (service_) {
        for (const auto& [id, shortcut] : refs_) service_->unregisterHotKey(id);
        if (installed_) service_->setPressHandler(nullptr);
    }
    refs_.clear();
    names_.clear();
    // Nothing is registered with the new service here; that waits for the next pass, which `set`
    // or a change of hold starts.
    service_ = service;
    installed_ = false;
}

HotKeys::Names HotKeys::set(Bindings bindings, Handler handler) {
    bindings_ = std::move(bindings);
    handler_ = std::move(handler);
    return registerAll();
}

HotKeys::Names HotKeys::registerAll() {
    std::vector<Id> registered;
    // The old ids are collected before the maps are cleared, because the service needs them to
    // drop the previous registration.
    for (const auto& [id, shortcut] : refs_) registered.push_back(id);
    refs_.clear();
    names_.clear();
    // While anything holds, all shortcuts are withdrawn but the bindings stay stored. The empty
    // result then does not mean they were accepted, and neither callback runs.
    if (!holds_.empty()) {
        if (service_) service_->replaceAll(registered, {});
        return {};
    }

    if (!installed_ && service_) {
        // The press handler is set once per service, on the first pass that is not held.
        installed_ = true;
        service_->setPressHandler([this](Id id) { fire(id); });
    }

    // std::map already walks names in byte order, which for UTF-8 is code-point order.
    std::vector<std::pair<Id, Shortcut>> wanted;
    // Ids follow the map's order from 1, and the second loop counts the same way. With bindings
    // "a" and "b", a refused id 2 therefore means "b".
    Id next = 1;
    for (const auto& [name, shortcut] : bindings_) wanted.emplace_back(next++, shortcut);
    const std::set<Id> refusedIds =
        service_ ? service_->replaceAll(registered, wanted) : std::set<Id>();
    Names refused;
    Id id = 1;
    for (const auto& [name, shortcut] : bindings_) {
        // With no service, every name counts as refused.
        if (service_ && !refusedIds.contains(id)) {
            refs_.emplace(id, shortcut);
            names_.emplace(id, name);
        } else {
            refused.insert(name);
        }
        ++id;
    }
    if (!refused.empty() && onRefused) onRefused(refused);
    if (onPass) onPass(refused);
    return refused;
}

void HotKeys::hold(std::string_view name, bool on) {
    const bool wasEmpty = holds_.empty();
    if (on) {
        holds_.emplace(name);
    } else if (const auto it = holds_.find(name); it != holds_.end()) {
        holds_.erase(it);
    }
    // Only the first hold and the release of the last one change anything, so overlapping holds
    // cause no extra passes.
    if (wasEmpty != holds_.empty()) registerAll();
}

std::optional<std::string> HotKeys::nameOf(Id id) const {
    const auto it = names_.find(id);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

void HotKeys::fire(Id id) {
    const auto it = names_.find(id);
    // A press whose id is no longer registered is dropped.
    if (it == names_.end() || !handler_) return;
    // A copy of both: the handler may change the bindings, which runs a new pass.
    const std::string name = it->second;
    const Handler handler = handler_;
    handler(name);
}

// Outside a test host the answer is always yes, and `--no-hotkeys` is not looked at. In a test
// host a scripted run never gets hot keys, and other runs get them unless the argument is present.
bool HotKeys::allowed(const std::vector<std::string>& arguments, bool testHost, bool scriptedRun) {
    if (!testHost) return true;
    if (scriptedRun) return false;
    return std::find(arguments.begin(), arguments.end(), "--no-hotkeys") == arguments.end();
}

} // namespace wendrix
