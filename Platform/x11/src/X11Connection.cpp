#include "X11Connection.h"

#include "XcbReply.h"

#include "platform/StallWatch.h"

#include <xcb/res.h>
#include <xcb/xfixes.h>
#include <xcb/xcb_icccm.h>
#include <xcb/xcbext.h>

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform::x11 {

namespace {

std::vector<std::uint32_t> values32(xcb_get_property_reply_t* r) {
    if (!r || r->format != 32) return {};
    auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(r));
    return {v, v + xcb_get_property_value_length(r) / 4};
}

FrameExtents extents(xcb_get_property_reply_t* r) {
    const auto v = values32(r);
    if (v.size() < 4) return {};
    return {double(v[0]), double(v[1]), double(v[2]), double(v[3])};
}

using WaitClock = std::chrono::steady_clock;

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};

bool sameRect(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::abs(a.x - b.x) < 0.5 && std::abs(a.y - b.y) < 0.5 && std::abs(a.width - b.width) < 0.5 &&
           std::abs(a.height - b.height) < 0.5;
}

} // namespace

bool WindowState::hasType(xcb_atom_t a) const { return std::find(types.begin(), types.end(), a) != types.end(); }

bool WindowState::allows(xcb_atom_t action) const {
    return !allowedActions || std::find(allowedActions->begin(), allowedActions->end(), action) != allowedActions->end();
}

std::unique_ptr<X11Connection> X11Connection::open(const std::string& display, std::string* whyNot) {
    auto x = connect(display);
    if (xcb_connection_has_error(x->c_)) {
        if (whyNot) *whyNot = "cannot connect to the X server" + (display.empty() ? std::string() : " " + display);
        return nullptr;
    }
    return x;
}

std::unique_ptr<X11Connection> X11Connection::connect(const std::string& display) {
    std::unique_ptr<X11Connection> x(new X11Connection);
    x->c_ = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    // A broken connection stays usable: every request on it fails and reads give nothing.
    if (xcb_connection_has_error(x->c_)) return x;
    x->root_ = xcb_setup_roots_iterator(xcb_get_setup(x->c_)).data->root;

    const char* names[] = {
#define FENRO_X11_ATOM_NAME(name) #name,
        FENRO_X11_ATOMS(FENRO_X11_ATOM_NAME)
#undef FENRO_X11_ATOM_NAME
    };
    constexpr std::size_t count = sizeof names / sizeof names[0];
    xcb_intern_atom_cookie_t cookies[count];
    for (std::size_t i = 0; i < count; ++i)
        cookies[i] = xcb_intern_atom(x->c_, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t* fields = reinterpret_cast<xcb_atom_t*>(&x->atoms_);
    static_assert(sizeof(Atoms) == count * sizeof(xcb_atom_t));
    for (std::size_t i = 0; i < count; ++i) {
        auto r = reply<xcb_intern_atom_reply_t>(x->c_, xcb_intern_atom_reply, cookies[i]);
        fields[i] = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    const xcb_query_extension_reply_t* res = xcb_get_extension_data(x->c_, &xcb_res_id);
    x->hasRes_ = res && res->present;
    // XFixes answers a client's requests only once it has said which version it speaks.
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(x->c_, &xcb_xfixes_id);
    if (fixes && fixes->present) {
        xcb_discard_reply(x->c_, xcb_xfixes_query_version(x->c_, 1, 0).sequence);
        x->fixesEvent_ = fixes->first_event;
    }
    return x;
}

X11Connection::~X11Connection() {
    if (c_) xcb_disconnect(c_);
}

xcb_atom_t X11Connection::intern(const std::string& name) {
    auto r = reply<xcb_intern_atom_reply_t>(
        *this, xcb_intern_atom_reply, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::optional<std::vector<std::uint32_t>> X11Connection::cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    if (keeping_ && w == root_) {
        takeReports();
        if (auto it = rootProperties_.find({property, type}); it != rootProperties_.end()) return it->second.values;
    }
    const auto cookie = xcb_get_property(c_, 0, w, property, type, 0, 4096);
    auto r = reply<xcb_get_property_reply_t>(*this, xcb_get_property_reply, cookie);
    if (!r) return std::nullopt;
    std::optional<std::vector<std::uint32_t>> values;
    if (r->type != XCB_ATOM_NONE && r->format == 32) values = values32(r.p);
    if (keeping_ && w == root_) rootProperties_[{property, type}] = RootProperty{values, cookie.sequence};
    return values;
}

std::optional<std::string> X11Connection::text(xcb_window_t w, xcb_atom_t property) {
    auto r = reply<xcb_get_property_reply_t>(
        *this, xcb_get_property_reply, xcb_get_property(c_, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096));
    if (!r || r->type == XCB_ATOM_NONE || r->format != 8) return std::nullopt;
    return std::string(static_cast<const char*>(xcb_get_property_value(r.p)), xcb_get_property_value_length(r.p));
}

std::vector<std::optional<std::string>> X11Connection::texts(const std::vector<std::pair<xcb_window_t, xcb_atom_t>>& asked) {
    std::vector<xcb_get_property_cookie_t> cookies;
    for (const auto& [w, property] : asked)
        cookies.push_back(xcb_get_property(c_, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096));
    if (!cookies.empty()) pipelined(cookies.back().sequence);
    std::vector<std::optional<std::string>> out;
    for (const auto cookie : cookies) {
        auto r = reply<xcb_get_property_reply_t>(*this, xcb_get_property_reply, cookie);
        if (!r || r->type == XCB_ATOM_NONE || r->format != 8) out.emplace_back();
        else out.emplace_back(std::string(static_cast<const char*>(xcb_get_property_value(r.p)), xcb_get_property_value_length(r.p)));
    }
    return out;
}

std::vector<xcb_window_t> X11Connection::windowList(xcb_atom_t property) {
    return cardinals(root_, property, XCB_ATOM_WINDOW).value_or(std::vector<std::uint32_t>{});
}

std::optional<xcb_window_t> X11Connection::activeWindow() {
    const auto v = cardinals(root_, atoms_._NET_ACTIVE_WINDOW, XCB_ATOM_WINDOW);
    if (!v || v->empty() || (*v)[0] == 0) return std::nullopt;
    return (*v)[0];
}

std::array<std::pair<xcb_atom_t, xcb_atom_t>, X11Connection::propertyCount> X11Connection::properties() const {
    const Atoms& a = atoms_;
    return {{{a._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL},
             {a._GTK_FRAME_EXTENTS, XCB_ATOM_CARDINAL},
             {a._NET_WM_STATE, XCB_ATOM_ATOM},
             {a.WM_STATE, a.WM_STATE},
             {a._NET_WM_WINDOW_TYPE, XCB_ATOM_ATOM},
             {XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW},
             {a._NET_WM_ALLOWED_ACTIONS, XCB_ATOM_ATOM},
             {a._NET_WM_PID, XCB_ATOM_CARDINAL},
             {XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS},
             {a._NET_WM_DESKTOP, XCB_ATOM_CARDINAL},
             {a._MOTIF_WM_HINTS, XCB_GET_PROPERTY_TYPE_ANY},
             {a._NET_WM_WINDOW_OPACITY, XCB_ATOM_CARDINAL},
             {a.I3_FLOATING_WINDOW, XCB_ATOM_CARDINAL}}};
}

unsigned X11Connection::partOf(xcb_atom_t property) const {
    if (property == XCB_ATOM_NONE) return 0;
    const auto kept = properties();
    for (unsigned p = 0; p < propertyCount; ++p)
        if (kept[p].first == property) return propertyPart(p);
    return 0;
}

std::vector<unsigned> X11Connection::Asked::sequences() const {
    std::vector<unsigned> out;
    if (parts & geometryPart) out.insert(out.end(), {geometry.sequence, translate.sequence});
    if (parts & parentPart) out.push_back(tree.sequence);
    for (unsigned p = 0; p < propertyCount; ++p)
        if (parts & propertyPart(p)) out.push_back(properties[p].sequence);
    return out;
}

unsigned X11Connection::Asked::sequenceOf(unsigned part) const {
    if (part == geometryPart) return geometry.sequence;
    if (part == parentPart) return tree.sequence;
    for (unsigned p = 0; p < propertyCount; ++p)
        if (part == propertyPart(p)) return properties[p].sequence;
    return 0;
}

X11Connection::Asked X11Connection::ask(xcb_window_t w, unsigned parts) {
    Asked k;
    k.parts = parts;
    if (parts & geometryPart) {
        k.geometry = xcb_get_geometry(c_, w);
        k.translate = xcb_translate_coordinates(c_, w, root_, 0, 0);
    }
    if (parts & parentPart) k.tree = xcb_query_tree(c_, w);
    const auto kept = properties();
    for (unsigned p = 0; p < propertyCount; ++p)
        if (parts & propertyPart(p)) k.properties[p] = xcb_get_property(c_, 0, w, kept[p].first, kept[p].second, 0, 1024);
    return k;
}

std::vector<std::optional<X11Connection::Kept>> X11Connection::fetch(const std::vector<xcb_window_t>& windows,
                                                                       const std::map<xcb_window_t, Kept>* kept) {
    // A kept state has its stale parts read into it; any other state is read whole.
    std::vector<Kept> states;
    std::vector<Asked> cookies;
    states.reserve(windows.size());
    cookies.reserve(windows.size());
    for (xcb_window_t w : windows) {
        const auto it = kept ? kept->find(w) : std::map<xcb_window_t, Kept>::const_iterator{};
        if (kept && it != kept->end() && it->second.stale) {
            states.push_back(it->second);
            cookies.push_back(ask(w, it->second.stale));
        } else {
            states.emplace_back();
            states.back().state.id = w;
            cookies.push_back(ask(w));
            states.back().state.readFrom = cookies.back().geometry.sequence;
        }
    }
    if (!cookies.empty()) pipelined(cookies.back().sequences().back());
    std::vector<std::optional<Kept>> out;
    out.reserve(windows.size());
    // Windows framed anew whose window manager tells no frame extents.
    std::vector<std::size_t> noExtents;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        bool untold = false;
        if (answer(cookies[i], allParts, states[i], &untold)) out.emplace_back(std::move(states[i]));
        else out.emplace_back();
        if (out.back() && untold && (cookies[i].parts & parentPart)) noExtents.push_back(i);
    }
    frameFromParents(out, noExtents);
    return out;
}

bool X11Connection::answer(const Asked& k, unsigned use, Kept& into, bool* untoldExtents) {
    const Atoms& a = atoms_;
    WindowState& s = into.state;
    bool gone = false;
    auto has = [&](unsigned part) { return (k.parts & part) != 0; };
    auto uses = [&](unsigned part) { return (k.parts & use & part) != 0; };
    if (has(geometryPart)) {
        auto geometry = reply<xcb_get_geometry_reply_t>(*this, xcb_get_geometry_reply, k.geometry);
        auto translate = reply<xcb_translate_coordinates_reply_t>(*this, xcb_translate_coordinates_reply, k.translate);
        if (!geometry || !translate) gone = true;
        else if (uses(geometryPart)) {
            s.client = {double(translate->dst_x), double(translate->dst_y), double(geometry->width), double(geometry->height)};
            s.border = geometry->border_width;
            // The origin is inside the border; the window's place in its parent is its border's corner.
            into.parentAt = {s.client.x - geometry->x - geometry->border_width, s.client.y - geometry->y - geometry->border_width};
        }
    }
    if (has(parentPart)) {
        auto tree = reply<xcb_query_tree_reply_t>(*this, xcb_query_tree_reply, k.tree);
        if (uses(parentPart)) s.parent = tree ? tree->parent : 0;
    }
    std::array<std::unique_ptr<xcb_get_property_reply_t, FreeReply>, propertyCount> got;
    for (unsigned p = 0; p < propertyCount; ++p) {
        if (!has(propertyPart(p))) continue;
        auto r = reply<xcb_get_property_reply_t>(*this, xcb_get_property_reply, k.properties[p]);
        got[p].reset(std::exchange(r.p, nullptr));
        // Asked for alone, a property that cannot be read says the window is gone.
        if (!got[p] && !has(geometryPart)) gone = true;
    }
    if (gone) return false;
    auto property = [&](unsigned p) -> xcb_get_property_reply_t* { return uses(propertyPart(p)) ? got[p].get() : nullptr; };
    auto set = [&](unsigned p) { return uses(propertyPart(p)) && got[p]; };
    if (uses(propertyPart(frameExtents))) {
        const bool untold = (!got[frameExtents] || got[frameExtents]->type == XCB_ATOM_NONE) && s.parent != root_ &&
                            s.parent != XCB_WINDOW_NONE;
        if (untoldExtents) *untoldExtents = untold;
        // Beside a window manager that tells no extents, the frame it drew stays what was read
        // (what its parent adds around it, for a window read afresh).
        if (!untold) s.decorations = extents(got[frameExtents].get());
    }
    if (uses(propertyPart(gtkExtents))) s.shadow = extents(property(gtkExtents));
    if (uses(propertyPart(wmState))) {
        const auto wm = values32(property(wmState));
        s.managed = !wm.empty();
        into.iconicByWmState = !wm.empty() && wm[0] == XCB_ICCCM_WM_STATE_ICONIC;
    }
    if (uses(propertyPart(netState))) {
        s.fullScreen = s.maximized = s.maximizedHorizontally = s.maximizedVertically = s.skipTaskbar = false;
        into.hiddenByNetState = false;
        for (xcb_atom_t st : values32(property(netState))) {
            if (st == a._NET_WM_STATE_FULLSCREEN) s.fullScreen = true;
            else if (st == a._NET_WM_STATE_HIDDEN) into.hiddenByNetState = true;
            else if (st == a._NET_WM_STATE_MAXIMIZED_HORZ) s.maximized = s.maximizedHorizontally = true;
            else if (st == a._NET_WM_STATE_MAXIMIZED_VERT) s.maximized = s.maximizedVertically = true;
            else if (st == a._NET_WM_STATE_SKIP_TASKBAR) s.skipTaskbar = true;
        }
    }
    s.iconic = into.iconicByWmState || into.hiddenByNetState;
    if (uses(propertyPart(windowType))) s.types = values32(property(windowType));
    if (uses(propertyPart(transientFor))) {
        const auto v = values32(property(transientFor));
        s.transient = !v.empty() && v[0] != 0;
    }
    if (uses(propertyPart(allowedActions))) {
        s.allowedActions.reset();
        if (set(allowedActions) && got[allowedActions]->type != XCB_ATOM_NONE) s.allowedActions = values32(got[allowedActions].get());
    }
    if (uses(propertyPart(netPid))) {
        s.pid.reset();
        if (const auto v = values32(property(netPid)); !v.empty()) s.pid = v[0];
    }
    if (uses(propertyPart(normalHints))) {
        s.hints = {};
        if (set(normalHints) && got[normalHints]->type != XCB_ATOM_NONE) {
            xcb_size_hints_t h{};
            if (xcb_icccm_get_wm_size_hints_from_reply(&h, got[normalHints].get())) {
                if (h.flags & XCB_ICCCM_SIZE_HINT_P_MIN_SIZE) s.hints.min = wendrix::Size{double(h.min_width), double(h.min_height)};
                if (h.flags & XCB_ICCCM_SIZE_HINT_P_MAX_SIZE) s.hints.max = wendrix::Size{double(h.max_width), double(h.max_height)};
                if (h.flags & XCB_ICCCM_SIZE_HINT_BASE_SIZE)
                    s.hints.base = wendrix::Size{double(h.base_width), double(h.base_height)};
                if (h.flags & XCB_ICCCM_SIZE_HINT_P_RESIZE_INC)
                    s.hints.increment = wendrix::Size{double(h.width_inc), double(h.height_inc)};
                s.hints.otherGravity = (h.flags & XCB_ICCCM_SIZE_HINT_P_WIN_GRAVITY) && h.win_gravity != XCB_GRAVITY_NORTH_WEST;
            }
        }
    }
    if (uses(propertyPart(netDesktop))) {
        s.desktop.reset();
        if (const auto v = values32(property(netDesktop)); !v.empty()) s.desktop = v[0];
    }
    // Motif hints: flags, functions (all but the ones listed when its first bit is set).
    if (uses(propertyPart(motifHints))) {
        s.asksNotToMove = false;
        if (const auto v = values32(property(motifHints)); v.size() >= 2 && (v[0] & 1u))
            s.asksNotToMove = (v[1] & 1u) ? (v[1] & 4u) != 0 : (v[1] & 4u) == 0;
    }
    if (uses(propertyPart(opacity))) {
        s.opacity.reset();
        if (const auto v = values32(property(opacity)); !v.empty()) s.opacity = double(v[0]) / 4294967295.0;
    }
    if (uses(propertyPart(floating))) s.floatingMark = !values32(property(floating)).empty();
    for (unsigned i = 0; i < partCount; ++i)
        if (k.parts & use & (1u << i)) into.readAt[i] = k.sequenceOf(1u << i);
    into.stale &= ~(k.parts & use);
    return true;
}

// A window manager that frames windows but tells no extents (i3): the frame is the window's
// parent, and the extents are what it adds around the window. Asked in the same batch, where the
// states are kept: whether the parent is a child of the root, the window's frame then (finding
// the frames would ask that once more).
void X11Connection::frameFromParents(std::vector<std::optional<Kept>>& states, const std::vector<std::size_t>& which) {
    struct Asked {
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t at;
        xcb_query_tree_cookie_t tree;
    };
    std::vector<Asked> cookies;
    for (std::size_t i : which) {
        const xcb_window_t parent = states[i]->state.parent;
        cookies.push_back({xcb_get_geometry(c_, parent), xcb_translate_coordinates(c_, parent, root_, 0, 0), xcb_query_tree(c_, parent)});
    }
    if (!cookies.empty()) pipelined(cookies.back().tree.sequence);
    for (std::size_t n = 0; n < which.size(); ++n) {
        auto geometry = reply<xcb_get_geometry_reply_t>(*this, xcb_get_geometry_reply, cookies[n].geometry);
        auto at = reply<xcb_translate_coordinates_reply_t>(*this, xcb_translate_coordinates_reply, cookies[n].at);
        auto tree = reply<xcb_query_tree_reply_t>(*this, xcb_query_tree_reply, cookies[n].tree);
        WindowState& s = states[which[n]]->state;
        if (keeping_ && tree && tree->parent == tree->root) frames_[s.id] = s.parent;
        if (!geometry || !at) continue;
        const wendrix::Rect frame(at->dst_x, at->dst_y, geometry->width, geometry->height);
        if (!frame.contains(s.client)) continue;
        s.decorations = {s.client.minX() - frame.minX(), frame.maxX() - s.client.maxX(), s.client.minY() - frame.minY(),
                         frame.maxY() - s.client.maxY()};
    }
}

std::vector<std::optional<WindowState>> X11Connection::read(const std::vector<xcb_window_t>& windows) {
    if (!keeping_) {
        std::vector<std::optional<WindowState>> out;
        for (auto& k : fetch(windows)) out.push_back(k ? std::optional<WindowState>(std::move(k->state)) : std::nullopt);
        return out;
    }
    takeReports();
    takeAskedAgain(false);
    auto stale = [&] {
        std::vector<xcb_window_t> out;
        for (xcb_window_t w : windows) {
            const auto it = kept_.find(w);
            if ((it == kept_.end() || it->second.stale) && std::find(out.begin(), out.end(), w) == out.end())
                out.push_back(w);
        }
        return out;
    };
    // The stale parts of kept states are asked for (those asked for already are awaited), then
    // what is still stale (a window framed anew among them, its frame then found) is read, and
    // what was never read is read whole.
    askStale(stale());
    if (std::any_of(windows.begin(), windows.end(), [&](xcb_window_t w) {
            const auto it = kept_.find(w);
            return it != kept_.end() && it->second.stale && askedAgain(w);
        })) {
        takeAskedAgain(true);
        takeReports(); // what came in with the answers, so a change after them is not missed
    }
    const std::vector<xcb_window_t> missing = stale();
    for (xcb_window_t w : missing) dropAskedAgain(w); // changed again since: read below
    if (!missing.empty()) {
        // Told of changes first, so none between the read and the selection goes unseen.
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        for (xcb_window_t w : missing)
            if (selected_.insert(w).second) xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
        std::vector<xcb_window_t> unframed;
        for (xcb_window_t w : missing)
            if (!frames_.contains(w)) unframed.push_back(w);
        auto states = fetch(missing, &kept_);
        // A window gone by the time it was asked about (its destruction may have been taken in
        // already: a list read earlier still named it) had its selection refused: forgotten, so
        // that a new window given its id is selected when read.
        for (std::size_t i = 0; i < missing.size(); ++i)
            if (states[i]) kept_[missing[i]] = std::move(*states[i]);
            else forget(missing[i]);
        std::erase_if(unframed, [&](xcb_window_t w) { return !kept_.contains(w); });
        findFrames(unframed);
    }
    std::vector<std::optional<WindowState>> out;
    out.reserve(windows.size());
    for (xcb_window_t w : windows) {
        const auto it = kept_.find(w);
        if (it == kept_.end()) out.emplace_back();
        else out.emplace_back(it->second.state);
    }
    return out;
}

void X11Connection::findFrames(const std::vector<xcb_window_t>& windows) {
    // Each window's ancestor that is a child of the root, one level for every window at a time.
    std::vector<std::pair<xcb_window_t, xcb_window_t>> climbing; // client, ancestor to ask about
    for (xcb_window_t w : windows) {
        const xcb_window_t parent = kept_.at(w).state.parent;
        if (parent == root_ || parent == XCB_WINDOW_NONE) frames_[w] = w;
        else if (!frames_.contains(w)) climbing.emplace_back(w, parent); // not found with its extents
    }
    for (int depth = 0; depth < 8 && !climbing.empty(); ++depth) {
        std::vector<xcb_query_tree_cookie_t> cookies;
        for (const auto& [client, ancestor] : climbing) cookies.push_back(xcb_query_tree(c_, ancestor));
        pipelined(cookies.back().sequence);
        std::vector<std::pair<xcb_window_t, xcb_window_t>> next;
        for (std::size_t i = 0; i < climbing.size(); ++i) {
            auto tree = reply<xcb_query_tree_reply_t>(*this, xcb_query_tree_reply, cookies[i]);
            if (!tree) continue;
            if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) frames_[climbing[i].first] = climbing[i].second;
            else next.emplace_back(climbing[i].first, tree->parent);
        }
        climbing = std::move(next);
    }
    // The frame's moves change the client's place on the screen: be told of them too.
    // The kept geometry follows the frame's moves from what they tell: a move between the read
    // and this selection went untold, so the geometry is asked for once more after it, without
    // waiting (a read waits for that answer only where an event made the geometry stale).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    bool selected = false;
    for (xcb_window_t w : windows) {
        const auto it = frames_.find(w);
        if (it != frames_.end() && it->second != w && selected_.insert(it->second).second) {
            xcb_change_window_attributes(c_, it->second, XCB_CW_EVENT_MASK, &mask);
            askedAgain_.push_back(AskedAgain{w, ask(w, geometryPart), 0, 0});
            selected = true;
        }
    }
    if (!selected) return;
    closeBatch();
    xcb_flush(c_);
}

bool X11Connection::askedAgain(xcb_window_t w) const {
    return std::any_of(askedAgain_.begin(), askedAgain_.end(), [&](const AskedAgain& a) { return a.window == w; });
}

unsigned X11Connection::inFlight(xcb_window_t w) const {
    unsigned parts = 0;
    for (const AskedAgain& a : askedAgain_)
        if (a.window == w) parts |= a.asked.parts & ~a.outdated;
    return parts;
}

void X11Connection::markStale(xcb_window_t w, unsigned parts, unsigned sequence) {
    const auto it = kept_.find(w);
    if (it == kept_.end()) return;
    auto later = [&](unsigned since) { return static_cast<std::int32_t>(sequence - since) >= 0; };
    // A change the server made before it answered our read of a part is in what was read.
    unsigned changed = 0;
    for (unsigned i = 0; i < partCount; ++i)
        if ((parts & (1u << i)) && later(it->second.readAt[i])) changed |= 1u << i;
    if (!changed) return;
    it->second.stale |= changed;
    for (AskedAgain& a : askedAgain_)
        for (unsigned i = 0; i < partCount; ++i)
            if (a.window == w && (a.asked.parts & changed & (1u << i)) && later(a.asked.sequenceOf(1u << i)))
                a.outdated |= 1u << i;
    toAsk_.insert(w);
}

bool X11Connection::askStale(const std::vector<xcb_window_t>& windows) {
    bool asked = false;
    for (xcb_window_t w : windows) {
        toAsk_.erase(w);
        const auto it = kept_.find(w);
        // A window whose frame is not known yet is read whole by the next read, which also finds its frame.
        if (it == kept_.end() || !it->second.stale || !frames_.contains(w)) continue;
        const unsigned parts = it->second.stale & ~inFlight(w);
        if (!parts) continue;
        askedAgain_.push_back(AskedAgain{w, ask(w, parts), 0, 0});
        asked = true;
    }
    if (asked) closeBatch();
    return asked;
}

void X11Connection::closeBatch() {
    const unsigned last = xcb_get_input_focus(c_).sequence;
    for (AskedAgain& a : askedAgain_)
        if (!a.last) a.last = last;
}

void X11Connection::askStale() {
    if (toAsk_.empty()) return;
    askStale(std::vector<xcb_window_t>(toAsk_.begin(), toAsk_.end()));
}

void X11Connection::dropAskedAgain(xcb_window_t w) {
    std::vector<unsigned> lasts;
    for (const AskedAgain& a : askedAgain_) {
        if (a.window != w) continue;
        for (unsigned sequence : a.asked.sequences()) xcb_discard_reply(c_, sequence);
        lasts.push_back(a.last);
    }
    std::erase_if(askedAgain_, [&](const AskedAgain& a) { return a.window == w; });
    // The request that closes a batch is left to the windows asked for with it.
    for (unsigned last : lasts)
        if (std::none_of(askedAgain_.begin(), askedAgain_.end(), [&](const AskedAgain& a) { return a.last == last; }))
            xcb_discard_reply(c_, last);
}

void X11Connection::takeAskedAgain(bool wait) {
    if (askedAgain_.empty()) return;
    // The batches answered: each one's last request, polled once.
    std::map<unsigned, bool> answered;
    for (const AskedAgain& a : askedAgain_) {
        if (answered.contains(a.last)) continue;
        if (wait) {
            pipelined(a.last); // one wait brings in every answer
            answered[a.last] = true;
            xcb_discard_reply(c_, a.last);
            continue;
        }
        void* r = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(c_, a.last, &r, &error)) {
            answered[a.last] = false;
            continue;
        }
        std::free(r);
        std::free(error);
        // Answered: so is every request sent before it, without a wait.
        if (!(a.last <= covered_ && covered_ - a.last < (1u << 31))) covered_ = a.last;
        answered[a.last] = true;
    }
    std::vector<AskedAgain> taken;
    std::erase_if(askedAgain_, [&](AskedAgain& a) {
        if (!answered[a.last]) return false;
        taken.push_back(std::move(a));
        return true;
    });
    for (const AskedAgain& a : taken) {
        const auto it = kept_.find(a.window);
        if (it == kept_.end()) {
            // Forgotten meanwhile.
            for (unsigned sequence : a.asked.sequences()) xcb_discard_reply(c_, sequence);
            continue;
        }
        // The parts asked for before a later change of them are dropped: they stay stale, and are
        // asked for once more.
        Kept next = it->second;
        if (!answer(a.asked, ~a.outdated, next)) {
            kept_.erase(it); // gone: the next read says so
            continue;
        }
        it->second = std::move(next);
        if (a.outdated) toAsk_.insert(a.window);
    }
}

bool X11Connection::refreshKept() {
    if (!keeping_) return true;
    platform::StallWatch::Doing doing("kept states");
    drainEvents();
    takeAskedAgain(false);
    askStale();
    xcb_flush(c_);
    return askedAgain_.empty();
}

void X11Connection::keepWhatIsRead() {
    if (keeping_ || xcb_connection_has_error(c_)) return;
    keeping_ = true;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
}

void X11Connection::waiting(unsigned sequence) {
    // Sequence numbers grow; every answer up to `covered_` came in with an earlier wait.
    if (sequence <= covered_ && covered_ - sequence < (1u << 31)) return;
    ++roundTrips_;
    covered_ = batchEnd_ > sequence && batchEnd_ - sequence < (1u << 31) ? batchEnd_ : sequence;
}

std::optional<WindowState> X11Connection::read(xcb_window_t window) { return read(std::vector<xcb_window_t>{window})[0]; }

std::optional<std::uint32_t> X11Connection::pidOf(xcb_window_t window, const std::optional<std::uint32_t>& netWmPid) {
    if (netWmPid && *netWmPid) return netWmPid;
    if (auto it = pids_.find(window); it != pids_.end()) return it->second;
    std::optional<std::uint32_t> pid;
    if (hasRes_) {
        xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        auto r = reply<xcb_res_query_client_ids_reply_t>(*this, xcb_res_query_client_ids_reply,
                                                          xcb_res_query_client_ids(c_, 1, &spec));
        if (r) {
            for (auto it = xcb_res_query_client_ids_ids_iterator(r.p); it.rem; xcb_res_client_id_value_next(&it)) {
                if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) && xcb_res_client_id_value_value_length(it.data) >= 1) {
                    pid = *xcb_res_client_id_value_value(it.data);
                    break;
                }
            }
        }
    }
    pids_[window] = pid;
    return pid;
}

void X11Connection::forgetWindowsOtherThan(const std::vector<xcb_window_t>& live) {
    auto gone = [&](xcb_window_t w) { return std::find(live.begin(), live.end(), w) == live.end(); };
    std::erase_if(pids_, [&](const auto& kv) { return gone(kv.first); });
    std::erase_if(kept_, [&](const auto& kv) { return gone(kv.first); });
    std::vector<xcb_window_t> asked;
    for (const AskedAgain& a : askedAgain_)
        if (gone(a.window)) asked.push_back(a.window);
    for (xcb_window_t w : asked) dropAskedAgain(w);
    std::erase_if(toAsk_, gone);
    std::erase_if(watched_, gone);
    std::erase_if(lastMessage_, [&](const auto& kv) { return gone(kv.first); });
    std::erase_if(reports_, [&](const auto& kv) { return gone(kv.first); });
    std::erase_if(unanswered_, gone);
}

std::vector<std::uint8_t> X11Connection::xsettings() {
    const bool keep = keeping_ && fixesEvent_;
    if (keep) {
        takeReports();
        if (xsettings_) return xsettings_->blob;
        // Told of every new owner before the owner is read, so no change after the read goes unseen.
        if (!xsettingsSelected_) {
            xcb_xfixes_select_selection_input(c_, root_, atoms_._XSETTINGS_S0,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            xsettingsSelected_ = true;
        }
    }
    XSettingsKept read;
    if (atoms_._XSETTINGS_S0 && atoms_._XSETTINGS_SETTINGS) {
        auto owner = reply<xcb_get_selection_owner_reply_t>(*this, xcb_get_selection_owner_reply,
                                                            xcb_get_selection_owner(c_, atoms_._XSETTINGS_S0));
        read.owner = owner ? owner->owner : 0;
    }
    if (read.owner) {
        // Likewise told of the property's changes before it is read. The daemon's window is no
        // window of ours to watch otherwise (a kept window keeps its own events).
        if (keep && !selected_.contains(read.owner)) {
            const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c_, read.owner, XCB_CW_EVENT_MASK, &mask);
        }
        auto r = reply<xcb_get_property_reply_t>(*this, xcb_get_property_reply,
                                                 xcb_get_property(c_, 0, read.owner, atoms_._XSETTINGS_SETTINGS,
                                                                  atoms_._XSETTINGS_SETTINGS, 0, 1 << 16));
        if (r && r->format == 8) {
            const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(r.p));
            read.blob.assign(data, data + xcb_get_property_value_length(r.p));
        }
    }
    if (keep) xsettings_ = read;
    return read.blob;
}

bool X11Connection::wmSupports(xcb_atom_t a) {
    if (!supported_) {
        const auto v = cardinals(root_, atoms_._NET_SUPPORTED, XCB_ATOM_ATOM);
        supported_ = std::set<xcb_atom_t>();
        if (v) supported_->insert(v->begin(), v->end());
    }
    return supported_->contains(a);
}

std::optional<xcb_window_t> X11Connection::frameOf(xcb_window_t window) {
    xcb_window_t w = window;
    for (int depth = 0; depth < 16; ++depth) {
        auto tree = reply<xcb_query_tree_reply_t>(*this, xcb_query_tree_reply, xcb_query_tree(c_, w));
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return w;
        w = tree->parent;
    }
    return std::nullopt;
}

void X11Connection::watchGeometry(xcb_window_t window) {
    if (watched_.contains(window)) return;
    if (keeping_) {
        read(window); // selects the window's and its frame's changes
        watched_.insert(window);
        return;
    }
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &mask);
    if (auto frame = frameOf(window); frame && *frame != window) {
        xcb_change_window_attributes(c_, *frame, XCB_CW_EVENT_MASK, &mask);
        frames_[window] = *frame;
    }
    watched_.insert(window);
}

void X11Connection::take(xcb_generic_event_t* e) {
    const std::uint8_t type = e->response_type & 0x7f;
    const unsigned sequence = e->full_sequence;
    // A change makes stale the parts of the kept states it can change; they are asked for again
    // once the events in hand are taken in, not awaited: between commands their answers come in
    // before the next one needs them.
    auto staleWithFrame = [&](xcb_window_t w, unsigned parts) {
        configured_.insert(w);
        markStale(w, parts, sequence);
        for (const auto& [client, frame] : frames_)
            if (frame == w && client != w) markStale(client, parts, sequence);
    };
    // The settings daemon changed hands or its settings: read again when next asked for.
    if (xsettings_) {
        if (fixesEvent_ && type == fixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY &&
            reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(e)->selection == atoms_._XSETTINGS_S0)
            xsettings_.reset();
        else if (type == XCB_PROPERTY_NOTIFY && reinterpret_cast<xcb_property_notify_event_t*>(e)->window == xsettings_->owner &&
                 reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == atoms_._XSETTINGS_SETTINGS)
            xsettings_.reset();
    }
    switch (type) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
        noteReport(c);
        configured_.insert(c->window);
        configured(c);
        break;
    }
    case XCB_GRAVITY_NOTIFY: staleWithFrame(reinterpret_cast<xcb_gravity_notify_event_t*>(e)->window, geometryPart); break;
    case XCB_REPARENT_NOTIFY: {
        // A new frame: found by the next read, which reads what depends on it.
        const xcb_window_t w = reinterpret_cast<xcb_reparent_notify_event_t*>(e)->window;
        frames_.erase(w);
        dropAskedAgain(w);
        staleWithFrame(w, geometryPart | parentPart | propertyPart(frameExtents));
        break;
    }
    // Shown or hidden, a window keeps its state (the window manager's word on it is a property).
    case XCB_MAP_NOTIFY: configured_.insert(reinterpret_cast<xcb_map_notify_event_t*>(e)->window); break;
    case XCB_UNMAP_NOTIFY: configured_.insert(reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window); break;
    case XCB_DESTROY_NOTIFY: {
        const xcb_window_t w = reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window;
        forget(w); // not asked for again: only the clients it framed are
        staleWithFrame(w, geometryPart | parentPart);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        if (barrier_ && p->window == barrier_) {
            if (p->atom == atoms_._NET_FRAME_EXTENTS && p->state == XCB_PROPERTY_NEW_VALUE) {
                ++barrierAnswersIn_;
                noteBarrierUnanswered(false);
            }
        } else if (p->window == root_) {
            std::erase_if(rootProperties_, [&](const auto& kv) {
                return kv.first.first == p->atom && static_cast<std::int32_t>(e->full_sequence - kv.second.readAt) >= 0;
            });
            if (p->atom == atoms_._NET_SUPPORTED) supported_.reset();
            // The window manager keeps windows within the screens it works in: with other ones
            // it may keep them elsewhere.
            if (p->atom == atoms_._NET_WORKAREA) refused_.clear();
        } else if (const unsigned part = partOf(p->atom); part && kept_.contains(p->window)) {
            // Only a property the state holds makes it stale, and only its own part: applications
            // change their names, icons and user times all the time.
            markStale(p->window, part, sequence);
            if (p->atom == atoms_._NET_WM_PID) pids_.erase(p->window);
        }
        break;
    }
    default: break;
    }
    std::free(e);
}

void X11Connection::configured(const xcb_configure_notify_event_t* c) {
    const auto* e = reinterpret_cast<const xcb_generic_event_t*>(c);
    const unsigned sequence = e->full_sequence;
    // One the window manager sends tells the client where it is, which the real ones of the
    // client and its frame (those heard) have told already.
    const bool real = !(e->response_type & 0x80);
    auto later = [&](unsigned since) { return static_cast<std::int32_t>(sequence - since) >= 0; };
    // Whether the moves of `k`'s parent are heard: the root, or the frame it sits in directly.
    auto parentHeard = [&](xcb_window_t w, const Kept& k) {
        if (k.state.parent == root_) return true;
        const auto frame = frames_.find(w);
        return frame != frames_.end() && frame->second == k.state.parent && selected_.contains(frame->second);
    };
    // Where the kept geometry is current (not stale, nothing of it asked for), the event's word
    // is taken; else the geometry is asked for again (an answer outstanding is outdated by it).
    auto current = [&](xcb_window_t w, const Kept& k) { return !(k.stale & geometryPart) && !(inFlight(w) & geometryPart); };
    if (const auto it = kept_.find(c->window); it != kept_.end()) {
        Kept& k = it->second;
        const bool heard = parentHeard(c->window, k);
        if (!later(k.readAt[geometryAt])) {
            // In what was read.
        } else if (real && heard && current(c->window, k)) {
            const double border = c->border_width;
            k.state.client = {k.parentAt.x + c->x + border, k.parentAt.y + c->y + border, double(c->width), double(c->height)};
            k.state.border = border;
            k.readAt[geometryAt] = sequence;
        } else if (real || !heard) {
            markStale(c->window, geometryPart, sequence);
        }
    }
    // A frame sized anew (or one whose size this connection was not told yet) says that its
    // client is being sized too, by a request of the window manager's own whose report may not be
    // in yet: the server can hold a connection's events back (while it has requests of it to
    // read) after other connections have seen the client's new size, the writer's among them.
    // Folded alone, the frame's report would give the client's old size at its new place. The
    // client's geometry is asked for again: the answer comes after every event sent before it.
    if (!real) return; // of a frame: its own real report tells where it went
    const wendrix::Size size{double(c->width), double(c->height)};
    const auto was = frameSizes_.find(c->window);
    const bool resized = was == frameSizes_.end() || was->second != size;
    if (std::any_of(frames_.begin(), frames_.end(), [&](const auto& f) { return f.second == c->window && f.first != c->window; }))
        frameSizes_[c->window] = size;
    for (auto& [client, frame] : frames_) {
        if (frame != c->window || client == c->window) continue;
        const auto it = kept_.find(client);
        if (it == kept_.end()) continue;
        Kept& k = it->second;
        if (!later(k.readAt[geometryAt])) continue;
        if (k.state.parent == frame && !resized && current(client, k)) {
            // The frame is a child of the root: its place is in root coordinates.
            const wendrix::Point at{double(c->x + c->border_width), double(c->y + c->border_width)};
            k.state.client.x += at.x - k.parentAt.x;
            k.state.client.y += at.y - k.parentAt.y;
            k.parentAt = at;
            k.readAt[geometryAt] = sequence;
        } else {
            markStale(client, geometryPart, sequence);
        }
    }
}

void X11Connection::forget(xcb_window_t w) {
    dropAskedAgain(w);
    toAsk_.erase(w);
    kept_.erase(w);
    pending_.erase(w);
    reports_.erase(w);
    lastMessage_.erase(w);
    refused_.erase(w);
    unanswered_.erase(w);
    configured_.erase(w);
    selected_.erase(w);
    frames_.erase(w);
    frameSizes_.erase(w);
    watched_.erase(w);
    pids_.erase(w);
}

bool X11Connection::configuredNoted(xcb_window_t window) const {
    if (configured_.contains(window)) return true;
    const auto frame = frames_.find(window);
    return frame != frames_.end() && configured_.contains(frame->second);
}

void X11Connection::drainEvents() {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) take(e);
    askStale();
}

void X11Connection::takeReports() {
    if (commands_ > 0 && readInCommand_) {
        while (xcb_generic_event_t* e = xcb_poll_for_queued_event(c_)) take(e);
        askStale();
        return;
    }
    drainEvents();
    if (commands_ > 0) readInCommand_ = true;
}

void X11Connection::noteReport(const xcb_configure_notify_event_t* c) {
    const auto* e = reinterpret_cast<const xcb_generic_event_t*>(c);
    Report& r = reports_[c->window];
    // A synthetic one is the window manager telling the client where it left it, moved or not.
    if (e->response_type & 0x80) {
        r.at = e->full_sequence;
        return;
    }
    const wendrix::Rect geometry(c->x, c->y, c->width, c->height);
    if (!r.geometry || !sameRect(*r.geometry, geometry)) r.at = e->full_sequence;
    r.geometry = geometry;
}

bool X11Connection::reportedSinceLastMessage(xcb_window_t window) const {
    const auto sent = lastMessage_.find(window);
    const auto report = reports_.find(window);
    return sent != lastMessage_.end() && report != reports_.end() && report->second.at &&
           static_cast<std::int32_t>(*report->second.at - sent->second) >= 0;
}

bool X11Connection::waitUntil(const std::function<bool()>& done, WaitClock::time_point deadline) {
    // On the main thread, a stall during this wait is named for it.
    platform::StallWatch::Doing doing(platform::StallWatch::windowManagerWait);
    for (;;) {
        // xcb's own queue first: a wait for a reply may have brought the event in already.
        drainEvents();
        if (done()) return true;
        if (xcb_connection_has_error(c_)) return false;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - WaitClock::now()).count();
        if (left <= 0) return false;
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
}

void X11Connection::sendToRoot(xcb_window_t window, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1, std::uint32_t d2,
                               std::uint32_t d3, std::uint32_t d4) {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = window;
    m.type = type;
    m.data.data32[0] = d0;
    m.data.data32[1] = d1;
    m.data.data32[2] = d2;
    m.data.data32[3] = d3;
    m.data.data32[4] = d4;
    const auto sent = xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                                     reinterpret_cast<const char*>(&m));
    if (window != barrier_) lastMessage_[window] = sent.sequence;
}

void X11Connection::moveResize(xcb_window_t window, std::uint32_t flags, wendrix::Point origin, wendrix::Size size) {
    sendToRoot(window, atoms_._NET_MOVERESIZE_WINDOW, flags, static_cast<std::uint32_t>(static_cast<std::int32_t>(origin.x)),
               static_cast<std::uint32_t>(static_cast<std::int32_t>(origin.y)), static_cast<std::uint32_t>(size.width),
               static_cast<std::uint32_t>(size.height));
    noteAsk({window, origin, size, true, flags});
}

void X11Connection::noteAsk(GeometryAsk ask) {
    ask.number = asks_.empty() ? 1 : asks_.back().number + 1;
    if (asks_.size() == asksKept) asks_.erase(asks_.begin());
    asks_.push_back(ask);
}

void X11Connection::configureClient(xcb_window_t window, wendrix::Point origin, wendrix::Size size) {
    const std::uint32_t values[] = {static_cast<std::uint32_t>(static_cast<std::int32_t>(origin.x)),
                                    static_cast<std::uint32_t>(static_cast<std::int32_t>(origin.y)),
                                    static_cast<std::uint32_t>(size.width), static_cast<std::uint32_t>(size.height)};
    const auto sent = xcb_configure_window(
        c_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    lastMessage_[window] = sent.sequence;
    noteAsk({window, origin, size, false, 0});
}

void X11Connection::sendBarrier() {
    if (!barrier_) {
        barrier_ = xcb_generate_id(c_);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, barrier_, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    }
    sendToRoot(barrier_, atoms_._NET_REQUEST_FRAME_EXTENTS, 0);
    ++barriersSent_;
    xcb_flush(c_);
}

bool X11Connection::barrierAnswers() {
    if (sharedUnanswered_) barrierUnanswered_ = *sharedUnanswered_;
    return wmSupports(atoms_._NET_REQUEST_FRAME_EXTENTS) && !barrierUnanswered_;
}

void X11Connection::noteBarrierUnanswered(bool unanswered) {
    barrierUnanswered_ = unanswered;
    if (sharedUnanswered_) *sharedUnanswered_ = unanswered;
}

void X11Connection::giveUpOnBarriers(std::uint64_t upTo) {
    // A window manager may list frame-extents requests and still leave ours unanswered (fluxbox
    // answers them for none but the root): from now on writes are awaited by the changes they
    // make, until a late answer shows that the window manager does answer. The barriers up to
    // `upTo` count as answered, as a late or lost answer would leave every later one behind.
    noteBarrierUnanswered(true);
    barrierAnswersIn_ = std::max(barrierAnswersIn_, upTo);
}

void X11Connection::settle(xcb_window_t window, std::chrono::duration<double> bound) {
    if (!pending_.contains(window)) return;
    runToEnd({.window = window, .bound = bound});
}

void X11Connection::unmaximize(xcb_window_t window, std::uint32_t source, std::chrono::duration<double> bound) {
    runToEnd({.window = window, .unmaximize = true, .source = source, .bound = bound});
}

void X11Connection::runToEnd(Settling s) {
    // On the main thread, a stall during this wait is named for it.
    platform::StallWatch::Doing doing(platform::StallWatch::windowManagerWait);
    drainEvents();
    for (;;) {
        if (advance(s, WaitClock::now())) return;
        // A connection the server closed brings nothing more in.
        if (xcb_connection_has_error(c_)) return;
        xcb_flush(c_);
        // Until what it waits for may have come: an event, or its next time.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(s.until - WaitClock::now()).count();
        if (left > 0) {
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left));
        }
        drainEvents();
    }
}

WaitClock::duration X11Connection::graceAfter(bool barrier, WaitClock::duration answeredAfter) {
    // A window the window manager left short of where it was asked may still be on its way: a
    // late request of the window manager's is given a short while to report a change. Its barrier
    // answered, the window manager has handled the write and only a late request is waited for.
    // Without one, the first change only shows that it began, and the rest comes in requests of
    // its own (fluxbox moves the frame, redraws it, then sizes the client), as far apart as the
    // server is loaded: given as long again as the first change took to come.
    const WaitClock::duration least = std::chrono::milliseconds(50);
    return barrier ? least : std::max(least, answeredAfter);
}

bool X11Connection::wouldStayAt(xcb_window_t window, const wendrix::Rect& expected, const wendrix::Rect& now) const {
    const auto it = refused_.find(window);
    return it != refused_.end() && sameRect(it->second.asked, expected) && sameRect(it->second.kept, now);
}

// ---------------------------------------------------------------- settles that never wait

void X11Connection::beginSettle(xcb_window_t window, std::chrono::duration<double> bound, std::function<void(bool)> done) {
    settles_.push_back({.window = window, .bound = bound, .done = std::move(done)});
}

void X11Connection::beginUnmaximize(xcb_window_t window, std::uint32_t source, std::chrono::duration<double> bound,
                                    std::function<void(bool)> done) {
    settles_.push_back({.window = window, .unmaximize = true, .source = source, .bound = bound, .done = std::move(done)});
}

void X11Connection::beginUntile(xcb_window_t window, std::uint32_t source, std::chrono::duration<double> bound,
                                std::function<void()> letGoOfKeyboard, std::function<void(bool)> done) {
    settles_.push_back({.window = window,
                        .untile = true,
                        .source = source,
                        .bound = bound,
                        .done = std::move(done),
                        .letGoOfKeyboard = std::move(letGoOfKeyboard)});
}

namespace {
// _NET_WM_MOVERESIZE's actions.
constexpr std::uint32_t kMoveByPointer = 8, kCancelMove = 11;
// How far from the pointer the move asked for begins: farther than any window manager's
// threshold for pulling a tiled window loose (metacity's is six times the drag threshold).
constexpr std::int32_t kUntileReach = 2000;
// How often a held keyboard is looked at again.
constexpr auto kKeyboardLook = std::chrono::milliseconds(10);
// How long a window manager that answered is given to take the tiled state off.
constexpr auto kStateGrace = std::chrono::milliseconds(250);
} // namespace

bool X11Connection::keyboardFree(std::function<void()>* letGo) {
    for (;;) {
        const auto r = reply<xcb_grab_keyboard_reply_t>(
            c_, xcb_grab_keyboard_reply, xcb_grab_keyboard(c_, 0, root_, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        ++roundTrips_;
        if (r && r->status == XCB_GRAB_STATUS_SUCCESS) {
            // At once: while the look holds the keyboard, keys typed go nowhere.
            xcb_ungrab_keyboard(c_, XCB_CURRENT_TIME);
            xcb_flush(c_);
            return true;
        }
        if (!letGo || !*letGo) return false;
        std::exchange(*letGo, nullptr)();
    }
}

bool X11Connection::sendUntileMove(xcb_window_t window, std::uint32_t source) {
    const auto p = reply<xcb_query_pointer_reply_t>(c_, xcb_query_pointer_reply, xcb_query_pointer(c_, root_));
    ++roundTrips_;
    if (!p || !p->same_screen) return false;
    // Button 1, as a drag's: a window manager begins no move by the pointer without a button.
    sendToRoot(window, atoms_._NET_WM_MOVERESIZE, static_cast<std::uint32_t>(p->root_x + kUntileReach),
               static_cast<std::uint32_t>(static_cast<std::int32_t>(p->root_y)), kMoveByPointer, 1, source);
    return true;
}

void X11Connection::sendUntileMotionAndCancel(xcb_window_t window, std::uint32_t source) {
    // Where the pointer is now: the user may have moved it meanwhile, and it stays there.
    if (const auto p = reply<xcb_query_pointer_reply_t>(c_, xcb_query_pointer_reply, xcb_query_pointer(c_, root_));
        p && p->same_screen) {
        xcb_warp_pointer(c_, XCB_NONE, root_, 0, 0, 0, 0, p->root_x, p->root_y);
    }
    ++roundTrips_;
    sendToRoot(window, atoms_._NET_WM_MOVERESIZE, 0, 0, kCancelMove, 0, source);
    xcb_flush(c_);
}

bool X11Connection::untile(xcb_window_t window, std::uint32_t source, std::chrono::duration<double> bound,
                           const std::function<void()>& letGoOfKeyboard) {
    runToEnd({.window = window, .untile = true, .source = source, .bound = bound, .letGoOfKeyboard = letGoOfKeyboard});
    const auto state = read(window);
    return !state || !state->managed || !state->maximizedVertically;
}

void X11Connection::forgetConfigured(xcb_window_t window) {
    configured_.erase(window);
    if (const auto frame = frames_.find(window); frame != frames_.end()) configured_.erase(frame->second);
}

X11Connection::Ended X11Connection::advanceSettles() {
    Ended ended;
    if (settles_.empty()) return ended;
    drainEvents();
    const auto now = WaitClock::now();
    std::set<xcb_window_t> running; // windows with an earlier settle still running
    for (auto it = settles_.begin(); it != settles_.end();) {
        Settling& s = *it;
        if (s.phase == Settling::Phase::queued && running.contains(s.window)) {
            ++it;
            continue;
        }
        if (advance(s, now)) {
            ended.emplace_back(std::move(s.done), !unanswered_.contains(s.window));
            it = settles_.erase(it);
            continue;
        }
        running.insert(s.window);
        ++it;
    }
    xcb_flush(c_);
    return ended;
}

std::optional<WaitClock::time_point> X11Connection::nextSettleTime() const {
    std::optional<WaitClock::time_point> next;
    for (const Settling& s : settles_) {
        // A queued one starts as soon as the one before it ends: no time of its own.
        if (s.phase == Settling::Phase::queued) continue;
        if (!next || s.until < *next) next = s.until;
    }
    return next;
}

bool X11Connection::startSettle(Settling& s, WaitClock::time_point now) {
    s.deadline = now + std::chrono::duration_cast<WaitClock::duration>(s.bound);
    if (s.unmaximize) {
        const auto state = read(s.window);
        if (!state || !state->managed || !state->maximized) return true;
        watchGeometry(s.window);
        sendToRoot(s.window, atoms_._NET_WM_STATE, 0, atoms_._NET_WM_STATE_MAXIMIZED_VERT, atoms_._NET_WM_STATE_MAXIMIZED_HORZ,
                   s.source);
        pending_.erase(s.window);
        s.barrier = barrierAnswers();
        if (s.barrier) {
            sendBarrier();
            s.ticket = barriersSent_;
            s.phase = Settling::Phase::unmaximizeBarrier;
            s.until = s.deadline;
        } else {
            s.phase = Settling::Phase::unmaximizeState;
            s.until = s.deadline;
        }
        return false;
    }
    if (s.untile) {
        const auto state = read(s.window);
        if (!state || !state->managed || !state->maximizedVertically) return true;
        watchGeometry(s.window);
        keyboardHeld_.erase(s.window);
        s.phase = Settling::Phase::untileKeyboard;
        s.until = now;
        return false;
    }
    auto it = pending_.find(s.window);
    if (it == pending_.end()) {
        // Nothing written since (the window is where it was asked to be): this settle ends
        // answered, whatever became of the last one.
        unanswered_.erase(s.window);
        return true;
    }
    s.began = now;
    s.want = it->second;
    pending_.erase(it);
    unanswered_.erase(s.window);
    forgetConfigured(s.window);
    // Most writes land as asked, and the window manager's report shows it before anything is
    // asked of it: it tells the client where it put it (a real or a synthetic ConfigureNotify)
    // once it has moved or sized its frame. The window is read after that report, and the wait
    // ends if it is where it was asked to go. A report of somewhere else (a refusal, a write
    // applied in steps) or none for a while leave it to a barrier, which the window manager
    // answers only once it is done. A window destroyed meanwhile is found gone.
    s.phase = Settling::Phase::report;
    s.until = std::min(s.deadline, now + std::chrono::duration_cast<WaitClock::duration>(std::chrono::milliseconds(20)));
    return false;
}

bool X11Connection::readAgainInGrace(Settling& s, WaitClock::time_point now) {
    const auto state = read(s.window);
    if (!state || !state->managed || sameRect(state->outer(), s.want.expected)) {
        refused_.erase(s.window);
        return true;
    }
    forgetConfigured(s.window);
    s.phase = Settling::Phase::grace;
    s.until = std::min(s.deadline, now + s.grace);
    return false;
}

bool X11Connection::advance(Settling& s, WaitClock::time_point now) {
    using Phase = Settling::Phase;
    for (;;) {
        Step step = Step::ended;
        switch (s.phase) {
        case Phase::queued: step = startSettle(s, now) ? Step::ended : Step::next; break;
        case Phase::report: step = awaitReport(s, now); break;
        case Phase::barrier: step = awaitBarrier(s, now); break;
        case Phase::grace: step = awaitGrace(s, now); break;
        case Phase::unmaximizeBarrier: step = awaitUnmaximizeBarrier(s, now); break;
        case Phase::unmaximizeState: {
            const auto state = read(s.window);
            return !state || !state->managed || !state->maximized || now >= s.until;
        }
        case Phase::untileKeyboard: step = awaitFreeKeyboard(s, now); break;
        case Phase::untileGrab: step = awaitUntileGrab(s, now); break;
        case Phase::untileCancel: step = awaitUntileCancel(s, now); break;
        case Phase::untileState: {
            const auto state = read(s.window);
            return !state || !state->managed || !state->maximizedVertically || now >= s.until;
        }
        }
        if (step != Step::next) return step == Step::ended;
    }
}

bool X11Connection::landedWhereAsked(const Settling& s) {
    const auto state = read(s.window);
    if (state && state->managed && !sameRect(state->outer(), s.want.expected)) return false;
    refused_.erase(s.window);
    return true;
}

bool X11Connection::stateOnItsWay(Settling& s, WaitClock::time_point now) {
    // Where the report made parts of the kept state stale (one it could not take as it said), they
    // are asked for again (see `take`): their answers come in as the event loop takes in what the
    // server sends, and the settle moves on then. Read now, the main thread would wait for it behind everything the server does first
    // (during a tile: the window manager's decorations and every terminal's repaint).
    if (!keeping_ || now >= s.deadline) return false;
    // Answers that came in are put in place first (a blocking settle's poll does not wake for
    // one already read in with events), and a question outdated by a later change is asked anew.
    takeAskedAgain(false);
    if (const auto k = kept_.find(s.window); k != kept_.end() && k->second.stale && !askedAgain(s.window))
        askStale(std::vector<xcb_window_t>{s.window});
    if (!askedAgain(s.window)) return false;
    xcb_flush(c_);
    s.until = s.deadline; // nothing to wake up for but the answer
    return true;
}

X11Connection::Step X11Connection::awaitReport(Settling& s, WaitClock::time_point now) {
    const xcb_window_t w = s.window;
    const bool reported = !lastMessage_.contains(w) || reportedSinceLastMessage(w);
    if (reported) {
        if (stateOnItsWay(s, now)) return Step::waits;
        if (landedWhereAsked(s)) return Step::ended;
    } else if (now < s.until) {
        return Step::waits;
    }
    // A barrier: the window manager answers a frame-extents request for a window of ours only
    // after it has handled every message we sent before it, its own configure requests included.
    // Without one, the first geometry change of the window or its frame.
    s.barrier = barrierAnswers();
    if (s.barrier) {
        sendBarrier();
        s.ticket = barriersSent_;
    }
    s.phase = Settling::Phase::barrier;
    s.until = s.deadline;
    return Step::next;
}

X11Connection::Step X11Connection::awaitBarrier(Settling& s, WaitClock::time_point now) {
    // A report that comes while the barrier is out, of the window where it was asked to go, ends
    // the wait as it would have in the report phase: a window manager slow to report one window
    // of many is not waited on for the barrier behind all of them.
    const bool reported = reportedSinceLastMessage(s.window);
    if (reported && stateOnItsWay(s, now)) return Step::waits;
    if (reported && landedWhereAsked(s)) return Step::ended;
    const bool done = s.barrier ? barrierAnswersIn_ >= s.ticket : configuredNoted(s.window);
    if (!done && now < s.deadline) return Step::waits;
    if (stateOnItsWay(s, now)) return Step::waits;
    s.answered = done;
    s.grace = graceAfter(s.barrier, now - s.began);
    if (!done && s.barrier) giveUpOnBarriers(s.ticket);
    return readAgainInGrace(s, now) ? Step::ended : Step::waits;
}

X11Connection::Step X11Connection::awaitGrace(Settling& s, WaitClock::time_point now) {
    const xcb_window_t w = s.window;
    // Somewhere else: the window manager kept its own limits, or it applies requests late; a
    // late one is given a short while to report a change, which is then read.
    if (configuredNoted(w)) return readAgainInGrace(s, now) ? Step::ended : Step::waits;
    if (now < s.until) return Step::waits;
    // Nothing came in the while given: the window manager may still carry the writes out.
    if (!s.answered) unanswered_.insert(w);
    if (!(s.answered && s.barrier)) return Step::ended;
    // The window manager changes the frame and the client in requests of their own: the state
    // kept may have been read between them (the frame's report asked for it again, the client's
    // own report not in yet). Its last word is read from the server; where it answered and left
    // the window there, that is what it makes of this ask from this frame.
    if (const auto k = kept_.find(w); k != kept_.end()) k->second.stale = allParts;
    dropAskedAgain(w);
    const auto last = read(w);
    if (!last || !last->managed || sameRect(last->outer(), s.want.expected)) refused_.erase(w);
    else refused_[w] = Refusal{s.want.expected, last->outer()};
    return Step::ended;
}

X11Connection::Step X11Connection::awaitUnmaximizeBarrier(Settling& s, WaitClock::time_point now) {
    const bool done = barrierAnswersIn_ >= s.ticket;
    if (!done && now < s.deadline) return Step::waits;
    if (!done) giveUpOnBarriers(s.ticket);
    // A window manager that handled the message may take the state off a moment later; one that
    // left the barrier unanswered is given the whole bound again.
    s.phase = Settling::Phase::unmaximizeState;
    s.until = now + (done ? std::chrono::duration_cast<WaitClock::duration>(std::chrono::milliseconds(250))
                          : std::chrono::duration_cast<WaitClock::duration>(s.bound));
    return Step::next;
}

X11Connection::Step X11Connection::awaitFreeKeyboard(Settling& s, WaitClock::time_point now) {
    if (now < s.until) return Step::waits;
    if (!keyboardFree(&s.letGoOfKeyboard)) {
        // Held by another client: looked at again shortly.
        if (now >= s.deadline) {
            keyboardHeld_.insert(s.window);
            return Step::ended;
        }
        s.until = std::min(s.deadline, now + std::chrono::duration_cast<WaitClock::duration>(kKeyboardLook));
        return Step::waits;
    }
    s.barrier = barrierAnswers();
    if (!s.barrier || !sendUntileMove(s.window, s.source)) return Step::ended;
    sendBarrier();
    s.ticket = barriersSent_;
    s.phase = Settling::Phase::untileGrab;
    s.until = s.deadline;
    return Step::waits;
}

X11Connection::Step X11Connection::awaitUntileGrab(Settling& s, WaitClock::time_point now) {
    const bool done = barrierAnswersIn_ >= s.ticket;
    if (!done && now < s.deadline) return Step::waits;
    // Cancelled whatever came of it (see `untile`).
    sendUntileMotionAndCancel(s.window, s.source);
    if (!done) {
        giveUpOnBarriers(s.ticket);
        return Step::ended;
    }
    sendBarrier();
    s.ticket = barriersSent_;
    s.phase = Settling::Phase::untileCancel;
    return Step::waits;
}

X11Connection::Step X11Connection::awaitUntileCancel(Settling& s, WaitClock::time_point now) {
    const bool done = barrierAnswersIn_ >= s.ticket;
    if (!done && now < s.deadline) return Step::waits;
    if (!done) giveUpOnBarriers(s.ticket);
    pending_.erase(s.window);
    s.phase = Settling::Phase::untileState;
    s.until = done ? std::min(s.deadline, now + std::chrono::duration_cast<WaitClock::duration>(kStateGrace)) : s.deadline;
    return Step::next;
}

} // namespace platform::x11
