#pragma once

#include "platform/HotKeyService.h"

#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

namespace platform {

// Hot keys in memory: records every registration and unregistration, refuses the combinations
// a test names, and lets a test press a combination as the user would.
class SimHotKeyService : public HotKeyService {
public:
    struct Call {
        enum class Kind { registered, refused, unregistered };
        Kind kind = Kind::registered;
        Id id = 0;
        std::optional<wendrix::Shortcut> shortcut; // not for unregistrations

        friend bool operator==(const Call&, const Call&) = default;
    };

    bool registerHotKey(Id id, const wendrix::Shortcut& shortcut) override;
    void unregisterHotKey(Id id) override;
    void setPressHandler(PressHandler handler) override;

    // Combinations the system holds for itself or another client holds: registering one fails.
    std::unordered_set<wendrix::Shortcut> refused;
    // A second registration of a combination that is registered now fails, as on a desktop
    // where the first grab holds the key.
    bool refusesDuplicates = true;

    // The user presses `shortcut`: the handler is called with the id it is registered under.
    // False when it is not registered or no handler is set (the press goes nowhere).
    bool press(const wendrix::Shortcut& shortcut);
    // A press delivered for `id`, registered or not (a late event after an unregistration).
    bool pressId(Id id);

    // What is registered now, by id.
    const std::map<Id, wendrix::Shortcut>& registered() const { return registered_; }
    std::optional<Id> idOf(const wendrix::Shortcut& shortcut) const;
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // How often the press handler was set.
    int handlerSets() const { return handlerSets_; }
    bool hasHandler() const { return static_cast<bool>(handler_); }

private:
    std::map<Id, wendrix::Shortcut> registered_;
    std::vector<Call> calls_;
    PressHandler handler_;
    int handlerSets_ = 0;
};

} // namespace platform
