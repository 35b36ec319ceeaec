#pragma once

#include "platform/WindowWatch.h"
#include "platform/AXValue.h"
#include "platform/Element.h"
#include "platform/Subscription.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Reading and moving other applications' windows. Every request is a round trip to the server;
// one that waits on the window manager is bounded by the desktop itself. Failures are never raised:
// a failed read gives nothing, a failed settable test gives false and a failed write is only
// seen by reading back. Safe to call from any thread.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // Whether this process may read and move other applications' windows. Never prompts.
    virtual bool windowManagerPresent() = 0;
    // Called on the main thread whenever the answer of `windowManagerPresent` may have changed.
    virtual Subscription onWindowManagerChanged(std::function<void()> handler) = 0;
    // The window manager that answers on this desktop, by its own name (empty when it gives
    // none); nothing when none answers. It may answer without being one that moves windows when
    // asked (then `windowManagerPresent` is false). Changes come with `onWindowManagerChanged`.
    virtual std::optional<std::string> windowManagerName() { return std::nullopt; }
    // Whether windows here carry a zoom button of their own in their title bars (`Attribute::
    // zoomButton`). Where a window manager draws the frames around them they carry none.
    virtual bool windowsHaveZoomButtons() { return false; }

    // The element of the application with this process id (made even when no such process runs:
    // requests to it then fail).
    virtual Element applicationElement(Pid pid) = 0;

    // One attribute's value; nothing on any error or when the element has no value there.
    virtual std::optional<AXValue> copyAttribute(Element element, Attribute attribute) = 0;
    // Whether the attribute can be written; false on any error.
    virtual bool isSettable(Element element, Attribute attribute) = 0;
    // Writes one attribute; the outcome is not reported.
    virtual void setAttribute(Element element, Attribute attribute, const AXValue& value) = 0;
    virtual void performAction(Element element, Action action) = 0;

    // The deepest element at a point of the global top-left space; nothing on error.
    virtual std::optional<Element> elementAtPosition(wendrix::Point point) = 0;
    // The process an element belongs to; nothing on error.
    virtual std::optional<Pid> processOf(Element element) = 0;

    // An observer of one process, calling `callback` on the main thread; nothing when it cannot
    // be made. Main thread.
    virtual std::unique_ptr<WindowWatch> watchWindows(Pid pid, WindowWatch::Callback callback) = 0;
    // Where a window system can tell ahead: the frame size a window will keep when asked for
    // `size` (its own size limits applied). Nothing where it cannot; callers then write and read back.
    virtual std::optional<wendrix::Size> keptSize(Element, wendrix::Size) { return std::nullopt; }
    // Writes a window's position and size as one change where the window system can; false
    // where it cannot, and nothing is written then (callers write the two attributes apart).
    virtual bool setFrame(Element, const wendrix::Rect&) { return false; }
};

} // namespace platform
