/*
 * Turns the watcher connection's X events and reads of the client list into notices for the
 * process owning each window. One table holds the last known state of every tracked client, and a
 * second leads from frame to client, because geometry events name the frame. After begin has
 * filled them silently, take handles single events, while clientsChanged compares the tables with
 * the list and posts what came and went. Geometry events are read one by one, or gathered between
 * holdMoves and tellMoves.
 */
#include "X11WindowNotices.h"

#include "X11Connection.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace platform::x11 {

X11WindowNotices::X11WindowNotices(Post post, std::function<bool()> wanted)
    : post_(std::move(post)), wanted_(std::move(wanted)) {}

// Also notes the active window, so that the first activeChanged tells only a real change.
void X11WindowNotices::begin(X11Connection& x) {
    for (xcb_window_t w : x.windowList(x.atoms()._NET_CLIENT_LIST)) track(x, w, false, true);
    active_ = x.activeWindow().value_or(0);
}

bool X11WindowNotices::track(X11Connection& x, xcb_window_t window, bool tell, bool seenManaged) {
    // Property changes of the client itself (WM_STATE and _NET_FRAME_EXTENTS), and its end.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Selected before the state is read, so a change after the read still arrives as an event.
    xcb_change_window_attributes(x.c(), window, XCB_CW_EVENT_MASK, &mask);
    const auto state = x.read(window);
    if (!state) return false; // gone already
    Client client;
    // A client without a known process is tracked all the same, but nothing is posted for it.
    if (const auto pid = x.pidOf(window, state->pid)) client.pid = static_cast<Pid>(*pid);
    // A client without a frame stands as its own, so its geometry events are found by the same
    // table.
    client.frame = x.frameOf(window).value_or(window);
    client.outer = state->outer();
    client.iconic = state->iconic;
    // A window is created for its application once the window manager manages it, and told once
    // its application was read with it (managed between that read and this one, it waits for
    // the next).
    const bool told = tell && seenManaged && state->managed;
    // A new client that is managed by now but was missing from the caller's set stays untold, and
    // the result is true so that the caller reads the applications again.
    client.untold = tell && !told;
    byFrame_[client.frame] = window;
    clients_[window] = client;
    if (told && client.pid) post_(*client.pid, WindowNotice::created, window);
    return client.untold && state->managed;
}

bool X11WindowNotices::clientsChanged(X11Connection& x, const std::set<xcb_window_t>& managed) {
    const auto now = x.windowList(x.atoms()._NET_CLIENT_LIST);
    const std::set<xcb_window_t> live(now.begin(), now.end());
    // Removals go first: a destroyed client whose id is listed again is dropped here and tracked
    // afresh below, so its end is told before the new window's creation. They are collected before
    // erasing, which would upset the loop.
    std::vector<xcb_window_t> gone;
    for (const auto& [w, c] : clients_)
        if (!live.contains(w) || c.destroyed) gone.push_back(w);
    for (xcb_window_t w : gone) {
        const Client c = clients_[w];
        clients_.erase(w);
        // The frame's entry may point to another client by now and must then stay.
        if (auto it = byFrame_.find(c.frame); it != byFrame_.end() && it->second == w) byFrame_.erase(it);
        if (c.pid) post_(*c.pid, WindowNotice::destroyed, w);
    }
    bool behind = false;
    for (xcb_window_t w : now) {
        auto it = clients_.find(w);
        if (it == clients_.end()) {
            if (track(x, w, true, managed.contains(w))) behind = true;
        } else if (it->second.untold) {
            const auto state = x.read(w);
            // Not managed yet: its WM_STATE event will make take return true later.
            if (!state || !state->managed) continue;
            if (!managed.contains(w)) {
                behind = true;
                continue;
            }
            it->second.untold = false;
            // Brought up to date here because take passes over WM_STATE changes of an untold
            // client.
            it->second.iconic = state->iconic;
            if (it->second.pid) post_(*it->second.pid, WindowNotice::created, w);
        }
    }
    return behind;
}

// An active window that is not tracked gives no notice, so a new client has to be taken in by
// clientsChanged first.
void X11WindowNotices::activeChanged(X11Connection& x) {
    const xcb_window_t active = x.activeWindow().value_or(0);
    if (active == active_) return;
    active_ = active;
    auto it = clients_.find(active);
    if (it != clients_.end() && it->second.pid) post_(*it->second.pid, WindowNotice::focusChanged, active);
}

void X11WindowNotices::geometry(X11Connection& x, xcb_window_t window, Client& client) {
    if (!wanted_()) return;
    if (holding_) {
        // Each window is noted once, so a drag with many events costs a single read.
        if (std::find(moved_.begin(), moved_.end(), window) == moved_.end()) moved_.push_back(window);
        return;
    }
    geometryRead(window, client, x.read(window));
}

bool X11WindowNotices::tellMoves(X11Connection& x) {
    holding_ = false;
    // Empties the list while keeping a copy. If nobody listens any more, the gathered moves are
    // dropped unread.
    const std::vector<xcb_window_t> moved = std::exchange(moved_, {});
    if (moved.empty() || !wanted_()) return false;
    const auto states = x.read(moved);
    // The states are matched to the windows by position. A window no longer tracked is skipped.
    for (std::size_t i = 0; i < moved.size(); ++i)
        if (auto client = clients_.find(moved[i]); client != clients_.end()) geometryRead(moved[i], client->second, states[i]);
    return true;
}

// Compares with the last known outer rectangle and may post twice: going from 800x600 at (0,0) to
// 700x600 at (100,0) is both moved and resized.
void X11WindowNotices::geometryRead(xcb_window_t window, Client& client, const std::optional<WindowState>& state) {
    if (!state || !state->managed) return;
    const wendrix::Rect outer = state->outer();
    const bool moved = outer.origin() != client.outer.origin();
    const bool resized = outer.size() != client.outer.size();
    client.outer = outer;
    if (!client.pid) return;
    if (moved) post_(*client.pid, WindowNotice::moved, window);
    if (resized) post_(*client.pid, WindowNotice::resized, window);
}

bool X11WindowNotices::take(X11Connection& x, const xcb_generic_event_t* e) {
    const std::uint8_t type = e->response_type & 0x7f;
    if (type == XCB_DESTROY_NOTIFY) {
        const xcb_window_t w = reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window;
        auto client = clients_.find(w);
        if (client == clients_.end()) return false;
        // Only marked; clientsChanged removes it and posts its end.
        client->second.destroyed = true;
        // Nothing the connection noted of it (its process) passes to a new window with its id.
        x.forget(w);
    } else if (type == XCB_CONFIGURE_NOTIFY) {
        const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
        // Looked up by frame, so a ConfigureNotify for the client window inside a separate frame
        // is ignored.
        auto frame = byFrame_.find(c->window);
        if (frame == byFrame_.end()) return false;
        auto client = clients_.find(frame->second);
        if (client != clients_.end()) geometry(x, client->first, client->second);
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        auto client = clients_.find(p->window);
        if (client == clients_.end()) return false;
        Client& c = client->second;
        if (p->atom == x.atoms()._NET_FRAME_EXTENTS) {
            // New decorations may come with a new frame window.
            if (const auto frame = x.frameOf(p->window); frame && *frame != c.frame) {
                // The old frame's entry has to go, or its events would still lead to this client.
                byFrame_.erase(c.frame);
                c.frame = *frame;
                byFrame_[c.frame] = p->window;
            }
            geometry(x, p->window, c);
        } else if (p->atom == x.atoms().WM_STATE) {
            // True sends the caller to clientsChanged, which tells the creation; a minimized
            // notice must not come before it.
            if (c.untold) return true;
            const auto state = x.read(p->window);
            // WM_STATE may be written again with the same value, or withdrawn; neither is a
            // notice.
            if (!state || !state->managed || state->iconic == c.iconic) return false;
            c.iconic = state->iconic;
            if (c.pid) post_(*c.pid, c.iconic ? WindowNotice::minimized : WindowNotice::restored, p->window);
        }
    }
    return false;
}

} // namespace platform::x11
