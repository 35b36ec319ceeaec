/*
 * Carries shelf events through to the screen: send() has the reducer turn the state and an event
 * into a new state and effects, performs the effects through the port, and then starts glides,
 * writes frames, saves the session and reports the change. Per window key, applied_ holds the
 * frame last taken as the window's own, parked_ the windows put aside, and homes_ the frames to
 * give back when a window leaves. Callbacks and delayed work reach the engine through a weak
 * handle to self_, which the destructor drops first.
 */
#include "fenro/controller/shelf/ShelfEngine.h"

#include "fenro/layouts/Layout.h"
#include "fenro/shelf/ShelfReducer.h"
#include "fenro/shelf/ShelfSpring.h"

#include <algorithm>
#include <cmath>

namespace fenro {

double ShelfEngine::Glide::position(double t) const { return ShelfSpring::position(t - start, from, to, velocity); }

double ShelfEngine::Glide::velocityAt(double t) const { return ShelfSpring::velocity(t - start, from, to, velocity); }

ShelfEngine::ShelfEngine(std::shared_ptr<ShelfPort> port, std::function<FenroSettings()> settings,
                         std::function<DisplaySnapshot()> screens, std::optional<std::filesystem::path> sessionFile,
                         Services services, std::unique_ptr<ShelfWatchdog> watchdog)
    : port_(std::move(port)), settings_(std::move(settings)), screens_(std::move(screens)),
      sessionFile_(std::move(sessionFile)), services_(services), watchdog_(std::move(watchdog)),
      self_(std::make_shared<ShelfEngine*>(this)) {
    if (sessionFile_) writer_ = std::make_shared<ShelfSessionWriter>(*sessionFile_, services_.queue);
    if (!watchdog_) {
        ShelfWatchdog::Options options;
        if (sessionFile_) options.marker = sessionFile_->parent_path() / "shelf-relaunch";
        watchdog_ = std::make_unique<ShelfWatchdog>(services_.queue, std::move(options));
    }
    reduceMotion = [&system = services_.system] { return system.reduceMotion(); };
    // self_ owns a pointer to the engine, not the engine itself. A callback that locks the weak
    // handle after the destructor has reset it gets null and does nothing, instead of calling into
    // a dead object.
    std::weak_ptr<ShelfEngine*> weak = self_;
    port_->onEvent = [weak](const ShelfPortEvent& event) {
        if (const auto self = weak.lock()) (*self)->portEvent(event);
    };
    port_->onLanded = [weak](int key, wendrix::Rect frame) {
        if (const auto self = weak.lock()) (*self)->landed(key, frame);
    };
    port_->observe(true);
    // The watchdog's callback goes straight to the port and uses no engine state. Holding the port
    // weakly keeps the watchdog from prolonging its life.
    std::weak_ptr<ShelfPort> weakPort = port_;
    watchdog_->onStuck = [weakPort] {
        if (const auto p = weakPort.lock()) p->putHomesBack();
    };
    watchdog_->start();
}

ShelfEngine::~ShelfEngine() {
    // The handle goes first, so a callback that arrives during the remaining steps already finds
    // it expired. The port is shared and may outlive the engine, hence its two callbacks are
    // cleared at the end.
    self_.reset();
    link_.reset();
    watchdog_->stop();
    port_->onEvent = nullptr;
    port_->onLanded = nullptr;
}

// ---------------------------------------------------------------- the event loop

void ShelfEngine::send(const ShelfEvent& event, bool animated, double velocity) {
    // Remembered for the Map effect, whose handler in perform takes the display from here.
    if (const auto* command = event.as<ShelfEvent::Command>()) mapDisplay_ = command->display;
    const FenroSettings settings = settings_();
    const double t = now();
    // Offsets and active shelves are read before the reduction replaces state_. A glide has to
    // start from where the windows stand at this moment, which may be the middle of an earlier
    // glide, and a change of the active shelf can only be seen against the old value.
    std::map<std::string, double> offsets;
    std::map<std::string, int> actives;
    for (const auto& [display, set] : state_.sets) {
        offsets[display] = currentOffset(display, t);
        actives[display] = set.active;
    }
    const bool wasPaused = state_.paused;
    auto result = ShelfReducer::reduce(state_, event, context(settings));
    // The new state is in place before the effects run, so their handlers see the result of the
    // event. They also run before writeFrames, so a window forgotten by an effect is no longer in
    // applied_ when the frames are written.
    state_ = std::move(result.state);
    for (const auto& effect : result.effects) perform(effect);

    bool force = false;
    // Leaving the pause writes by force; entering it drops held offsets and glides and brings the
    // parked windows back into view.
    if (wasPaused && !state_.paused) force = true;
    if (!wasPaused && state_.paused) {
        glides_.clear();
        held_.clear();
        unparkAll();
    }
    // Another shelf shown, or a display that gained or lost its shelves: its glide is over.
    std::erase_if(glides_, [&](const auto& entry) {
        const auto set = state_.sets.find(entry.first);
        const auto before = actives.find(entry.first);
        return set == state_.sets.end() || before == actives.end() || before->second != set->second.active;
    });
    if (animated) startGlides(offsets, actives, velocity);
    writeFrames(force);
    persist(!state_.sets.empty());
    changed();
}

ShelfContext ShelfEngine::context(const FenroSettings& settings) const {
    const DisplaySnapshot snapshot = screens_();
    ShelfContext c;
    // Identifiers and displays are paired by index, so the shorter list sets the bound and a
    // display without its counterpart gets no area.
    const std::size_t n = std::min(snapshot.identifiers.size(), snapshot.desk.displays.size());
    for (std::size_t i = 0; i < n; ++i) c.areas[snapshot.identifiers[i]] = shelfArea(i, snapshot.desk, settings);
    c.gap = static_cast<double>(settings.layout.gap);
    c.step = static_cast<double>(settings.layout.step);
    c.settings = settings.shelf;
    return c;
}

wendrix::Rect ShelfEngine::shelfArea(std::size_t index, const Desk& desk, const FenroSettings& settings) {
    wendrix::Rect area = Layout::usableArea(index, desk, settings.layout, true);
    if (settings.shelf.indicator == ShelfSettings::Indicator::always) {
        // The strip comes off the height wherever it sits, and the top edge moves as well when it
        // is at the top. With a strip of 20, an area at y 0 and 900 high becomes 880 high,
        // starting at 20 or at 0.
        area.height -= indicatorStrip;
        if (settings.shelf.indicatorAtTop) area.y += indicatorStrip;
    }
    return area;
}

// Tells on which sides of a display there is no neighbour. Another display counts if it shares
// some of the vertical range and lies wholly to that side, with one unit of tolerance: for a
// display from x 0 to 1440, one that starts at 1440 passes the test 1440 >= 1439 and clears right.
// One placed above or below clears neither side. An index out of range leaves both sides true.
ShelfLayout::Peek ShelfEngine::peek(std::size_t index, const std::vector<Display>& displays) {
    ShelfLayout::Peek p{true, true};
    if (index >= displays.size()) return p;
    const wendrix::Rect me = displays[index].frame;
    for (std::size_t j = 0; j < displays.size(); ++j) {
        if (j == index) continue;
        const wendrix::Rect other = displays[j].frame;
        if (!(other.maxY() > me.minY() && other.minY() < me.maxY())) continue;
        if (other.maxX() <= me.minX() + 1) p.left = false;
        if (other.minX() >= me.maxX() - 1) p.right = false;
    }
    return p;
}

// A held offset wins over a running glide, and a glide over the offset in the state. A display
// without shelves gives 0.
double ShelfEngine::currentOffset(const std::string& display, double t) const {
    if (const auto h = held_.find(display); h != held_.end()) return h->second;
    if (const auto g = glides_.find(display); g != glides_.end()) return g->second.position(t);
    if (const auto s = state_.sets.find(display); s != state_.sets.end()) return s->second.current().offset;
    return 0;
}

void ShelfEngine::raise(int key) {
    // A window already in front is told active no more: nothing to wait for.
    if (port_->frontWindowKey() != key) raised_ = Raised{key, now(), {}};
    else raised_.reset();
    // raised_ is set before this call, so an activation reported while the port is still raising
    // the window already finds it.
    port_->raise(key);
}

bool ShelfEngine::olderActivation(int key) {
    // Another window is in front by now: the word is old, and that window's own word comes after
    // it (or came before it, by the other way the port hears of activations).
    if (port_->frontWindowKey() != key) return true;
    if (!raised_) return false;
    // The wait ends when the raised window itself answers, when a window opened since the raise
    // becomes active, or when the patience runs out. Until then, the activation of another window
    // is taken as a late word from before the raise.
    if (key == raised_->key || raised_->openedSince.contains(key) || now() - raised_->at > raiseAnswerPatience) {
        raised_.reset();
        return false;
    }
    return true;
}

void ShelfEngine::perform(const ShelfEffect& effect) {
    if (const auto* e = effect.as<ShelfEffect::Raise>()) {
        raise(e->key);
    } else if (const auto* e = effect.as<ShelfEffect::Note>()) {
        // runLayoutCommand compares this count before and after a command to learn whether the
        // user has been told something.
        ++notesTold_;
        note(e->note);
    } else if (const auto* e = effect.as<ShelfEffect::Float>()) {
        const auto home = homes_.find(e->key);
        // A floated window goes home only if it was parked; one in view stays where it is. Its
        // home stays on record, unlike with Restore, which puts the window home in both cases and
        // then forgets it.
        if (parked_.contains(e->key) && home != homes_.end()) putHome(e->key, home->second);
        applied_.erase(e->key);
        parked_.erase(e->key);
    } else if (const auto* e = effect.as<ShelfEffect::Restore>()) {
        if (const auto home = homes_.find(e->key); home != homes_.end()) putHome(e->key, home->second);
        forget(e->key);
    } else if (const auto* e = effect.as<ShelfEffect::HideApp>()) {
        // Several running processes may carry the same app id, so the loop does not stop at the
        // first.
        for (const auto& app : services_.apps.running())
            if (app.appId == e->appId) (void)services_.apps.hide(app.pid);
    } else if (const auto* e = effect.as<ShelfEffect::FullScreen>()) {
        port_->makeFullScreen(e->key);
    } else if (effect.as<ShelfEffect::Map>()) {
        if (mapDisplay_) onMap(*mapDisplay_);
    }
}

void ShelfEngine::forget(int key) {
    homes_.erase(key);
    applied_.erase(key);
    parked_.erase(key);
    recentWrites_.erase(key);
}

void ShelfEngine::putHome(int key, wendrix::Rect frame) {
    const DisplaySnapshot snapshot = screens_();
    // Without a display for the frame, the frame itself serves as the area.
    wendrix::Rect area = frame;
    if (const auto i = Layout::displayIndex(snapshot.desk.displays, frame)) area = snapshot.desk.displays[*i].visible;
    port_->setFrame(key, frame, area);
    wrote(key, false, frame);
}

// Parked windows come back cascaded from the usable area's top-left, the first one step in. The
// cascade starts over before it passes 40 % of the area's smaller side, so that no window is
// pushed out of the area however many there are.
void ShelfEngine::unparkAll() {
    const FenroSettings settings = settings_();
    const DisplaySnapshot snapshot = screens_();
    const auto& displays = snapshot.desk.displays;
    const double step = static_cast<double>(settings.layout.cascadeStep);
    for (const auto& [display, set] : state_.sets) {
        const auto i = indexOf(display, snapshot);
        if (!i) continue;
        const wendrix::Rect area = Layout::usableArea(*i, snapshot.desk, settings.layout, true);
        const double reach = std::min(area.width, area.height) * 0.4;
        // An area of 1440 by 900 with a step of 30 gives a reach of 360 and a run of 12. A step of
        // zero or less would break the division, so the run is then 1.
        const int run = step > 0 ? std::max(1, static_cast<int>(std::floor(reach / step))) : 1;
        int k = 0;
        for (int key : set.allKeys()) {
            if (!parked_.contains(key)) continue;
            wendrix::Size size{fallbackWidth, fallbackHeight};
            // A parked window's size comes from the last frame on record, then from the port, and
            // last from the fallback size.
            if (const auto a = applied_.find(key); a != applied_.end()) size = a->second.size();
            else if (const auto f = port_->frameOf(key)) size = f->size();
            // k runs from 1 to run and starts over: with a run of 12, the thirteenth window gets
            // 12 % 12 + 1 = 1 again.
            k = k % run + 1;
            const double s = step * k;
            const wendrix::Rect frame(area.minX() + s, area.minY() + s, std::max(1.0, std::min(area.width - s, size.width)),
                                      std::max(1.0, std::min(area.height - s, size.height)));
            port_->setFrame(key, frame, displays[*i].visible);
            applied_[key] = frame;
            parked_.erase(key);
            noteWrite(key, frame);
            wrote(key, false, frame);
        }
    }
}

std::optional<std::size_t> ShelfEngine::indexOf(const std::string& display, const DisplaySnapshot& snapshot) const {
    const auto& ids = snapshot.identifiers;
    const auto it = std::find(ids.begin(), ids.end(), display);
    if (it == ids.end()) return std::nullopt;
    const auto i = static_cast<std::size_t>(it - ids.begin());
    // The two lists can differ in length, so an identifier without a display behind it counts as
    // not found.
    if (i >= snapshot.desk.displays.size()) return std::nullopt;
    return i;
}

} // namespace fenro
