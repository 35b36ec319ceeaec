#include "platform/x11/X11Input.h"

#include "XcbReply.h"
#include "platform/OwnTarget.h"
#include "platform/x11/StoredKeyCodes.h"
#include "platform/x11/X11Keyboard.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>
#include "XcbXkb.h"

#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::x11 {

namespace {

using Type = InputEvent::Type;

// The wheel's buttons.
constexpr std::uint32_t firstWheel = 4, lastWheel = 7;

// The client window the window manager manages in the top-level window `top` (the window with
// WM_STATE at or below it, looked for a few levels down, as a frame holds its client); `top`
// itself when none has it (a window the window manager does not manage), 0 for none.
std::int64_t managedIn(xcb_connection_t* c, xcb_window_t top, xcb_atom_t wmState) {
    if (top == XCB_NONE) return 0;
    std::vector<xcb_window_t> level{top};
    for (int depth = 0; depth < 3 && !level.empty() && wmState != XCB_NONE; ++depth) {
        std::vector<xcb_get_property_cookie_t> states;
        std::vector<xcb_query_tree_cookie_t> trees;
        for (xcb_window_t w : level) {
            states.push_back(xcb_get_property(c, 0, w, wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
            trees.push_back(xcb_query_tree(c, w));
        }
        std::optional<xcb_window_t> found;
        std::vector<xcb_window_t> next;
        for (std::size_t i = 0; i < level.size(); ++i) {
            if (auto r = reply<xcb_get_property_reply_t>(c, xcb_get_property_reply, states[i]); r && r->type != XCB_NONE && !found)
                found = level[i];
            if (auto t = reply<xcb_query_tree_reply_t>(c, xcb_query_tree_reply, trees[i])) {
                const xcb_window_t* children = xcb_query_tree_children(t.p);
                next.insert(next.end(), children, children + xcb_query_tree_children_length(t.p));
            }
        }
        if (found) return *found;
        level = std::move(next);
    }
    return top;
}

} // namespace

std::optional<std::pair<std::int16_t, std::int16_t>> X11Input::originOf(xcb_connection_t* c, std::uint32_t root, std::int64_t window) {
    if (window <= 0 || window > std::int64_t{0xFFFFFFFF}) return std::nullopt;
    auto r = reply<xcb_translate_coordinates_reply_t>(c, xcb_translate_coordinates_reply,
                                                      xcb_translate_coordinates(c, static_cast<xcb_window_t>(window), root, 0, 0));
    if (!r) return std::nullopt;
    return std::pair{r->dst_x, r->dst_y};
}

std::optional<int> X11Input::fromXButton(std::uint32_t button) {
    switch (button) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    default: break;
    }
    if (button >= firstWheel && button <= lastWheel) return std::nullopt;
    if (button > lastWheel) return static_cast<int>(button) - 5;
    return std::nullopt;
}

std::uint32_t X11Input::toXButton(int button) {
    switch (button) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    default: return static_cast<std::uint32_t>(button + 5);
    }
}

std::unique_ptr<X11Input> X11Input::open(Clock& clock, Options options, std::string* whyNot) {
    auto fail = [whyNot](const char* why) -> std::unique_ptr<X11Input> {
        if (whyNot) *whyNot = why;
        return nullptr;
    };
    std::unique_ptr<X11Input> in(new X11Input(clock, std::move(options)));
    in->c_ = xcb_connect(in->options_.display.empty() ? nullptr : in->options_.display.c_str(), nullptr);
    xcb_connection_t* c = in->c_;
    if (xcb_connection_has_error(c)) return fail("cannot connect to the X server");
    in->root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    in->keyboard_ = X11Keyboard::read(c);
    if (!in->keyboard_) return fail("the X server's keyboard cannot be read (no XKB)");
    in->counter_.interval = in->options_.doubleClickTime;
    in->counter_.distance = in->options_.doubleClickDistance;

    // XInput 2.1 or later: raw events reach the root window even while another client grabs.
    const xcb_query_extension_reply_t* xi = xcb_get_extension_data(c, &xcb_input_id);
    if (!xi || !xi->present) return fail("the X server has no XInput extension");
    in->xiOpcode_ = xi->major_opcode;
    auto version = reply<xcb_input_xi_query_version_reply_t>(c, xcb_input_xi_query_version_reply,
                                                             xcb_input_xi_query_version(c, 2, 2));
    if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1))
        return fail("the X server's XInput is older than 2.1");
    // The button thread hears presses first: none reaches this connection without its reading.
    if (!in->startPlacing()) return fail("the X server cannot be asked for the pointer's place from a second connection");
    in->selectRaw();

    // Modifier changes, heard while someone listens for them or for keys (`selectKeys`).
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(c, &xcb_xkb_id);
    auto xkbUse = reply<xcb_xkb_use_extension_reply_t>(c, xcb_xkb_use_extension_reply, xcb_xkb_use_extension(c, 1, 0));
    if (!xkb || !xkb->present || !xkbUse || !xkbUse->supported) return fail("the X server has no XKB extension");
    in->xkbBase_ = xkb->first_event;
    if (auto state = reply<xcb_xkb_get_state_reply_t>(c, xcb_xkb_get_state_reply, xcb_xkb_get_state(c, XCB_XKB_ID_USE_CORE_KBD)))
        in->modifiers_ = in->modifiersOf(state->mods);

    // Pointer barriers came with XFixes 5.
    auto fixes = reply<xcb_xfixes_query_version_reply_t>(c, xcb_xfixes_query_version_reply, xcb_xfixes_query_version(c, 5, 0));
    in->barriers_ = fixes && fixes->major_version >= 5;

    if (auto p = in->queryPointer()) in->position_ = p->first;
    xcb_flush(c);
    return in;
}

X11Input::~X11Input() {
    alive_.reset();
    if (placeWait_) options_.queue->cancel(*placeWait_);
    stopLeft();
    stopPlacing();
    for (void* e : queued_) std::free(e);
    if (c_) xcb_disconnect(c_);  // grabs and barriers go with the connection
}

int X11Input::fileDescriptor() const { return xcb_get_file_descriptor(c_); }

bool X11Input::hasQueuedEvents() {
    if (!queued_.empty()) return true;
    if (xcb_generic_event_t* e = xcb_poll_for_queued_event(c_)) {
        ++eventsRead_;
        queued_.push_back(e);
        return true;
    }
    return false;
}

void X11Input::dispatch() {
    for (;;) {
        void* e = nullptr;
        if (!queued_.empty()) {
            e = queued_.front();
            queued_.erase(queued_.begin());
        } else {
            e = xcb_poll_for_event(c_);
            if (e) ++eventsRead_;
        }
        if (!e) break;
        if (!handle(e)) {
            // Kept, with everything after it, until the button thread has read its place.
            queued_.insert(queued_.begin(), e);
            break;
        }
        std::free(e);
    }
    // The motion of this turn, read once.
    flushMotion();
    lettingGoDone();
    xcb_flush(c_);
}

wendrix::Point X11Input::origin() {
    const wendrix::Point o = options_.rootOrigin ? options_.rootOrigin() : wendrix::Point{0, 0};
    originX_ = o.x;
    originY_ = o.y;
    return o;
}

std::optional<std::pair<wendrix::Point, std::uint16_t>> X11Input::queryPointer() {
    auto r = reply<xcb_query_pointer_reply_t>(c_, xcb_query_pointer_reply, xcb_query_pointer(c_, root_));
    if (!r) return std::nullopt;
    const wendrix::Point o = origin();
    return std::pair{wendrix::Point{r->root_x - o.x, r->root_y - o.y}, r->mask};
}

wendrix::Shortcut::Modifiers X11Input::modifiersOf(std::uint16_t state) const {
    using M = wendrix::Shortcut::Modifiers;
    const auto& m = keyboard_->masks();
    M out;
    if (m.control && (state & m.control)) out |= M::control;
    if (m.alt && (state & m.alt)) out |= M::option;
    if (m.shift && (state & m.shift)) out |= M::shift;
    if (m.super && (state & m.super)) out |= M::command;
    return out;
}

void X11Input::flushMotion(std::optional<double> upTo) {
    readingPoked_ = false;
    tellPlacing();
    std::optional<Reading> r;
    {
        std::lock_guard lock(placedMutex_);
        if (latest_ && latest_->serial != handedOn_ && (!upTo || latest_->time <= *upTo) && !afterPlacedButton(*latest_)) r = latest_;
    }
    if (!r) return;
    handedOn_ = r->serial;
    // Nobody listens: the next motion heard starts afresh.
    const Type type = pressed_ ? Type::mouseDragged : Type::mouseMoved;
    if (!monitors_.wants(InputEvent::bit(type))) {
        position_.reset();
        return;
    }
    const wendrix::Point o = origin();
    const wendrix::Point p{r->rootX - o.x, r->rootY - o.y};
    const wendrix::Point from = position_.value_or(p);
    if (position_ && from == p) return;
    position_ = p;
    InputEvent e;
    e.type = type;
    e.location = p;
    e.movement = {p.x - from.x, p.y - from.y};
    e.time = r->time;
    deliver(e, r->state);
}

// A press or release of a button the button thread placed before it read the pointer that this
// thread has not handed on yet: the main thread may get to the event only after the thread has
// read the pointer where the hand took it next (a release, then the way to the next click), and
// that place comes after the event. Counted only for a while: one this thread never hears (it
// gave up waiting for its place) holds no motion back for long.
bool X11Input::afterPlacedButton(const Reading& reading) const {
    for (const Placed& p : placed_)
        if (fromXButton(p.detail) && p.time <= reading.time && reading.time - p.time < placeWaitLimit) return true;
    return false;
}

void X11Input::tellPlacing() {
    const InputEvent::Mask motion = InputEvent::bit(Type::mouseMoved) | InputEvent::bit(Type::mouseDragged);
    const bool want = monitors_.wants(motion) || scrollTap_ != ScrollTap::none;
    const bool held = !modifiers_.isEmpty();
    const bool changed = wantMotion_.exchange(want) != want;
    // The thread reads held keys only while motion is wanted: it is woken for them only then.
    const bool heldChanged = keysHeld_.exchange(held) != held;
    if ((changed || (want && heldChanged)) && placeC_) wakePlacing();
    selectRaw();
    selectKeys();
}

// The XKB notices of the modifiers in effect (not of the pointer's buttons at a click, the group,
// or the latched and locked halves that leave them as they were), while someone listens for
// modifier changes or keys; a press, a release or a motion then carries the modifiers the button
// thread read with the pointer. Read afresh as the notices start: the server answers alone.
void X11Input::selectKeys() {
    const bool want = monitors_.wants(InputEvent::bit(Type::modifiersChanged) | InputEvent::bit(Type::keyDown));
    if (keysSelected_ == want) return;
    keysSelected_ = want;
    xcb_xkb_select_events_details_t details{};
    details.affectState = 0x3fff; // every part of the state
    details.stateDetails = want ? XCB_XKB_STATE_PART_MODIFIER_STATE : 0;
    if (!want) {
        xcb_xkb_select_events_aux(c_, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, 0, 0, 0, &details);
        letGo();
        // Not kept current from here on: nothing reads it until the notices come again.
        modifiers_ = {};
        return;
    }
    const auto cookie = xcb_xkb_select_events_aux_checked(c_, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, 0, 0, 0, &details);
    const auto state = xcb_xkb_get_state(c_, XCB_XKB_ID_USE_CORE_KBD);
    std::free(xcb_request_check(c_, cookie));
    if (auto r = reply<xcb_xkb_get_state_reply_t>(c_, xcb_xkb_get_state_reply, state)) modifiers_ = modifiersOf(r->mods);
}

// Raw motion while the scroll tap reads it, raw key presses while someone listens for keys: every
// other key press and pointer move would wake the main thread for nothing (the button thread
// reads the motion for the motion's listeners).
void X11Input::selectRaw() {
    std::uint32_t want = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    if (scrollTap_ != ScrollTap::none) want |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    if (monitors_.wants(InputEvent::bit(Type::keyDown))) want |= XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS;
    if (rawSelected_ == want) return;
    const bool more = rawSelected_ && (want & ~*rawSelected_);
    rawSelected_ = want;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, want};
    // A new listener hears every key from the moment it is added: waited for (the server answers
    // alone). One that ends needs no wait: what comes meanwhile is read and handed to nobody.
    if (more) {
        std::free(xcb_request_check(c_, xcb_input_xi_select_events_checked(c_, root_, 1, &mask.head)));
    } else {
        xcb_input_xi_select_events(c_, root_, 1, &mask.head);
        letGo();
    }
}

void X11Input::wakePlacing() {
    const char wake = 2;
    [[maybe_unused]] const auto written = ::write(placeStop_[1], &wake, 1);
}

void X11Input::deliver(InputEvent e, std::optional<std::uint16_t> state) {
    e.modifiers = state && !keysSelected_ ? modifiersOf(*state) : modifiers_;
    if (e.time == 0) e.time = clock_.monotonic().count();
    // Asked only when someone listens: on a key it is a question to the server.
    if (!monitors_.wants(InputEvent::bit(e.type))) return;
    if (options_.own) {
        platform::StallWatch::Doing doing("own windows");
        e.toOwnWindow = goesToOwnWindow(*options_.own, e);
    }
    monitors_.deliver(e);
}

bool X11Input::handle(void* raw) {
    const auto* e = static_cast<const xcb_generic_event_t*>(raw);
    const std::uint8_t type = e->response_type & 0x7f;
    if (type == XCB_GE_GENERIC) return rawEvent(e);
    if (type == xkbBase_ && e->pad0 == XCB_XKB_STATE_NOTIFY) {
        keyStateChanged(e);
    } else if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
        grabbedButton(e);
    }
    return true;
}

bool X11Input::rawEvent(const void* event) {
    const auto* ge = static_cast<const xcb_ge_generic_event_t*>(event);
    if (ge->extension != xiOpcode_) return true;
    switch (ge->event_type) {
    case XCB_INPUT_RAW_MOTION:
        if (scrollTap_ != ScrollTap::none) rawScroll(event);
        return true;
    case XCB_INPUT_RAW_BUTTON_PRESS:
    case XCB_INPUT_RAW_BUTTON_RELEASE:
        return rawButton(event);
    case XCB_INPUT_RAW_KEY_PRESS:
        rawKey(event);
        return true;
    default:
        return true;
    }
}

bool X11Input::rawButton(const void* event) {
    const auto* b = static_cast<const xcb_input_raw_button_press_event_t*>(event);
    const auto button = fromXButton(b->detail);
    const bool down = b->event_type == XCB_INPUT_RAW_BUTTON_PRESS;
    // A wheel press the server made up from smooth scrolling comes with the valuators.
    if (!button && down && scrollTap_ != ScrollTap::none && !(b->flags & XCB_INPUT_POINTER_EVENT_FLAGS_POINTER_EMULATED)) {
        Placed placed;
        const Take took = takePlaced(down, b->detail, b->time, placed);
        if (took == Take::notYet) return false;
        const wendrix::Point o = origin();
        rawWheel(b->detail, b->time,
                 took == Take::taken ? std::optional<wendrix::Point>(wendrix::Point{placed.rootX - o.x, placed.rootY - o.y})
                                     : std::nullopt);
    }
    if (!button) return true;
    Placed placed;
    const Take took = takePlaced(down, b->detail, b->time, placed);
    if (took == Take::notYet) return false;
    // The motion read before this press or release comes before it.
    flushMotion(took == Take::taken ? std::optional<double>(placed.time) : std::nullopt);
    InputEvent out;
    out.type = down ? Type::mouseDown : Type::mouseUp;
    out.button = *button;
    out.serverTime = b->time;
    std::optional<std::uint16_t> state;
    if (took == Take::taken) {
        const wendrix::Point o = origin();
        state = placed.state;
        out.location = {placed.rootX - o.x, placed.rootY - o.y};
        out.window = placed.window;
        out.time = placed.time;
        // The window pressed on, read again as the press is handed on: a window manager may have
        // moved it with the pointer while the press waited.
        if (placed.windowAt && monitors_.wants(InputEvent::bit(Type::mouseDown)))
            if (const auto now = originOf(c_, root_, placed.window))
                out.windowMoved = wendrix::Point{double(now->first - placed.windowAt->first), double(now->second - placed.windowAt->second)};
    } else if (const auto p = placeC_ && position_ ? std::nullopt : queryPointer()) {
        // Not read by the button thread (it was not running, or did not hear it in time).
        out.location = p->first;
        state = p->second;
    } else if (position_) {
        out.location = *position_;
    }
    position_ = out.location;
    const std::uint32_t bit = std::uint32_t{1} << (*button & 31);
    if (down) {
        pressed_ |= bit;
        // Counted by the server's time of each press: one heard late is still the second of a
        // double-click.
        out.clickCount = *button == 0 ? counter_.press(out.location, b->time / 1000.0) : 1;
    } else {
        pressed_ &= ~bit;
    }
    deliver(out, state);
    return true;
}

void X11Input::rawKey(const void* event) {
    const auto* k = static_cast<const xcb_input_raw_key_press_event_t*>(event);
    const auto code = StoredKeyCodes::fromX(k->detail);
    // Modifier keys (command, shift, caps lock, option, control and their right-hand twins, fn)
    // change the held keys only.
    if (!code || (*code >= 54 && *code <= 63)) return;
    InputEvent out;
    out.type = Type::keyDown;
    out.keyCode = *code;
    out.serverTime = k->time;
    out.location = position_.value_or(wendrix::Point{});
    deliver(out);
}

void X11Input::keyStateChanged(const void* event) {
    const auto* s = static_cast<const xcb_xkb_state_notify_event_t*>(event);
    const auto now = modifiersOf(s->mods);
    if (now == modifiers_) return;
    modifiers_ = now;
    tellPlacing();
    InputEvent out;
    out.type = Type::modifiersChanged;
    out.serverTime = s->time;
    out.location = position_.value_or(wendrix::Point{});
    deliver(out);
}

void X11Input::grabbedButton(const void* event) {
    // A bound button the server took for us: the filter hears of it afterwards.
    const auto* b = static_cast<const xcb_button_press_event_t*>(event);
    const auto button = fromXButton(b->detail);
    if (!button || !filter_ || !filter_->decide) return;
    const wendrix::Point o = origin();
    InputEvent out;
    out.type = (b->response_type & 0x7f) == XCB_BUTTON_PRESS ? Type::mouseDown : Type::mouseUp;
    out.button = *button;
    out.location = {b->root_x - o.x, b->root_y - o.y};
    out.modifiers = modifiersOf(b->state);
    out.clickCount = 1;
    out.time = clock_.monotonic().count();
    out.serverTime = b->time;
    const Decide decide = filter_->decide;
    decide(out);
}

Subscription X11Input::monitor(Scope scope, InputEvent::Mask types, Handler handler) {
    // The first motion heard by a new listener of motion carries its movement from where the
    // pointer is now, not none.
    const InputEvent::Mask motion = InputEvent::bit(Type::mouseMoved) | InputEvent::bit(Type::mouseDragged);
    if ((types & motion) && (!position_ || !monitors_.wants(motion)))
        if (auto p = queryPointer()) position_ = p->first;
    auto subscription = monitors_.add(scope, types, std::move(handler));
    tellPlacing();
    return subscription;
}

// ---------------------------------------------------------------- the button filter

bool X11Input::grabButtons(const std::vector<ButtonGrab>& grabs) {
    const auto& m = keyboard_->masks();
    std::vector<std::uint16_t> variants{0, m.lock};
    if (m.numLock) variants.insert(variants.end(), {m.numLock, static_cast<std::uint16_t>(m.lock | m.numLock)});
    std::vector<xcb_void_cookie_t> cookies;
    for (const ButtonGrab& g : grabs) {
        if (g.button == 0) continue;
        using M = wendrix::Shortcut::Modifiers;
        std::uint16_t mods = 0;
        if (g.modifiers.contains(M::control)) mods |= m.control;
        if (g.modifiers.contains(M::option)) mods |= m.alt;
        if (g.modifiers.contains(M::shift)) mods |= m.shift;
        if (g.modifiers.contains(M::command)) mods |= m.super;
        const auto button = static_cast<std::uint8_t>(toXButton(g.button));
        grabbed_.emplace_back(button, mods);
        for (std::uint16_t extra : variants)
            cookies.push_back(xcb_grab_button_checked(c_, 0, root_, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, button,
                                                      static_cast<std::uint16_t>(mods | extra)));
    }
    bool refused = false;
    for (auto cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c_, cookie)) {
            refused = true;  // BadAccess: another client holds the button
            std::free(error);
        }
    }
    if (refused) ungrabButtons();
    return !refused;
}

void X11Input::ungrabButtons() {
    if (grabbed_.empty()) return;
    const auto& m = keyboard_->masks();
    for (const auto& [button, mods] : grabbed_)
        for (std::uint16_t extra : {std::uint16_t(0), m.lock, m.numLock, static_cast<std::uint16_t>(m.lock | m.numLock)})
            xcb_ungrab_button(c_, button, root_, static_cast<std::uint16_t>(mods | extra));
    grabbed_.clear();
    letGo();
}

void X11Input::letGo() {
    if (lettingGo_) xcb_discard_reply(c_, *lettingGo_);
    lettingGo_ = xcb_get_input_focus(c_).sequence;
    xcb_flush(c_);
}

bool X11Input::lettingGoDone() {
    if (!lettingGo_) return true;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(c_, *lettingGo_, &reply, &error)) return false;
    lettingGo_.reset();
    std::free(reply);
    std::free(error);
    return true;
}

bool X11Input::setButtonFilter(std::optional<ButtonFilter> filter) {
    ungrabButtons();
    stopLeft();
    filter_.reset();
    if (!filter) return true;
    if (!grabButtons(filter->buttons)) return false;
    if (filter->leftOffMainThread) {
        {
            std::lock_guard lock(leftMutex_);
            decideLeft_ = filter->decideLeft;
        }
        origin();
        if (!startLeft()) {
            ungrabButtons();
            return false;
        }
    }
    filter_ = std::move(filter);
    xcb_flush(c_);
    return true;
}

bool X11Input::startLeft() {
    leftC_ = xcb_connect(options_.display.empty() ? nullptr : options_.display.c_str(), nullptr);
    if (xcb_connection_has_error(leftC_) || ::pipe(stopPipe_) != 0) {
        xcb_disconnect(leftC_);
        leftC_ = nullptr;
        return false;
    }
    const auto cookie = xcb_grab_button_checked(leftC_, 0, root_, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                                                XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, 1,
                                                XCB_MOD_MASK_ANY);
    if (xcb_generic_error_t* error = xcb_request_check(leftC_, cookie)) {
        std::free(error);
        stopLeft();
        return false;
    }
    leftThread_ = std::thread([this] { leftLoop(); });
    return true;
}

void X11Input::stopLeft() {
    if (leftThread_.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const auto written = ::write(stopPipe_[1], &stop, 1);
        leftThread_.join();
    }
    if (leftC_) xcb_disconnect(leftC_);  // the grab goes with it
    leftC_ = nullptr;
    for (int& fd : stopPipe_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    std::lock_guard lock(leftMutex_);
    decideLeft_ = nullptr;
}

// Every left press waits at the server until it is answered here: taken (the application never
// sees it, nor its release) or replayed to the window under the pointer.
void X11Input::leftLoop() {
    ClickCounter counter;
    counter.interval = options_.doubleClickTime;
    counter.distance = options_.doubleClickDistance;
    pollfd fds[2] = {{xcb_get_file_descriptor(leftC_), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(leftC_)) {
            const std::uint8_t type = e->response_type & 0x7f;
            if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
                const auto* b = reinterpret_cast<xcb_button_press_event_t*>(e);
                InputEvent event;
                event.type = type == XCB_BUTTON_PRESS ? Type::mouseDown : Type::mouseUp;
                event.location = {b->root_x - originX_.load(), b->root_y - originY_.load()};
                event.modifiers = modifiersOf(b->state);
                event.time = clock_.monotonic().count();
                event.serverTime = b->time;
                // Counted by the server's time of each press: a press held in another client's
                // frozen grab (fluxbox's on its frames, while it is busy) arrives late, yet is
                // the second of a double-click all the same.
                if (type == XCB_BUTTON_PRESS) event.clickCount = counter.press(event.location, b->time / 1000.0);
                bool take = false;
                {
                    std::lock_guard lock(leftMutex_);
                    if (decideLeft_) take = decideLeft_(event);
                }
                if (type == XCB_BUTTON_PRESS)
                    xcb_allow_events(leftC_, take ? XCB_ALLOW_ASYNC_POINTER : XCB_ALLOW_REPLAY_POINTER, b->time);
                xcb_flush(leftC_);
            }
            std::free(e);
        }
        if (xcb_connection_has_error(leftC_)) return;
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
    }
}

// ---------------------------------------------------------------- the button thread

bool X11Input::startPlacing() {
    placeC_ = xcb_connect(options_.display.empty() ? nullptr : options_.display.c_str(), nullptr);
    if (xcb_connection_has_error(placeC_) || ::pipe(placeStop_) != 0) {
        stopPlacing();
        return false;
    }
    const char* name = "WM_STATE";
    if (auto atom = reply<xcb_intern_atom_reply_t>(placeC_, xcb_intern_atom_reply,
                                                   xcb_intern_atom(placeC_, 0, static_cast<std::uint16_t>(std::strlen(name)), name)))
        wmState_ = atom->atom;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    if (xcb_generic_error_t* error = xcb_request_check(placeC_, xcb_input_xi_select_events_checked(placeC_, root_, 1, &mask.head))) {
        std::free(error);
        stopPlacing();
        return false;
    }
    // Where the pointer starts: the place the first motion's movement counts from.
    if (auto p = reply<xcb_query_pointer_reply_t>(placeC_, xcb_query_pointer_reply, xcb_query_pointer(placeC_, root_)))
        latest_ = Reading{p->root_x, p->root_y, clock_.monotonic().count(), 0, p->mask};
    placeThread_ = std::thread([this] { placeLoop(); });
    return true;
}

void X11Input::stopPlacing() {
    if (placeThread_.joinable()) {
        const char stop = 1;  // 2 only wakes it
        [[maybe_unused]] const auto written = ::write(placeStop_[1], &stop, 1);
        placeThread_.join();
    }
    if (placeC_) xcb_disconnect(placeC_);
    placeC_ = nullptr;
    for (int& fd : placeStop_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

// Each press and release of a button (the wheel's too) is placed as soon as it is heard: the
// pointer's place and the topmost managed window under it. While motion is wanted, the pointer is
// read once for each batch of raw motion heard, and every `heldReadInterval` while a button or a
// modifier key is held.
void X11Input::placeLoop() {
    pollfd fds[2] = {{xcb_get_file_descriptor(placeC_), POLLIN, 0}, {placeStop_[0], POLLIN, 0}};
    std::uint32_t held = 0;
    std::uint64_t serial = 0;
    double lastRead = 0;
    auto wake = [this] {
        if (options_.queue)
            options_.queue->post([weak = std::weak_ptr<X11Input*>(alive_)] {
                if (const auto self = weak.lock()) (*self)->dispatch();
            });
    };
    for (;;) {
        bool moved = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(placeC_)) {
            const auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(e);
            const bool xi = (e->response_type & 0x7f) == XCB_GE_GENERIC && ge->extension == xiOpcode_;
            if (xi && ge->event_type == XCB_INPUT_RAW_MOTION) moved = true;
            if (xi && (ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS || ge->event_type == XCB_INPUT_RAW_BUTTON_RELEASE)) {
                const auto* b = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(e);
                const auto button = fromXButton(b->detail);
                // The wheel's presses too: a scroll is placed where it happened.
                const bool wheel = b->detail >= firstWheel && b->detail <= lastWheel;
                if (button || wheel) {
                    Placed placed;
                    placed.down = ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS;
                    placed.detail = b->detail;
                    placed.serverTime = b->time;
                    placed.time = clock_.monotonic().count();
                    if (auto p = reply<xcb_query_pointer_reply_t>(placeC_, xcb_query_pointer_reply, xcb_query_pointer(placeC_, root_))) {
                        placed.rootX = p->root_x;
                        placed.rootY = p->root_y;
                        placed.state = p->mask;
                        placed.window = managedIn(placeC_, p->child, wmState_);
                        // Where the window pressed on was, so that the press handed on says how
                        // far it has moved since.
                        if (placed.down && button && placed.window) placed.windowAt = originOf(placeC_, root_, placed.window);
                    }
                    if (button) {
                        const std::uint32_t bit = std::uint32_t{1} << (*button & 31);
                        held = placed.down ? held | bit : held & ~bit;
                    }
                    {
                        std::lock_guard lock(placedMutex_);
                        placed_.push_back(placed);
                        // Readings the main thread never asks for (the wheel's, while no scroll
                        // tap runs) go once they are old.
                        if (placed_.size() > maxPlaced) placed_.pop_front();
                    }
                    ++buttonsPlaced_;
                    if (waitingForPlace_.exchange(false)) wake();
                }
            }
            std::free(e);
        }
        if (xcb_connection_has_error(placeC_)) return;
        const bool want = wantMotion_.load();
        const bool holding = want && (held != 0 || keysHeld_.load());
        const double now = clock_.monotonic().count();
        if (want && (moved || (holding && now - lastRead >= heldReadInterval))) {
            lastRead = now;
            if (auto p = reply<xcb_query_pointer_reply_t>(placeC_, xcb_query_pointer_reply, xcb_query_pointer(placeC_, root_))) {
                bool fresh = false;
                {
                    std::lock_guard lock(placedMutex_);
                    // A held pointer that stayed put is no news.
                    fresh = moved || !latest_ || latest_->rootX != p->root_x || latest_->rootY != p->root_y;
                    if (fresh) latest_ = Reading{p->root_x, p->root_y, now, ++serial, p->mask};
                }
                if (fresh && !readingPoked_.exchange(true)) wake();
            }
            // Events read while waiting for the answer wait in the connection's queue, where
            // the descriptor no longer shows them.
            continue;
        }
        const int timeout = holding ? static_cast<int>(std::ceil(heldReadInterval * 1000)) : -1;
        if (::poll(fds, 2, timeout) < 0) continue;
        if (fds[1].revents) {
            char byte = 0;
            if (::read(placeStop_[0], &byte, 1) != 1 || byte == 1) return;
        }
    }
}

// The button thread's reading of this press or release. Both connections hear the same events in
// the same order: readings before it that this connection never heard are dropped; one after it
// means the thread missed it.
X11Input::Take X11Input::takePlaced(bool down, std::uint32_t detail, std::uint32_t serverTime, Placed& out) {
    if (!placeC_) return Take::missed;
    waitingForPlace_ = true;
    {
        std::lock_guard lock(placedMutex_);
        while (!placed_.empty()) {
            const Placed& p = placed_.front();
            if (p.serverTime == serverTime && p.detail == detail && p.down == down) {
                out = p;
                placed_.pop_front();
                waitingForPlace_ = false;
                waitingSince_.reset();
                return Take::taken;
            }
            if (static_cast<std::int32_t>(p.serverTime - serverTime) > 0) break;
            placed_.pop_front();
        }
        if (!placed_.empty()) {
            waitingForPlace_ = false;
            waitingSince_.reset();
            return Take::missed;
        }
    }
    const double now = clock_.monotonic().count();
    if (!waitingSince_) waitingSince_ = now;
    if (now - *waitingSince_ >= placeWaitLimit) {
        waitingForPlace_ = false;
        waitingSince_.reset();
        return Take::missed;
    }
    if (options_.queue && !placeWait_)
        placeWait_ = options_.queue->after(placeWaitLimit, [weak = std::weak_ptr<X11Input*>(alive_)] {
            if (const auto self = weak.lock()) {
                (*self)->placeWait_.reset();
                (*self)->dispatch();
            }
        });
    return Take::notYet;
}

// ---------------------------------------------------------------- the scroll tap

InputSource::ScrollTap X11Input::startScrollTap(wendrix::Shortcut::Modifiers modifiers, Decide decide) {
    stopScrollTap();
    readScrollAxes();
    using M = wendrix::Shortcut::Modifiers;
    const auto& m = keyboard_->masks();
    std::uint16_t mods = 0;
    if (modifiers.contains(M::control)) mods |= m.control;
    if (modifiers.contains(M::option)) mods |= m.alt;
    if (modifiers.contains(M::shift)) mods |= m.shift;
    if (modifiers.contains(M::command)) mods |= m.super;
    scrollTap_ = grabScroll(mods) ? ScrollTap::taking : ScrollTap::listening;
    scrollDecide_ = std::move(decide);
    tellPlacing();
    xcb_flush(c_);
    return scrollTap_;
}

void X11Input::stopScrollTap() {
    ungrabScroll();
    scrollTap_ = ScrollTap::none;
    scrollDecide_ = nullptr;
    tellPlacing();
}

// The scroll valuators of every device, read afresh each time the tap starts.
void X11Input::readScrollAxes() {
    scrollAxes_.clear();
    auto r = reply<xcb_input_xi_query_device_reply_t>(c_, xcb_input_xi_query_device_reply,
                                                      xcb_input_xi_query_device(c_, XCB_INPUT_DEVICE_ALL));
    if (!r) return;
    for (auto d = xcb_input_xi_query_device_infos_iterator(r.p); d.rem; xcb_input_xi_device_info_next(&d)) {
        for (auto k = xcb_input_xi_device_info_classes_iterator(d.data); k.rem; xcb_input_device_class_next(&k)) {
            if (k.data->type != XCB_INPUT_DEVICE_CLASS_TYPE_SCROLL) continue;
            const auto* scroll = reinterpret_cast<const xcb_input_scroll_class_t*>(k.data);
            const double increment = scroll->increment.integral + scroll->increment.frac / 4294967296.0;
            ScrollAxis axis;
            axis.device = d.data->deviceid;
            axis.number = scroll->number;
            axis.horizontal = scroll->scroll_type == XCB_INPUT_SCROLL_TYPE_HORIZONTAL;
            axis.increment = increment != 0 ? increment : 1;
            scrollAxes_.push_back(axis);
        }
    }
}

wendrix::Point X11Input::scrollOf(std::uint16_t device, const std::vector<std::pair<std::uint16_t, double>>& values,
                                  const std::vector<ScrollAxis>& axes) {
    wendrix::Point scroll;
    for (const auto& [number, value] : values) {
        for (const ScrollAxis& axis : axes) {
            if (axis.device != device || axis.number != number) continue;
            const double points = -value / axis.increment * pointsPerScrollIncrement;
            (axis.horizontal ? scroll.x : scroll.y) += points;
        }
    }
    return scroll;
}

void X11Input::rawScroll(const void* event) {
    const auto* raw = static_cast<const xcb_input_raw_button_press_event_t*>(event);
    const std::uint32_t* mask = xcb_input_raw_button_press_valuator_mask(raw);
    const xcb_input_fp3232_t* values = xcb_input_raw_button_press_axisvalues(raw);
    std::vector<std::pair<std::uint16_t, double>> set;
    for (std::uint32_t bit = 0; bit < raw->valuators_len * 32u; ++bit) {
        if (!(mask[bit / 32] & (std::uint32_t{1} << (bit % 32)))) continue;
        const xcb_input_fp3232_t v = values[set.size()];
        set.emplace_back(static_cast<std::uint16_t>(bit), v.integral + v.frac / 4294967296.0);
    }
    const wendrix::Point scroll = scrollOf(raw->deviceid, set, scrollAxes_);
    if (scroll.x != 0 || scroll.y != 0) scrolled(scroll, raw->time);
}

void X11Input::rawWheel(std::uint32_t button, std::uint32_t serverTime, std::optional<wendrix::Point> at) {
    const double step = pointsPerScrollIncrement;
    switch (button) {
    case 4: return scrolled({0, step}, serverTime, at, true);    // up: the content moves down
    case 5: return scrolled({0, -step}, serverTime, at, true);
    case 6: return scrolled({step, 0}, serverTime, at, true);    // left: the content moves right
    case 7: return scrolled({-step, 0}, serverTime, at, true);
    default: return;
    }
}

void X11Input::scrolled(wendrix::Point scroll, std::uint32_t serverTime, std::optional<wendrix::Point> at, bool wheelStep) {
    if (!scrollDecide_) return;
    InputEvent event;
    event.type = Type::scrollWheel;
    event.scroll = scroll;
    event.wheelStep = wheelStep;
    event.serverTime = serverTime;
    std::optional<Reading> r;
    {
        std::lock_guard lock(placedMutex_);
        r = latest_;
    }
    if (at) {
        event.location = *at;
    } else if (r) {
        const wendrix::Point o = origin();
        event.location = {r->rootX - o.x, r->rootY - o.y};
    } else if (position_) {
        event.location = *position_;
    }
    event.modifiers = modifiers_;
    event.time = clock_.monotonic().count();
    if (options_.own) event.toOwnWindow = goesToOwnWindow(*options_.own, event);
    // The decision may end the tap.
    const Decide decide = scrollDecide_;
    decide(event);
}

// The wheel buttons with exactly these keys, in every lock variant, for every master pointer.
bool X11Input::grabScroll(std::uint16_t mods) {
    const auto& m = keyboard_->masks();
    std::vector<std::uint32_t> variants{mods, static_cast<std::uint32_t>(mods | m.lock)};
    if (m.numLock) variants.insert(variants.end(), {static_cast<std::uint32_t>(mods | m.numLock),
                                                    static_cast<std::uint32_t>(mods | m.lock | m.numLock)});
    const std::uint32_t mask = XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE;
    scrollGrabs_ = variants;
    bool refused = false;
    for (std::uint32_t button = firstWheel; button <= lastWheel; ++button) {
        auto r = reply<xcb_input_xi_passive_grab_device_reply_t>(
            c_, xcb_input_xi_passive_grab_device_reply,
            xcb_input_xi_passive_grab_device(c_, XCB_CURRENT_TIME, root_, XCB_NONE, button, XCB_INPUT_DEVICE_ALL_MASTER,
                                             static_cast<std::uint16_t>(variants.size()), 1, XCB_INPUT_GRAB_TYPE_BUTTON,
                                             XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC, 0, &mask,
                                             variants.data()));
        // The reply lists the variants that could not be grabbed (another client holds them).
        if (!r || xcb_input_xi_passive_grab_device_modifiers_length(r.p) > 0) refused = true;
    }
    if (refused) ungrabScroll();
    return !refused;
}

void X11Input::ungrabScroll() {
    if (scrollGrabs_.empty()) return;
    for (std::uint32_t button = firstWheel; button <= lastWheel; ++button)
        xcb_input_xi_passive_ungrab_device(c_, root_, button, XCB_INPUT_DEVICE_ALL_MASTER,
                                           static_cast<std::uint16_t>(scrollGrabs_.size()), XCB_INPUT_GRAB_TYPE_BUTTON,
                                           scrollGrabs_.data());
    scrollGrabs_.clear();
    letGo();
}

// ---------------------------------------------------------------- barriers

bool X11Input::setBarriers(const std::vector<Barrier>& barriers) {
    for (std::uint32_t id : barrierIds_) xcb_xfixes_delete_pointer_barrier(c_, id);
    barrierIds_.clear();
    if (barriers.empty() || !barriers_) {
        letGo();
        return barriers.empty();
    }
    const wendrix::Point o = origin();
    std::vector<xcb_void_cookie_t> cookies;
    for (const Barrier& b : barriers) {
        const std::uint32_t id = xcb_generate_id(c_);
        barrierIds_.push_back(id);
        auto at = [](double v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))); };
        cookies.push_back(xcb_xfixes_create_pointer_barrier_checked(
            c_, id, root_, at(b.from.x + o.x), at(b.from.y + o.y), at(b.to.x + o.x), at(b.to.y + o.y),
            XCB_XFIXES_BARRIER_DIRECTIONS_POSITIVE_Y, 0, nullptr));
    }
    bool made = true;
    for (auto cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(c_, cookie)) {
            made = false;
            std::free(error);
        }
    }
    if (!made) {
        for (std::uint32_t id : barrierIds_) xcb_xfixes_delete_pointer_barrier(c_, id);
        barrierIds_.clear();
    }
    xcb_flush(c_);
    return made;
}

} // namespace platform::x11
