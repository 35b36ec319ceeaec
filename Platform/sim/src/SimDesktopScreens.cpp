// The simulated screens and pointer, system services and this program's own windows.
#include "SimDesktopParts.h"

#include <algorithm>

namespace platform {

// ---------------------------------------------------------------- ScreenSource

std::vector<Screen> SimDesktop::screens() {
    std::lock_guard lock(mutex_);
    return screens_;
}

std::optional<wendrix::Point> SimDesktop::pointer() {
    std::lock_guard lock(mutex_);
    return pointer_;
}

void SimDesktop::warpPointer(wendrix::Point point) {
    std::lock_guard lock(mutex_);
    // warps_ keeps each warp in order, while pointer_ keeps only the latest place.
    warps_.push_back(point);
    pointer_ = point;
}

void SimDesktop::setRootOrigin(wendrix::Point origin) {
    std::lock_guard lock(mutex_);
    rootOrigin_ = origin;
}

wendrix::Point SimDesktop::rootOrigin() {
    std::lock_guard lock(mutex_);
    return rootOrigin_;
}

Subscription SimDesktop::onScreensChanged(std::function<void()> handler) {
    return subscribe(screenHandlers_, std::move(handler));
}

Subscription SimDesktop::onSpaceChanged(std::function<void()> handler) {
    return subscribe(spaceHandlers_, std::move(handler));
}

// ---------------------------------------------------------------- SystemServices

void SimDesktop::beep() {
    std::lock_guard lock(mutex_);
    ++beeps;
}

bool SimDesktop::reduceMotion() {
    std::lock_guard lock(mutex_);
    return reduceMotionOn;
}

void SimDesktop::haptic() {
    std::lock_guard lock(mutex_);
    ++haptics;
}

bool SimDesktop::screenReader() {
    std::lock_guard lock(mutex_);
    return screenReaderOn;
}

// ---------------------------------------------------------------- OwnWindows

std::vector<OwnWindow> SimDesktop::ownWindows() {
    std::lock_guard lock(mutex_);
    std::vector<OwnWindow> out;
    // ownWindow() drops the vanished windows. at() throws if the desktop has no application under
    // kOwnPid, so that one must exist before this is called.
    for (WindowRef e : apps_.at(kOwnPid).windows)
        if (auto w = ownWindow(e.id)) out.push_back(*w);
    return out;
}

std::optional<OwnWindow> SimDesktop::ownWindow(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const WindowRef e{id};
    // The top 8 bits of an id are its kind and the low 56 its serial: (kWindowKind << 56) | 5
    // gives serial 5. The kind is checked first, since the lookup below uses the serial alone and
    // would find window 5 for an id of another kind.
    if (kindOf(e) != kWindowKind) return std::nullopt;
    auto it = windows_.find(serialOf(e));
    // The id of another program's window gets the same nullopt as an unknown one.
    if (it == windows_.end() || it->second.pid != kOwnPid || it->second.vanished) return std::nullopt;
    const SimWindow& w = it->second;
    OwnWindow own{id, w.number, w.frame, w.ignoresMouse, w.visible, w.normal};
    // A window whose size cannot be set keeps the one it has.
    if (!w.sizeSettable) own.minSize = own.maxSize = w.frame.size();
    else if (w.minSize) own.minSize = *w.minSize;
    return own;
}

std::optional<OwnWindow> SimDesktop::keyOwnWindow() {
    std::lock_guard lock(mutex_);
    if (!keyWindow) return std::nullopt;
    // keyWindow may name a window of another program or one that has vanished; ownWindow() turns
    // both into nullopt.
    return ownWindow(keyWindow->id);
}

bool SimDesktop::setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) {
    std::lock_guard lock(mutex_);
    // Proves that the window exists and is this program's, so at() below cannot throw; it also
    // brings the size limits. The frame changes at once, without being recorded or held back as
    // move() and resize() can be.
    const auto own = ownWindow(id);
    if (!own) return false;
    // The window keeps within its size limits; its origin goes where it was asked.
    windows_.at(serialOf(WindowRef{id})).frame = wendrix::Rect(frame.origin(), own->keptSize(frame.size()));
    return true;
}

} // namespace platform
