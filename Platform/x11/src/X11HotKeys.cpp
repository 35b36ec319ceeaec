#include "platform/x11/X11HotKeys.h"

#include "XcbXkb.h"
#include "wendrix/basics/Log.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace platform::x11 {

std::unique_ptr<X11HotKeys> X11HotKeys::open(const std::string& display, std::string* whyNot) {
    std::unique_ptr<X11HotKeys> h(new X11HotKeys);
    h->c_ = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(h->c_)) {
        if (whyNot) *whyNot = "cannot connect to the X server";
        return nullptr;
    }
    h->root_ = xcb_setup_roots_iterator(xcb_get_setup(h->c_)).data->root;
    h->keyboard_ = X11Keyboard::read(h->c_);
    if (!h->keyboard_) {
        if (whyNot) *whyNot = "the X server's keyboard cannot be read (no XKB)";
        return nullptr;
    }
    // The server's repeats of a held key come as presses alone, without a release before each.
    const std::uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_discard_reply(h->c_, xcb_xkb_per_client_flags(h->c_, XCB_XKB_ID_USE_CORE_KBD, detectable, detectable, 0, 0, 0).sequence);
    xcb_flush(h->c_);
    return h;
}

X11HotKeys::~X11HotKeys() {
    for (void* e : queued_) std::free(e);
    if (c_) xcb_disconnect(c_); // the server drops the grabs with the connection
}

std::vector<bool> X11HotKeys::grab(const std::vector<XKeyCombination>& keys) {
    const auto& m = keyboard_->masks();
    std::vector<std::uint16_t> variants{0, m.lock};
    if (m.numLock) variants.insert(variants.end(), {m.numLock, static_cast<std::uint16_t>(m.lock | m.numLock)});
    std::vector<std::vector<xcb_void_cookie_t>> cookies;
    for (const auto& k : keys) {
        auto& mine = cookies.emplace_back();
        for (std::uint16_t extra : variants)
            mine.push_back(xcb_grab_key_checked(c_, 1, root_, static_cast<std::uint16_t>(k.modifiers | extra), k.keycode,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    // A combination can also be shadowed: another client that grabs one of its modifier keys
    // takes the keyboard as that key goes down (icewm grabs the Super keys, whatever else is
    // held), and the rest of the combination never reaches us although our own grab stands.
    // Each modifier key is tried with every set of the combination's other modifiers that may
    // be held while it is pressed, each try let go again at once; all in the same batch.
    using Probe = std::pair<std::uint8_t, std::uint16_t>; // a modifier key, the modifiers held
    std::map<Probe, xcb_void_cookie_t> probes;
    std::map<std::uint16_t, std::vector<Probe>> shadowsOf; // by the combination's modifiers
    for (const auto& k : keys) {
        if (shadowsOf.contains(k.modifiers)) continue;
        auto& mine = shadowsOf[k.modifiers];
        for (std::uint16_t bit : {m.control, m.alt, m.shift, m.super}) {
            if (!bit || !(k.modifiers & bit)) continue;
            const auto others = static_cast<std::uint16_t>(k.modifiers & ~bit);
            for (std::uint8_t key : keyboard_->modifierKeys(bit)) {
                // Every subset of the other modifiers, the empty one included.
                for (std::uint16_t held = others;; held = static_cast<std::uint16_t>((held - 1) & others)) {
                    if (!probes.contains({key, held})) {
                        probes.emplace(Probe{key, held}, xcb_grab_key_checked(c_, 0, root_, held, key, XCB_GRAB_MODE_ASYNC,
                                                                              XCB_GRAB_MODE_ASYNC));
                        xcb_ungrab_key(c_, key, root_, held);
                    }
                    mine.emplace_back(key, held);
                    if (!held) break;
                }
            }
        }
    }
    // The first check waits for the server once; it answers every request sent before it.
    if (!keys.empty()) ++roundTrips_;
    std::set<Probe> held; // BadAccess: another client grabs that modifier key so
    for (const auto& [p, cookie] : probes) {
        if (xcb_generic_error_t* e = xcb_request_check(c_, cookie)) {
            held.insert(p);
            std::free(e);
        }
    }
    std::map<std::uint16_t, bool> shadowed;
    for (const auto& [mods, tries] : shadowsOf)
        shadowed[mods] = std::any_of(tries.begin(), tries.end(), [&](const Probe& p) { return held.contains(p); });
    std::vector<bool> taken;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bool refused = false;
        for (auto cookie : cookies[i]) {
            if (xcb_generic_error_t* e = xcb_request_check(c_, cookie)) {
                refused = true; // BadAccess: another client holds the combination
                std::free(e);
            }
        }
        if (shadowed[keys[i].modifiers]) refused = true;
        // A grab of ours that failed in part leaves the ungrabbed variants to whoever holds them.
        if (refused) ungrab(keys[i]);
        taken.push_back(!refused);
    }
    return taken;
}

void X11HotKeys::ungrab(const XKeyCombination& k) {
    const auto& m = keyboard_->masks();
    for (std::uint16_t extra : {std::uint16_t(0), m.lock, m.numLock, static_cast<std::uint16_t>(m.lock | m.numLock)})
        xcb_ungrab_key(c_, k.keycode, root_, static_cast<std::uint16_t>(k.modifiers | extra));
}

bool X11HotKeys::registerHotKey(Id id, const wendrix::Shortcut& shortcut) {
    unregisterHotKey(id);
    const auto keys = keyboard_->translate(shortcut);
    if (!keys) return false;
    // Our own second grab of a combination would silently replace the first.
    for (const auto& [other, r] : registered_)
        if (r.keys == *keys) return false;
    const bool taken = grab({*keys})[0];
    xcb_flush(c_);
    if (!taken) return false;
    registered_.emplace(id, Registration{shortcut, *keys});
    return true;
}

void X11HotKeys::unregisterHotKey(Id id) {
    auto it = registered_.find(id);
    if (it == registered_.end()) return;
    const XKeyCombination keys = it->second.keys;
    registered_.erase(it);
    ungrab(keys);
    xcb_flush(c_);
}

std::set<HotKeyService::Id> X11HotKeys::replaceAll(const std::vector<Id>&,
                                                   const std::vector<std::pair<Id, wendrix::Shortcut>>& bindings) {
    std::set<Id> refused;
    std::map<Id, Registration> next;
    for (const auto& [id, shortcut] : bindings) {
        const auto keys = keyboard_->translate(shortcut);
        // Our own second grab of a combination would silently replace the first.
        const bool taken = keys && std::any_of(next.begin(), next.end(), [&](const auto& kv) { return kv.second.keys == *keys; });
        if (!keys || taken) refused.insert(id);
        else next.emplace(id, Registration{shortcut, *keys});
    }
    auto holds = [](const std::map<Id, Registration>& in, const XKeyCombination& k) {
        return std::any_of(in.begin(), in.end(), [&](const auto& kv) { return kv.second.keys == k; });
    };
    // Let go of what nothing is bound to any more, then grab only what is new.
    for (const auto& [id, r] : registered_)
        if (!holds(next, r.keys)) ungrab(r.keys);
    std::vector<Id> fresh;
    std::vector<XKeyCombination> keys;
    for (const auto& [id, r] : next)
        if (!holds(registered_, r.keys)) {
            fresh.push_back(id);
            keys.push_back(r.keys);
        }
    const auto taken = grab(keys);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        if (!taken[i]) {
            next.erase(fresh[i]);
            refused.insert(fresh[i]);
        }
    registered_ = std::move(next);
    xcb_flush(c_);
    return refused;
}

void X11HotKeys::setPressHandler(PressHandler handler) { handler_ = std::move(handler); }

int X11HotKeys::fileDescriptor() const { return xcb_get_file_descriptor(c_); }

void X11HotKeys::reloadKeyboard() {
    auto keyboard = X11Keyboard::read(c_);
    if (!keyboard) return;
    for (const auto& [id, r] : registered_) ungrab(r.keys);
    keyboard_ = std::move(keyboard);
    // The same keys and modifiers may sit elsewhere now: grab them where they are.
    std::vector<XKeyCombination> keys;
    std::vector<bool> known;
    for (const auto& [id, r] : registered_) {
        const auto k = keyboard_->translate(r.shortcut);
        known.push_back(k.has_value());
        if (k) keys.push_back(*k);
    }
    const auto taken = grab(keys);
    std::size_t index = 0, grabbed = 0;
    for (auto it = registered_.begin(); it != registered_.end(); ++index) {
        const bool ok = known[index] && taken[grabbed];
        if (known[index]) {
            it->second.keys = keys[grabbed];
            ++grabbed;
        }
        if (ok) {
            ++it;
        } else {
            wendrix::Log::write("org.fenro.platform", "hotkeys",
                                "a hot key is lost after the keyboard changed: " + it->second.shortcut.displayText());
            it = registered_.erase(it);
        }
    }
    xcb_flush(c_);
}

bool X11HotKeys::hasQueuedEvents() {
    if (!queued_.empty()) return true;
    if (xcb_generic_event_t* e = xcb_poll_for_queued_event(c_)) queued_.push_back(e);
    return !queued_.empty();
}

void X11HotKeys::letGoOfKeyboard() {
    xcb_ungrab_keyboard(c_, XCB_CURRENT_TIME);
    // The keys held now are let go where the keyboard's input goes: their releases pass us by.
    held_.fill(false);
    if (dispatcher_.load() != std::this_thread::get_id()) {
        // On a window writer's thread: a wait here could read a press into the queue while the
        // event loop sleeps on the connection's descriptor. The ungrab goes; the caller looks at
        // the keyboard again shortly if it is not free yet.
        xcb_flush(c_);
        return;
    }
    // Answered once the ungrab is done, so the caller finds the keyboard free at its next look.
    // Not counted among the connection's waits.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void X11HotKeys::dispatch() {
    dispatcher_.store(std::this_thread::get_id());
    bool remap = false;
    std::vector<Id> pressed;
    auto next = [this]() -> xcb_generic_event_t* {
        if (!queued_.empty()) {
            auto* e = static_cast<xcb_generic_event_t*>(queued_.front());
            queued_.erase(queued_.begin());
            return e;
        }
        return xcb_poll_for_event(c_);
    };
    while (xcb_generic_event_t* e = next()) {
        const std::uint8_t type = e->response_type & 0x7f;
        if (type == XCB_KEY_RELEASE) {
            const auto* k = reinterpret_cast<xcb_key_release_event_t*>(e);
            held_[k->detail] = false;
        } else if (type == XCB_KEY_PRESS) {
            auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
            ++keyPressesHeard_;
            // A repeat is a press of a key held down (its release not yet seen), unless the last
            // press of it was so long ago that its release must have passed us by.
            const bool repeat = held_[k->detail] && k->time - lastPress_[k->detail] < heldRepeatMs;
            held_[k->detail] = true;
            lastPress_[k->detail] = k->time;
            if (repeat) {
                std::free(e);
                continue;
            }
            const auto& m = keyboard_->masks();
            const std::uint16_t relevant = m.shift | m.control | m.alt | m.super;
            const auto mods = static_cast<std::uint16_t>(k->state & relevant);
            for (const auto& [id, r] : registered_)
                if (r.keys.keycode == k->detail && r.keys.modifiers == mods) pressed.push_back(id);
        } else if (type == XCB_MAPPING_NOTIFY) {
            remap = true;
        }
        std::free(e);
    }
    if (remap) reloadKeyboard();
    for (Id id : pressed)
        if (handler_) handler_(id);
}

} // namespace platform::x11
