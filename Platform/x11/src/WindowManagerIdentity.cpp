#include "WindowManagerIdentity.h"

#include "X11Connection.h"

#include <algorithm>
#include <cstring>

namespace platform::x11 {

namespace {
// The most of the root's client list read (in windows).
constexpr std::uint32_t maxListed = 4096;
} // namespace

WindowManagerIdentity::Facts WindowManagerIdentity::factsOf(const std::optional<std::string>& name) {
    Facts f;
    if (!name) return f;
    const bool i3 = *name == "i3", fluxbox = *name == "Fluxbox";
    f.tilesWindows = i3;
    f.keepsDocksUnlisted = i3;
    f.placesTheClientWhereAsked = i3;
    f.listsTheStacking = !fluxbox;
    f.givesAnySizeAsked = fluxbox || i3;
    f.configureRequestIsQuicker = *name == "Openbox";
    f.leavesIncrementsOut = *name == "Xfwm4";
    f.holdsSideTiling = *name == "Metacity"; // marco calls itself "Metacity (Marco)"
    return f;
}

xcb_atom_t WindowManagerIdentity::checkAtom(X11Connection& x) {
    xcb_atom_t atom = checkAtom_.load();
    if (atom == XCB_ATOM_NONE) {
        atom = x.intern("_NET_SUPPORTING_WM_CHECK");
        checkAtom_.store(atom);
    }
    return atom;
}

WindowManagerIdentity::Known WindowManagerIdentity::readCheck(X11Connection& x, xcb_atom_t checkAtom) {
    Known k;
    const auto named = x.cardinals(x.root(), checkAtom, XCB_ATOM_WINDOW);
    if (!named || named->empty() || !named->front()) return k;
    const xcb_window_t window = named->front();
    // Its own property and its name asked for together.
    const auto self = xcb_get_property(x.c(), 0, window, checkAtom, XCB_ATOM_WINDOW, 0, 1);
    const auto name = xcb_get_property(x.c(), 0, window, x.atoms()._NET_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
    x.pipelined(name.sequence);
    auto selfReply = reply<xcb_get_property_reply_t>(x, xcb_get_property_reply, self);
    auto nameReply = reply<xcb_get_property_reply_t>(x, xcb_get_property_reply, name);
    // A stale property left by a window manager that quit names a window that is gone, or one
    // that does not name itself.
    if (!selfReply || selfReply->type != XCB_ATOM_WINDOW || selfReply->format != 32 ||
        xcb_get_property_value_length(selfReply.p) < 4 ||
        *static_cast<const std::uint32_t*>(xcb_get_property_value(selfReply.p)) != window)
        return k;
    k.check = window;
    std::string text;
    if (nameReply && nameReply->type != XCB_ATOM_NONE && nameReply->format == 8)
        text.assign(static_cast<const char*>(xcb_get_property_value(nameReply.p)), xcb_get_property_value_length(nameReply.p));
    while (!text.empty() && text.back() == '\0') text.pop_back();
    k.name = std::move(text);
    k.facts = factsOf(k.name);
    return k;
}

WindowManagerIdentity::Known WindowManagerIdentity::readNow(X11Connection& x) { return readCheck(x, checkAtom(x)); }

WindowManagerIdentity::Known WindowManagerIdentity::known() const {
    std::lock_guard lock(mutex_);
    return published_;
}

void WindowManagerIdentity::publish(const Known& k) {
    std::lock_guard lock(mutex_);
    published_ = k;
}

void WindowManagerIdentity::begin(X11Connection& x) {
    watch_ = &x;
    checkAtom(x);
    // openbox, reconfigured, rewrites these two on the root: it read its key bindings again.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : {"_OB_THEME", "_OB_CONFIG_FILE"})
        cookies.push_back(xcb_intern_atom(x.c(), 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    x.pipelined(cookies.back().sequence);
    for (const auto cookie : cookies)
        if (auto r = reply<xcb_intern_atom_reply_t>(x, xcb_intern_atom_reply, cookie); r && r->atom)
            announcementAtoms_.push_back(r->atom);
    readManager();
}

void WindowManagerIdentity::readManager() {
    X11Connection& x = *watch_;
    const bool listed = read_.clientList;
    read_ = readCheck(x, checkAtom_.load());
    read_.clientList = listed;
    // Its end is a change too: a window manager killed leaves its properties on the root.
    if (read_.check) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(x.c(), read_.check, XCB_CW_EVENT_MASK, &mask);
    }
    read_.clientList = readClientList();
    publish(read_);
}

bool WindowManagerIdentity::readClientList() {
    if (listSince_ == ListSince::written) return true;
    if (listSince_ == ListSince::notWritten) return false;
    // Both were there before the watch began: the list counts if it names live windows alone. An
    // empty one cannot be told from one left behind (a window manager that saw every window close
    // before it quit leaves an empty one), and counts only once written again.
    X11Connection& x = *watch_;
    const auto ids = x.cardinals(x.root(), x.atoms()._NET_CLIENT_LIST, XCB_ATOM_WINDOW);
    if (!ids || ids->empty()) return false;
    std::vector<xcb_get_window_attributes_cookie_t> alive;
    for (std::size_t i = 0; i < std::min<std::size_t>(ids->size(), maxListed); ++i)
        alive.push_back(xcb_get_window_attributes(x.c(), (*ids)[i]));
    x.pipelined(alive.back().sequence);
    bool allAlive = true;
    for (const auto cookie : alive) // each one read, so that none is left waiting
        if (!reply<xcb_get_window_attributes_reply_t>(x, xcb_get_window_attributes_reply, cookie)) allAlive = false; // destroyed
    return allAlive;
}

WindowManagerIdentity::Change WindowManagerIdentity::take(const xcb_generic_event_t* e) {
    Change change;
    if (!watch_) return change;
    const std::uint8_t type = e->response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->window != watch_->root()) return change;
        // In the order the server made the changes: a list written after the check window
        // changed is the new window manager's.
        if (p->atom == checkAtom_.load()) {
            listSince_ = ListSince::notWritten;
            readManager();
            change.manager = change.rootWord = true;
        } else if (p->atom == watch_->atoms()._NET_CLIENT_LIST) {
            listSince_ = p->state == XCB_PROPERTY_NEW_VALUE ? ListSince::written : ListSince::notWritten;
            read_.clientList = readClientList();
            publish(read_);
            change.rootWord = true;
        } else if (std::find(announcementAtoms_.begin(), announcementAtoms_.end(), p->atom) != announcementAtoms_.end()) {
            change.keysAnnounced = true;
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        if (read_.check && reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window == read_.check) {
            readManager();
            change.manager = change.rootWord = true;
        }
    }
    return change;
}

} // namespace platform::x11
