#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

std::uint64_t kindOf(Element e) { return e.id >> 56; }
std::uint64_t serialOf(Element e) { return e.id & ((std::uint64_t{1} << 56) - 1); }

} // namespace

SimDesktop::SimDesktop(SimClock* clock) : clock_(clock) {
    SimApp own;
    own.info = RunningApp{kOwnPid, std::string("org.fenro.Fenro"), std::string("Fenro"), true, false};
    apps_.emplace(kOwnPid, std::move(own));
    appOrder_.push_back(kOwnPid);
}

// ---------------------------------------------------------------- building the scene

Pid SimDesktop::addApp(std::string bundleId, std::string name) {
    std::lock_guard lock(mutex_);
    const Pid pid = nextPid_++;
    SimApp a;
    a.info.pid = pid;
    if (!bundleId.empty()) a.info.bundleId = std::move(bundleId);
    if (!name.empty()) a.info.name = std::move(name);
    apps_.emplace(pid, std::move(a));
    appOrder_.push_back(pid);
    return pid;
}

SimApp& SimDesktop::app(Pid pid) {
    std::lock_guard lock(mutex_);
    auto it = apps_.find(pid);
    if (it == apps_.end()) throw std::out_of_range("no simulated application with that pid");
    return it->second;
}

Element SimDesktop::addWindow(Pid pid, const wendrix::Rect& frame) {
    std::lock_guard lock(mutex_);
    SimApp& a = app(pid);
    const std::uint64_t serial = nextWindow_++;
    SimWindow w;
    w.pid = pid;
    w.number = nextNumber_++;
    w.frame = frame;
    windows_.emplace(serial, std::move(w));
    const Element e = windowElement(serial);
    a.windows.push_back(e);
    a.focused = e;
    a.main = e;
    stacking_.insert(stacking_.begin(), e);
    return e;
}

Element SimDesktop::addOwnWindow(const wendrix::Rect& frame, bool ignoresMouse) {
    std::lock_guard lock(mutex_);
    const Element e = addWindow(kOwnPid, frame);
    window(e).ignoresMouse = ignoresMouse;
    window(e).subrole = std::nullopt;
    return e;
}

SimWindow& SimDesktop::window(Element element) {
    std::lock_guard lock(mutex_);
    auto it = kindOf(element) == kWindowKind ? windows_.find(serialOf(element)) : windows_.end();
    if (it == windows_.end()) throw std::out_of_range("no simulated window with that element");
    return it->second;
}

void SimDesktop::bringToFront(Element element) {
    std::lock_guard lock(mutex_);
    auto it = std::find(stacking_.begin(), stacking_.end(), element);
    if (it == stacking_.end()) return;
    stacking_.erase(it);
    stacking_.insert(stacking_.begin(), element);
}

std::vector<Element> SimDesktop::stacking() const {
    std::lock_guard lock(mutex_);
    return stacking_;
}

void SimDesktop::quit(Pid pid) {
    std::lock_guard lock(mutex_);
    auto it = apps_.find(pid);
    if (it == apps_.end()) return;
    const RunningApp info = it->second.info;
    for (Element e : it->second.windows) window(e).vanished = true;
    apps_.erase(it);
    std::erase(appOrder_, pid);
    if (front_ == pid) front_.reset();
    for (auto& [id, h] : terminated_.byId) h(info);
}

void SimDesktop::launch(Pid pid) {
    std::lock_guard lock(mutex_);
    if (auto* a = liveApp(pid))
        for (auto& [id, h] : launched_.byId) h(a->info);
}

void SimDesktop::setTrusted(bool trusted) {
    std::lock_guard lock(mutex_);
    if (trusted_ == trusted) return;
    trusted_ = trusted;
    for (auto& [id, h] : trustHandlers_.byId) h();
}

void SimDesktop::setScreens(std::vector<Screen> screens) {
    std::lock_guard lock(mutex_);
    screens_ = std::move(screens);
    for (auto& [id, h] : screenHandlers_.byId) h();
}

void SimDesktop::setPointer(std::optional<wendrix::Point> pointer) {
    std::lock_guard lock(mutex_);
    pointer_ = pointer;
}

void SimDesktop::setPreference(std::string domain, std::string key, PreferenceValue value) {
    std::lock_guard lock(mutex_);
    preferences_.insert_or_assign({std::move(domain), std::move(key)}, std::move(value));
}

void SimDesktop::removePreference(const std::string& domain, const std::string& key) {
    std::lock_guard lock(mutex_);
    preferences_.erase({domain, key});
}

// ---------------------------------------------------------------- records

std::vector<SimRequest> SimDesktop::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<SimRequest> SimDesktop::writes() const {
    std::lock_guard lock(mutex_);
    std::vector<SimRequest> out;
    for (const auto& r : requests_)
        if (r.kind == SimRequest::Kind::write || r.kind == SimRequest::Kind::action) out.push_back(r);
    return out;
}

void SimDesktop::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::vector<std::string> SimDesktop::synchronized() const {
    std::lock_guard lock(mutex_);
    return synchronized_;
}

std::vector<Pid> SimDesktop::activations() const {
    std::lock_guard lock(mutex_);
    return activations_;
}

std::vector<wendrix::Point> SimDesktop::warps() const {
    std::lock_guard lock(mutex_);
    return warps_;
}

std::optional<double> SimDesktop::timeout(Element element) const {
    std::lock_guard lock(mutex_);
    auto it = timeouts_.find(element);
    if (it == timeouts_.end()) return std::nullopt;
    return it->second;
}

void SimDesktop::record(SimRequest::Kind kind, Element element, std::optional<Attribute> attribute,
                        std::optional<AXValue> value, std::optional<double> seconds) {
    SimRequest r;
    r.kind = kind;
    r.element = element;
    r.attribute = attribute;
    r.value = std::move(value);
    r.seconds = seconds ? *seconds : (clock_ ? clock_->monotonic().count() : 0.0);
    requests_.push_back(std::move(r));
}

void SimDesktop::spend(const SimWindow& w) {
    if (clock_ && w.writeDelay > 0) clock_->advance(Clock::Seconds(w.writeDelay));
}

SimWindow* SimDesktop::liveWindow(Element element) {
    std::uint64_t serial = 0;
    if (kindOf(element) == kWindowKind || kindOf(element) == kZoomKind) serial = serialOf(element);
    auto it = windows_.find(serial);
    if (it == windows_.end() || it->second.vanished || !apps_.contains(it->second.pid)) return nullptr;
    return &it->second;
}

SimApp* SimDesktop::liveApp(Pid pid) {
    auto it = apps_.find(pid);
    return it == apps_.end() ? nullptr : &it->second;
}

// Shown by the window server: on the current Space, not minimized, its application not hidden.
bool SimDesktop::listed(const SimWindow& w) {
    if (w.vanished || !w.onScreen || w.minimized || !w.visible) return false;
    const SimApp* a = liveApp(w.pid);
    return a && !a->info.hidden;
}

// ---------------------------------------------------------------- Accessibility

bool SimDesktop::isTrusted() {
    std::lock_guard lock(mutex_);
    return trusted_;
}

Subscription SimDesktop::onTrustChanged(std::function<void()> handler) {
    return subscribe(trustHandlers_, std::move(handler));
}

Element SimDesktop::applicationElement(Pid pid) {
    return Element{(kAppKind << 56) | static_cast<std::uint32_t>(pid)};
}

Element SimDesktop::systemWideElement() { return Element{kSystemKind << 56}; }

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
    if (auto it = w.overrides.find(attribute); it != w.overrides.end()) return it->second;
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
    case Attribute::enhancedUserInterface:
        if (a.enhancedUserInterface) return *a.enhancedUserInterface;
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<AXValue> SimDesktop::copyAttribute(Element element, Attribute attribute) {
    std::lock_guard lock(mutex_);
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
    if (kindOf(element) == kAppKind) {
        SimApp* a = liveApp(static_cast<Pid>(serialOf(element)));
        return a && attribute == Attribute::enhancedUserInterface && a->enhancedUserInterface.has_value();
    }
    if (kindOf(element) != kWindowKind) return false;
    SimWindow* w = liveWindow(element);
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

void SimDesktop::writeWindow(Element element, SimWindow& w, Attribute attribute, const AXValue& value) {
    SimApp* a = liveApp(w.pid);
    switch (attribute) {
    case Attribute::position:
        if (auto* p = std::get_if<wendrix::Point>(&value); p && w.positionSettable) w.frame = w.frame.withOrigin(*p);
        break;
    case Attribute::size:
        if (auto* s = std::get_if<wendrix::Size>(&value); s && w.sizeSettable && !w.refusesSize) {
            wendrix::Size size = *s;
            if (w.minSize) {
                size.width = std::max(size.width, w.minSize->width);
                size.height = std::max(size.height, w.minSize->height);
            }
            w.frame = wendrix::Rect(w.frame.origin() + w.shiftOnResize, size);
        }
        break;
    case Attribute::main:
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
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::write, element, attribute, value);
    if (kindOf(element) == kAppKind) {
        SimApp* a = liveApp(static_cast<Pid>(serialOf(element)));
        auto* b = std::get_if<bool>(&value);
        if (a && b && attribute == Attribute::enhancedUserInterface && a->enhancedUserInterface) a->enhancedUserInterface = *b;
        return;
    }
    if (kindOf(element) != kWindowKind) return;
    SimWindow* w = liveWindow(element);
    if (!w) return;
    spend(*w);
    writeWindow(element, *w, attribute, value);
    if (w->vanishAfterWrites && --*w->vanishAfterWrites <= 0) w->vanished = true;
}

void SimDesktop::performAction(Element element, Action action) {
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::action, element, std::nullopt);
    SimWindow* w = kindOf(element) == kWindowKind ? liveWindow(element) : nullptr;
    if (!w || action != Action::raise) return;
    spend(*w);
    bringToFront(element);
    if (SimApp* a = liveApp(w->pid)) a->focused = element;
}

std::optional<Element> SimDesktop::elementAtPosition(wendrix::Point point) {
    std::lock_guard lock(mutex_);
    if (elementAtFails) return std::nullopt;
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
    if (SimWindow* w = liveWindow(element)) return w->pid;
    return std::nullopt;
}

void SimDesktop::setMessagingTimeout(Element element, double seconds) {
    std::lock_guard lock(mutex_);
    record(SimRequest::Kind::timeout, element, std::nullopt, std::nullopt, seconds);
    timeouts_[element] = seconds;
}

// ---------------------------------------------------------------- WindowServer

std::optional<std::vector<WindowInfo>> SimDesktop::onScreenWindows() {
    std::lock_guard lock(mutex_);
    if (windowListFails) return std::nullopt;
    std::vector<WindowInfo> out;
    for (Element e : stacking_) {
        const SimWindow& w = windows_.at(serialOf(e));
        if (!listed(w)) continue;
        out.push_back(WindowInfo{w.layer, w.pid, w.frame, w.number, w.alpha});
    }
    return out;
}

// ---------------------------------------------------------------- Applications

std::vector<RunningApp> SimDesktop::running() {
    std::lock_guard lock(mutex_);
    std::vector<RunningApp> out;
    for (Pid pid : appOrder_) out.push_back(apps_.at(pid).info);
    return out;
}

std::optional<RunningApp> SimDesktop::frontmost() {
    std::lock_guard lock(mutex_);
    if (!front_) return std::nullopt;
    return runningApplication(*front_);
}

std::optional<RunningApp> SimDesktop::runningApplication(Pid pid) {
    std::lock_guard lock(mutex_);
    if (SimApp* a = liveApp(pid)) return a->info;
    return std::nullopt;
}

bool SimDesktop::activate(Pid pid) {
    std::lock_guard lock(mutex_);
    SimApp* a = liveApp(pid);
    if (!a) return false;
    activations_.push_back(pid);
    a->info.hidden = false;
    front_ = pid;
    const RunningApp info = a->info;
    for (auto& [id, h] : activated_.byId) h(info);
    return true;
}

bool SimDesktop::hide(Pid pid) {
    std::lock_guard lock(mutex_);
    SimApp* a = liveApp(pid);
    if (!a) return false;
    a->info.hidden = true;
    return true;
}

Subscription SimDesktop::onActivated(Handler handler) { return subscribe(activated_, std::move(handler)); }
Subscription SimDesktop::onLaunched(Handler handler) { return subscribe(launched_, std::move(handler)); }
Subscription SimDesktop::onTerminated(Handler handler) { return subscribe(terminated_, std::move(handler)); }

template <class F>
Subscription SimDesktop::subscribe(Handlers<F>& list, F handler) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextHandler_++;
    list.byId.emplace(id, std::move(handler));
    return Subscription([this, &list, id] {
        std::lock_guard inner(mutex_);
        list.byId.erase(id);
    });
}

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
    warps_.push_back(point);
    pointer_ = point;
}

Subscription SimDesktop::onScreensChanged(std::function<void()> handler) {
    return subscribe(screenHandlers_, std::move(handler));
}

// ---------------------------------------------------------------- Preferences

std::optional<PreferenceValue> SimDesktop::value(std::string_view domain, std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = preferences_.find(std::pair{std::string(domain), std::string(key)});
    if (it == preferences_.end()) return std::nullopt;
    return it->second;
}

void SimDesktop::synchronize(std::string_view domain) {
    std::lock_guard lock(mutex_);
    synchronized_.emplace_back(domain);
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

int SimDesktop::osMajorVersion() {
    std::lock_guard lock(mutex_);
    return majorVersion;
}

// ---------------------------------------------------------------- OwnWindows

std::vector<OwnWindow> SimDesktop::ownWindows() {
    std::lock_guard lock(mutex_);
    std::vector<OwnWindow> out;
    for (Element e : apps_.at(kOwnPid).windows)
        if (auto w = ownWindow(e.id)) out.push_back(*w);
    return out;
}

std::optional<OwnWindow> SimDesktop::ownWindow(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const Element e{id};
    if (kindOf(e) != kWindowKind) return std::nullopt;
    auto it = windows_.find(serialOf(e));
    if (it == windows_.end() || it->second.pid != kOwnPid || it->second.vanished) return std::nullopt;
    const SimWindow& w = it->second;
    return OwnWindow{id, w.number, w.frame, w.ignoresMouse, w.visible};
}

std::optional<OwnWindow> SimDesktop::keyOwnWindow() {
    std::lock_guard lock(mutex_);
    if (!keyWindow) return std::nullopt;
    return ownWindow(keyWindow->id);
}

bool SimDesktop::setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) {
    std::lock_guard lock(mutex_);
    if (!ownWindow(id)) return false;
    windows_.at(serialOf(Element{id})).frame = frame;
    return true;
}

} // namespace platform
