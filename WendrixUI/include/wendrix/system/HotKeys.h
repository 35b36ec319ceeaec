#pragma once

#include "platform/HotKeyService.h"
#include "wendrix/keys/Shortcut.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// A registry of named global key combinations; the program makes one over its desktop's hot-key
// service and hands it to what registers or holds keys.
//
// Its owner hands it every binding (name → combination) and one handler; each registration pass
// takes everything off the hot-key service and registers every binding again from scratch, in
// name order, under ids 1, 2, 3... (a refused binding still uses up its id). A press runs the
// handler with the binding's name. While any named hold is in force nothing is registered.
//
// Main thread only.
class HotKeys {
public:
    using Bindings = std::map<std::string, Shortcut>; // ordered by code point (UTF-8 byte order)
    using Handler = std::function<void(const std::string& name)>;
    using Names = std::set<std::string>;
    using RefusedHandler = std::function<void(const Names& refused)>;
    using Id = platform::HotKeyService::Id;

    // The holds in use.
    static constexpr std::string_view paused = "paused";       // the user paused shortcuts
    static constexpr std::string_view ignored = "ignored";     // the front application is ignored
    static constexpr std::string_view recording = "recording"; // a recorder field is recording

    // "WNDX", the creator code of every hot-key id, packed big-endian.
    static constexpr std::uint32_t signature = (std::uint32_t{'W'} << 24) | (std::uint32_t{'N'} << 16) |
                                               (std::uint32_t{'D'} << 8) | std::uint32_t{'X'};

    explicit HotKeys(platform::HotKeyService* service = nullptr) : service_(service) {}
    ~HotKeys();
    HotKeys(const HotKeys&) = delete;
    HotKeys& operator=(const HotKeys&) = delete;

    // The hot-key service the registry works with (set once at launch). Without one every
    // binding is refused. The registry must be given a service before that service's presses
    // can reach it; a new service has its press handler installed afresh on the next pass.
    void setService(platform::HotKeyService* service);

    // Replaces the bindings and the handler, then runs a registration pass; returns the names
    // refused (empty while a hold is in force).
    Names set(Bindings bindings, Handler handler);
    // The registration pass. Refused names also go to `onRefused`, once per pass.
    Names registerAll();
    // Adds (`on`) or removes a hold; registers again only when the holds turn from none to
    // some or back.
    void hold(std::string_view name, bool on);

    bool isHeld() const { return !holds_.empty(); }
    const std::set<std::string, std::less<>>& holds() const { return holds_; }
    std::size_t registeredCount() const { return refs_.size(); }
    // The binding registered under `id` in the last pass.
    std::optional<std::string> nameOf(Id id) const;
    bool installed() const { return installed_; }

    // A press of the combination registered under `id`; dropped when `id` names nothing
    // registered now or no handler is set.
    void fire(Id id);

    // Told after a pass that refused any binding.
    RefusedHandler onRefused;
    // Told after every pass that registered (none runs while a hold is in force), with the names
    // refused: empty when every binding was taken.
    RefusedHandler onPass;

    // Whether hot keys may be used at all: yes when the process is not a test host; no for a
    // scripted run under a test host; otherwise yes unless the arguments hold "--no-hotkeys".
    static bool allowed(const std::vector<std::string>& arguments, bool testHost, bool scriptedRun);

private:
    platform::HotKeyService* service_;
    std::map<Id, Shortcut> refs_;      // registered now
    std::map<Id, std::string> names_;  // same ids as refs_
    Bindings bindings_;
    Handler handler_;
    std::set<std::string, std::less<>> holds_;
    bool installed_ = false;
};

} // namespace wendrix
