// The simulated desktop as the window layer reaches windows: elements, attributes and actions.
#include "SimDesktopParts.h"

#include <algorithm>

namespace platform {

// ---------------------------------------------------------------- Accessibility

bool SimDesktop::windowManagerPresent() {
    std::lock_guard lock(mutex_);
    return windowManagerPresent_;
}

// The handler gets no details: it runs on a change of presence or name, and on
// retellWindowManager, so it has to ask for the current state.
Subscription SimDesktop::onWindowManagerChanged(std::function<void()> handler) {
    return subscribe(windowManagerHandlers_, std::move(handler));
}

Element SimDesktop::applicationElement(Pid pid) {
    // The kind sits in the top 8 bits. Passing through 32 unsigned bits keeps a negative pid from
    // sign-extending over it. Whether the pid is running is checked when the element is used.
    return Element{(kAppKind << 56) | static_cast<std::uint32_t>(pid)};
}

std::optional<AXValue> SimDesktop::readWindow(Element element, SimWindow& w, Attribute attribute) {
    const bool zoom = kindOf(element) == kZoomKind;
    if (zoom) {
        if (!w.zoomButton) return std::nullopt;
        switch (attribute) {
        case Attribute::position: return w.zoomButton->origin();
        case Attribute::size: return w.zoomButton->size();
        case Attribute::role: return std::string("AXButton");
        case Attribute::subrole: return std::string("AXZoomButton");
        case Attribute::window: return windowElement(serialOf(element));
        default: return std::nullopt;
        }
    }
    // An override beats the window's own state and, being checked first, leaves queued size reads
    // unused.
    if (auto it = w.overrides.find(attribute); it != w.overrides.end()) return it->second;
    // Queued sizes are handed out one per read, whatever the frame says: with 100x50 and 120x60
    // queued, the third read is the first to give the frame's size.
    if (attribute == Attribute::size && !w.sizeReads.empty()) {
        const wendrix::Size s = w.sizeReads.front();
        w.sizeReads.pop_front();
        return s;
    }
    const SimApp* a = liveApp(w.pid);
    switch (attribute) {
    case Attribute::position: return w.frame.origin();
    case Attribute::size: return w.frame.size();
    case Attribute::role: return w.role;
    case Attribute::subrole:
        if (w.subrole) return *w.subrole;
        return std::nullopt;
    case Attribute::minimized: return w.minimized;
    case Attribute::fullScreen: return w.fullScreen;
    case Attribute::main: return a && a->main == element;
    case Attribute::zoomButton:
        if (w.zoomButton) return Element{(kZoomKind << 56) | serialOf(element)};
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<AXValue> SimDesktop::readApp(SimApp& a, Attribute attribute) {
    // Closing a window leaves its reference in the application's `windows`, `focused` and `main`,
    // so they are filtered on reading: once the focused window closes, none is reported until
    // another is set.
    auto live = [this](const std::optional<Element>& e) -> std::optional<AXValue> {
        if (e && liveWindow(*e)) return *e;
        return std::nullopt;
    };
    switch (attribute) {
    case Attribute::focusedWindow: return live(a.focused);
    case Attribute::mainWindow: return live(a.main);
    case Attribute::windows: {
        std::vector<Element> out;
        for (Element e : a.windows)
            if (liveWindow(e)) out.push_back(e);
        return out;
    }
    case Attribute::role: return std::string("AXApplication");
    default: return std::nullopt;
    }
}

std::optional<AXValue> SimDesktop::copyAttribute(Element element, Attribute attribute) {
    std::lock_guard lock(mutex_);
    // Recorded ahead of the lookup, so reads that find nothing are listed too. Reads neither wait
    // at the gate nor cost time.
    record(SimRequest::Kind::read, element, attribute);
    if (kindOf(element) == kAppKind) {
        SimApp* a = liveApp(static_cast<Pid>(serialOf(element)));
        return a ? readApp(*a, attribute) : std::nullopt;
    }
    SimWindow* w = liveWindow(element);
    return w ? readWindow(element, *w, attribute) : std::nullopt;
}

bool SimDesktop::isSettable(Element element, Attribute attribute) {
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::settable, element, attribute);
    if (kindOf(element) != kWindowKind) return false; // no application attribute is writable
    SimWindow* w = liveWindow(element);
    // An attribute in `settableErrors` answers false whatever its flag says, while writeWindow
    // goes by the flags alone.
    if (!w || w->settableErrors.contains(attribute)) return false;
    switch (attribute) {
    case Attribute::position: return w->positionSettable;
    case Attribute::size: return w->sizeSettable;
    case Attribute::main:
    case Attribute::minimized:
    case Attribute::fullScreen: return true;
    default: return false;
    }
}

// A value of the wrong type for its attribute is ignored. Accepted writes change state without
// telling observers; moveWindow and minimizeWindow are the calls that send such notices.
void SimDesktop::writeWindow(Element element, SimWindow& w, Attribute attribute, const AXValue& value) {
    SimApp* a = liveApp(w.pid);
    switch (attribute) {
    case Attribute::position:
        if (auto* p = std::get_if<wendrix::Point>(&value); p && w.positionSettable) w.frame = w.frame.withOrigin(*p);
        break;
    case Attribute::size:
        // `refusesSize` is not consulted by isSettable, so such a window can claim to be resizable
        // and still ignore the write.
        if (auto* s = std::get_if<wendrix::Size>(&value); s && w.sizeSettable && !w.refusesSize) {
            wendrix::Size size = *s;
            // Each dimension is raised on its own: asking for 200x100 with a minimum of 300x80
            // gives 300x100.
            if (w.minSize) {
                size.width = std::max(size.width, w.minSize->width);
                size.height = std::max(size.height, w.minSize->height);
            }
            // The shift is added on each accepted size write, even one that keeps the size, so
            // repeated writes keep moving the origin.
            w.frame = wendrix::Rect(w.frame.origin() + w.shiftOnResize, size);
        }
        break;
    case Attribute::main:
        // Writing false does nothing; the present main window stays until another is made main.
        if (auto* b = std::get_if<bool>(&value); b && *b && a) {
            a->main = element;
            a->focused = element;
        }
        break;
    case Attribute::minimized:
        if (auto* b = std::get_if<bool>(&value)) w.minimized = *b;
        break;
    case Attribute::fullScreen:
        if (auto* b = std::get_if<bool>(&value)) w.fullScreen = *b;
        break;
    default: break;
    }
}

void SimDesktop::setAttribute(Element element, Attribute attribute, const AXValue& value) {
    // Waits before `mutex_` is taken, so other threads can use the desktop meanwhile. The recorded
    // time is therefore when the gate let the write through.
    passGate(element);
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::write, element, attribute, value);
    if (kindOf(element) != kWindowKind) return; // no application attribute is writable
    SimWindow* w = liveWindow(element);
    if (!w) return;
    spend(*w);
    writeWindow(element, *w, attribute, value);
    // Counts writes that reach a live window, refused ones included, after applying them: with 2,
    // both writes land and then the window is gone.
    if (w->vanishAfterWrites && --*w->vanishAfterWrites <= 0) w->vanished = true;
}

void SimDesktop::performAction(Element element, Action action) {
    passGate(element);
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::action, element, std::nullopt);
    SimWindow* w = kindOf(element) == kWindowKind ? liveWindow(element) : nullptr;
    if (!w || action != Action::raise || w->refusesRaise) return;
    spend(*w);
    bringToFront(element);
    // Raising moves the focus but, unlike writing `main`, leaves the main window alone.
    if (SimApp* a = liveApp(w->pid)) a->focused = element;
}

std::optional<Element> SimDesktop::elementAtPosition(wendrix::Point point) {
    std::lock_guard lock(mutex_);
    if (elementAtFails) return std::nullopt;
    // Goes front to back, so the first match is the topmost. References left behind by `quit`
    // still have entries for `at` to find, and `listed` skips them.
    for (Element e : stacking_) {
        SimWindow& w = windows_.at(serialOf(e));
        if (!listed(w) || w.ignoresMouse || !w.frame.contains(point)) continue;
        if (w.zoomButton && w.zoomButton->contains(point)) return Element{(kZoomKind << 56) | serialOf(e)};
        return e;
    }
    return std::nullopt;
}

std::optional<Pid> SimDesktop::processOf(Element element) {
    std::lock_guard lock(mutex_);
    if (kindOf(element) == kAppKind) {
        const Pid pid = static_cast<Pid>(serialOf(element));
        if (liveApp(pid)) return pid;
        return std::nullopt;
    }
    // A closed window has no process, even while its application runs.
    if (SimWindow* w = liveWindow(element)) return w->pid;
    return std::nullopt;
}

} // namespace platform
