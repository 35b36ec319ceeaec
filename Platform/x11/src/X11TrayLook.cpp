/*
 * Learns how the system tray looks, and where a window sits on the root, over an xcb connection of
 * its own. Opening connects, interns the atoms and finds the tray's owner, waiting for the server
 * each time. Asks and places are then requested without waiting: their sequence numbers are
 * queued, and the replies are polled for and handed to the callbacks in the order asked. The
 * caller has to keep calling takeEvents, which reads the events, follows the tray from one owner
 * to the next and completes both queues. The state has no lock, so calls must not overlap across
 * threads.
 */
#include "platform/x11/X11TrayLook.h"


#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

namespace platform::x11 {

namespace {

// Waits for the server's answer. The 0 has the atom made when it does not exist yet, so
// XCB_ATOM_NONE means that the request failed.
xcb_atom_t intern(xcb_connection_t* c, const std::string& name) {
    auto reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Scales one masked field of a pixel to 0..255. With mask 0xF800 the shift is 11 and the largest
// value 31, so a field of 16 gives 16 * 255 / 31 = 131.6, rounded to 132. An empty mask has to
// leave first: it would shift by 32, which is undefined.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t most = mask >> shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(std::lround(double(value) * 255.0 / double(most)));
}

} // namespace

Rgb pixelColor(std::uint32_t pixel, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask) {
    return Rgb{channel(pixel, redMask), channel(pixel, greenMask), channel(pixel, blueMask)};
}

struct X11TrayLook::Impl {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    xcb_visualtype_t visual{};
    // Whether the root's visual describes its pixels by colour masks; when false, no pixel is
    // asked for.
    bool trueColour = false;
    xcb_atom_t selection = XCB_ATOM_NONE, colors = XCB_ATOM_NONE, manager = XCB_ATOM_NONE;
    // Zero while no tray holds the selection.
    xcb_window_t owner = 0;
    // Only counts up, so a late unsubscribe cannot hit a newer handler.
    std::uint64_t next = 1;
    // Shared so that a subscription can hold it weakly and outlive this object.
    std::shared_ptr<std::map<std::uint64_t, std::function<void()>>> handlers =
        std::make_shared<std::map<std::uint64_t, std::function<void()>>>();
    // The asks sent and not answered yet, oldest first: the sequence numbers of their requests
    // (none: not asked, or answered already) and what has come in.
    struct Asked {
        std::optional<unsigned int> colors, image;
        TrayAppearance appearance;
        std::function<void(const TrayAppearance&)> answered;
    };
    std::deque<Asked> asked;
    // The places asked for and not answered yet, oldest first: the sequence numbers of the
    // window's translation to the root and of its geometry.
    struct Locating {
        unsigned int translate = 0, geometry = 0;
        std::optional<wendrix::Rect> place;
        bool translated = false;
        std::function<void(std::optional<wendrix::Rect>)> answered;
    };
    std::deque<Locating> locating;

    ~Impl() {
        // Also runs when opening gives up halfway, so the early returns there need no cleanup; xcb
        // wants a connection in error disconnected too.
        if (c) xcb_disconnect(c);
    }

    // Finds the selection's owner now and hears of its end and its colours' changes.
    void watchOwner() {
        auto reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
        owner = reply ? reply->owner : 0;
        std::free(reply);
        if (owner) {
            const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, owner, XCB_CW_EVENT_MASK, &mask);
        }
        // The event mask is only buffered until now; unflushed, the server would not start
        // reporting the owner's changes.
        xcb_flush(c);
    }

    // Walks a copy, since a handler may subscribe or unsubscribe while it runs. One removed by an
    // earlier handler is skipped, and one added meanwhile waits for the next change.
    void tell() {
        const auto copy = *handlers;
        for (const auto& [id, handler] : copy)
            if (handlers->contains(id)) handler();
    }

    // The tray's colours in a reply to their property (none: not the twelve cardinals).
    static std::optional<std::array<std::uint16_t, 12>> colorsIn(const xcb_get_property_reply_t* reply) {
        // The length is in bytes: twelve cardinals of 4 make 48. A property that is not set comes
        // back with format 0 and is refused here as well.
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply) != 12 * 4) return std::nullopt;
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        std::array<std::uint16_t, 12> colors{};
        // Caps instead of cutting off the high bits: 70000 becomes 65535, where a bare cast would
        // give 4464.
        for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = static_cast<std::uint16_t>(std::min<std::uint32_t>(values[i], 65535));
        return colors;
    }
    // The colour of the one pixel in a reply to its image.
    std::optional<Rgb> pixelIn(const xcb_get_image_reply_t* image) const {
        if (!image) return std::nullopt;
        const int length = xcb_get_image_data_length(image);
        if (length < 3) return std::nullopt;
        const std::uint8_t* data = xcb_get_image_data(image);
        const bool msb = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
        const int bytes = std::min(length, 4);
        std::uint32_t pixel = 0;
        // Puts the bytes together by the server's order, not this machine's. The bytes 33 22 11 00
        // sent low byte first and 00 11 22 33 sent high byte first both give 0x00112233.
        for (int i = 0; i < bytes; ++i) pixel |= std::uint32_t(data[msb ? bytes - 1 - i : i]) << (8 * i);
        return pixelColor(pixel, visual.red_mask, visual.green_mask, visual.blue_mask);
    }

    // Takes in the answers that have come, without waiting, and answers each ask whose requests
    // are all answered, in order.
    void answerAsked() {
        while (!asked.empty()) {
            Asked& a = asked.front();
            // Takes the answer to `request` once it has come (the reply, or nothing on an error)
            // and marks it taken; false while it has not come.
            const auto take = [this](std::optional<unsigned int>& request, const auto& use) {
                void* reply = nullptr;
                xcb_generic_error_t* error = nullptr;
                // A lost connection counts as answered too, with no reply, so the queue empties
                // instead of waiting for ever.
                if (!xcb_poll_for_reply(c, *request, &reply, &error)) return false;
                use(reply);
                // xcb hands out a reply once. An ask whose image is still on its way comes through
                // here again and must not poll for its colours a second time.
                request.reset();
                std::free(reply);
                std::free(error);
                return true;
            };
            // Returning leaves the ask at the front, so later ones wait behind it even if their
            // replies are in.
            if (a.colors && !take(a.colors, [&](void* r) { a.appearance.colors = colorsIn(static_cast<xcb_get_property_reply_t*>(r)); }))
                return;
            if (a.image && !take(a.image, [&](void* r) { a.appearance.background = pixelIn(static_cast<xcb_get_image_reply_t*>(r)); }))
                return;
            // Taken off the queue before its callback runs, because the callback may call ask,
            // which adds to the queue and enters this loop again; the same ask would then be
            // answered twice.
            Asked done = std::move(a);
            asked.pop_front();
            if (done.answered) done.answered(done.appearance);
        }
    }

    // Takes in the places whose answers have come, without waiting, in order.
    void answerLocating() {
        while (!locating.empty()) {
            Locating& l = locating.front();
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            // Remembers across calls that the first of the two replies was taken, so only the
            // geometry is polled for next time.
            if (!l.translated) {
                if (!xcb_poll_for_reply(c, l.translate, &reply, &error)) return;
                l.translated = true;
                if (const auto* t = static_cast<const xcb_translate_coordinates_reply_t*>(reply); t && t->same_screen)
                    l.place = wendrix::Rect(t->dst_x, t->dst_y, 0, 0);
                std::free(reply);
                std::free(error);
                reply = nullptr;
                error = nullptr;
            }
            if (!xcb_poll_for_reply(c, l.geometry, &reply, &error)) return;
            const auto* g = static_cast<const xcb_get_geometry_reply_t*>(reply);
            // Only the size is used: the geometry's own position is relative to the parent window,
            // which need not be the root. If either reply failed, for instance because the window
            // is gone, there is no place at all.
            if (l.place && g) {
                l.place->width = g->width;
                l.place->height = g->height;
            } else {
                l.place.reset();
            }
            std::free(reply);
            std::free(error);
            // Off the queue first, as the callback may call locate.
            Locating done = std::move(l);
            locating.pop_front();
            if (done.answered) done.answered(done.place);
        }
    }
};

// Gives null on failure, with the reason in whyNot when that is not null.
std::unique_ptr<X11TrayLook> X11TrayLook::open(const std::string& display, std::string* whyNot) {
    auto impl = std::make_unique<Impl>();
    int screenNumber = 0;
    // A null name makes xcb read DISPLAY. The screen number comes out of the name: ":0.1" gives 1.
    impl->c = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
    if (!impl->c || xcb_connection_has_error(impl->c)) {
        if (whyNot) *whyNot = "cannot open the display " + (display.empty() ? std::string("$DISPLAY") : display);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(impl->c));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) {
        if (whyNot) *whyNot = "the display has no screen " + std::to_string(screenNumber);
        return nullptr;
    }
    const xcb_screen_t* screen = it.data;
    impl->root = screen->root;
    // The root's visual is listed under one of the screen's depths; its masks are what pixelIn
    // needs to split a pixel.
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual) {
                impl->visual = *v.data;
                impl->trueColour = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR || v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR;
            }
    // Each screen has its own tray selection, such as _NET_SYSTEM_TRAY_S0 for screen 0.
    impl->selection = intern(impl->c, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
    impl->colors = intern(impl->c, "_NET_SYSTEM_TRAY_COLORS");
    impl->manager = intern(impl->c, "MANAGER");
    // A new tray announces itself to the root window's structure listeners.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(impl->c, impl->root, XCB_CW_EVENT_MASK, &mask);
    // Comes after the root's mask is set: a tray that takes the selection just after this look is
    // then still heard of through its MANAGER message.
    impl->watchOwner();
    return std::unique_ptr<X11TrayLook>(new X11TrayLook(std::move(impl)));
}

X11TrayLook::X11TrayLook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11TrayLook::~X11TrayLook() = default;

std::uint32_t X11TrayLook::owner() const { return impl_->owner; }

int X11TrayLook::fileDescriptor() const { return xcb_get_file_descriptor(impl_->c); }

// Sends at most two requests: the colours if there is a tray, and the one pixel at the icon's
// rounded top left corner if the icon has an area. What is not asked for, or fails, stays unset in
// the appearance. The callback may run before this returns.
void X11TrayLook::ask(std::optional<wendrix::Rect> icon, std::function<void(const TrayAppearance&)> answered) {
    xcb_connection_t* c = impl_->c;
    Impl::Asked a;
    a.answered = std::move(answered);
    if (impl_->owner) a.colors = xcb_get_property(c, 0, impl_->owner, impl_->colors, XCB_ATOM_CARDINAL, 0, 12).sequence;
    if (icon && impl_->trueColour && icon->width > 0 && icon->height > 0) {
        const auto x = static_cast<std::int16_t>(std::lround(icon->x));
        const auto y = static_cast<std::int16_t>(std::lround(icon->y));
        a.image = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, impl_->root, x, y, 1, 1, ~0u).sequence;
    }
    xcb_flush(c);
    impl_->asked.push_back(std::move(a));
    // Nothing asked of the server: answered at once, after those before it that have their answers.
    impl_->answerAsked();
}

// Sends both requests before flushing, so they share one trip to the server. The callback runs
// from a later takeEvents, not from here.
void X11TrayLook::locate(std::uint32_t window, std::function<void(std::optional<wendrix::Rect>)> answered) {
    xcb_connection_t* c = impl_->c;
    Impl::Locating l;
    l.answered = std::move(answered);
    l.translate = xcb_translate_coordinates(c, window, impl_->root, 0, 0).sequence;
    l.geometry = xcb_get_geometry(c, window).sequence;
    xcb_flush(c);
    impl_->locating.push_back(std::move(l));
}

Subscription X11TrayLook::onChanged(std::function<void()> handler) {
    const auto id = impl_->next++;
    impl_->handlers->emplace(id, std::move(handler));
    std::weak_ptr<std::map<std::uint64_t, std::function<void()>>> weak = impl_->handlers;
    return Subscription([weak, id] {
        if (auto h = weak.lock()) h->erase(id);
    });
}

// With queuedOnly it takes just the events xcb has already read in, for example while waiting for
// another reply; those no longer make the file descriptor readable, so waiting on it alone could
// miss them.
void X11TrayLook::takeEvents(bool queuedOnly) {
    bool changed = false;
    while (xcb_generic_event_t* e = queuedOnly ? xcb_poll_for_queued_event(impl_->c) : xcb_poll_for_event(impl_->c)) {
        // The top bit marks events sent by another client, as the MANAGER message is. Errors of
        // unchecked requests arrive here with type 0, match nothing and are freed.
        const std::uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
            // The second value names the selection taken, which tells this screen's tray from
            // other managers.
            if (m->type == impl_->manager && m->format == 32 && m->data.data32[1] == impl_->selection) {
                impl_->watchOwner();
                changed = true;
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window == impl_->owner && impl_->owner) {
                impl_->watchOwner();
                changed = true;
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->window == impl_->owner && p->atom == impl_->colors) changed = true;
        }
        std::free(e);
    }
    // Polled after the loop, since reading events from the connection brings in replies as well.
    impl_->answerAsked();
    impl_->answerLocating();
    // Told once however many events changed something, and after the owner is up to date.
    if (changed) impl_->tell();
}

} // namespace platform::x11
