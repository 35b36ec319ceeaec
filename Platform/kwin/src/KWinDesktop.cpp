/*
 * Keeps a picture of the windows, applications and screens that a script in KWin reports, and
 * sends that script requests to change them. Reports enter through `Impl::told`, which updates the
 * tables under `lock` and gathers the calls that follow from them, run once the lock is free
 * again. Requests go the other way through the bridge, on the main thread; a frame asked for is
 * remembered until a report answers it, so that reads and settles can wait for it. Frames are
 * stored in KWin's coordinates and shifted at the edges, so callers see the first screen at 0,0.
 * The desktop has to be made on the main thread and then started; the tables fill with the first
 * "hello" report.
 */
#include "platform/kwin/KWinDesktop.h"

#include "platform/kwin/KWinBridge.h"
#include "platform/kwin/KWinHotKeys.h"
#include "platform/qt/QtText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace platform::kwin {

using platform::qt::qstr;
using platform::qt::stdstr;

namespace {

using Clock = std::chrono::steady_clock;

// One window as the script last reported it; its frame in KWin's coordinates.
struct Window {
    std::string key;
    // The number callers hold as `WindowRef`. It does not come from the report: `windowOf` leaves
    // it 0 and `upsert` sets it.
    std::uint64_t ref = 0;
    Pid pid = 0;
    std::string resourceClass;
    std::string desktopFile;
    std::string caption;
    wendrix::Rect frame;
    // A special window is left out of an application's windows, of hit tests and of the on-screen
    // list; a process with no other windows does not count as a running application.
    bool normal = false, dialog = false, utility = false, transient = false, special = false;
    bool minimized = false, fullScreen = false, moveable = false, resizeable = false;
    // The greater number lies on top: `windowAt` picks the greatest and `onScreenWindows` sorts by
    // it downwards.
    int stacking = 0;
};

// In KWin's coordinates, in the order reported. The order matters: the first one's top left corner
// is the zero point of the space callers see.
struct RawScreen {
    std::string name;
    wendrix::Rect frame;
    wendrix::Rect visible;
};

// A missing field, or a value that is no object, reads as 0, so a broken report gives an empty
// rectangle rather than an error.
wendrix::Rect rectOf(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    return {o.value(QStringLiteral("x")).toDouble(), o.value(QStringLiteral("y")).toDouble(), o.value(QStringLiteral("width")).toDouble(),
            o.value(QStringLiteral("height")).toDouble()};
}

Window windowOf(const QJsonObject& o) {
    Window w;
    w.key = stdstr(o.value(QStringLiteral("id")).toString());
    w.pid = static_cast<Pid>(o.value(QStringLiteral("pid")).toInt());
    w.resourceClass = stdstr(o.value(QStringLiteral("resourceClass")).toString());
    w.desktopFile = stdstr(o.value(QStringLiteral("desktopFileName")).toString());
    w.caption = stdstr(o.value(QStringLiteral("caption")).toString());
    w.frame = rectOf(o.value(QStringLiteral("frame")));
    // A flag the report leaves out counts as false.
    const auto flag = [&o](const char* name) { return o.value(QLatin1String(name)).toBool(); };
    w.normal = flag("normal");
    w.dialog = flag("dialog");
    w.utility = flag("utility");
    w.transient = flag("transient");
    w.special = flag("special");
    w.minimized = flag("minimized");
    w.fullScreen = flag("fullScreen");
    w.moveable = flag("moveable");
    w.resizeable = flag("resizeable");
    w.stacking = o.value(QStringLiteral("stacking")).toInt();
    return w;
}

std::vector<RawScreen> screensOf(const QJsonArray& list) {
    std::vector<RawScreen> out;
    for (const auto& item : list) {
        const QJsonObject o = item.toObject();
        out.push_back({stdstr(o.value(QStringLiteral("name")).toString()), rectOf(o.value(QStringLiteral("frame"))),
                       rectOf(o.value(QStringLiteral("visible")))});
    }
    return out;
}

// Handlers of one notice, on the main thread.
template <class F>
struct Handlers {
    // Keyed by a rising number, so handlers are called in the order they were added.
    std::map<int, F> items;
    int last = 0;
    // A subscription holds this weakly: ended after the handlers are gone, it finds the pointer
    // expired and leaves `items` alone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    Subscription add(F f) {
        const int id = ++last;
        items.emplace(id, std::move(f));
        return Subscription([this, id, alive = std::weak_ptr<bool>(alive)] {
            if (alive.lock()) items.erase(id);
        });
    }
    template <class... A>
    void call(const A&... a) {
        // A handler may add or end subscriptions while it runs. Walking a copy keeps the iteration
        // valid: a handler added meanwhile waits for the next call, and one removed before its
        // turn is skipped by the lookup in `items`.
        const auto copy = items;
        for (const auto& [id, f] : copy)
            if (items.count(id)) f(a...);
    }
};

} // namespace

class KWinWatch;

// Two kinds of state live here. What the script reported is guarded by `lock` and may be read from
// any thread; handlers, watches, settles and waiters have no lock and belong to the main thread.
// Methods ending in `Locked` expect the caller to hold `lock`, which is not recursive.
struct KWinDesktop::Impl {
    MainQueue& queue;
    Log log;
    // Taken from the thread that constructs the desktop, and `onMain` compares against it; a
    // desktop made elsewhere would wait where it must not.
    std::thread::id mainThread = std::this_thread::get_id();
    std::unique_ptr<KWinBridge> bridge;
    // The function looks up `bridge` when it is called, not here, so the keys can be built before
    // the constructor of the desktop has made the bridge.
    KWinHotKeys keys{[this](QJsonObject r) { bridge->request(std::move(r)); }};
    std::function<void(bool, const std::string&)> ready;
    // Main thread: whether the script has reported or failed, and who waits for either.
    bool answered = false;
    std::vector<std::function<void()>> answerWaiters;
    // `answered` is set and the list taken out before the first waiter runs. A waiter that calls
    // `whenAnswered` again is then run at once instead of growing the list being walked, and a
    // second answer finds no one left to call twice.
    void answer() {
        answered = true;
        auto waiting = std::exchange(answerWaiters, {});
        for (auto& f : waiting) f();
    }

    // What the script reported; read from any thread.
    std::mutex lock;
    // Signalled after a report or a closed window may have removed an entry from `asked`;
    // `awaitAsked` sleeps on it.
    std::condition_variable reported;
    // Set by the first "hello" report. Until then the tables say nothing about the desktop, which
    // is why `onScreenWindows` answers with no value rather than an empty list.
    bool hello = false;
    // Goes with `refs`, which maps KWin's id to the same number. Both gain and lose a window under
    // one hold of the lock, so a number found in `refs` can be looked up here with `at`.
    std::map<std::uint64_t, Window> windows;
    std::map<std::string, std::uint64_t> refs;
    // Counts up and is not wound back when a window goes, so a `WindowRef` kept too long finds
    // nothing instead of another window. 0 stands for no window.
    std::uint64_t lastRef = 0;
    // May name a window that is not in `refs`, as one can be told active before it is told of, or
    // closed while active. Whoever uses it goes through `refs` and treats a miss as no active
    // window.
    std::string activeKey;
    // The window active before the active one (see setActive).
    std::string activeBeforeKey;
    std::vector<std::uint64_t> activeOrder; // the most recently active last
    std::vector<RawScreen> rawScreens;
    // The captions of this program's own windows the script is asked to place (placeOwnWindow).
    std::set<std::string> ownCaptions;
    // Whether `w` is one of them. KWin adds to a caption (a number for a second window of the
    // same caption, a note while the program does not answer).
    bool ownLocked(const Window& w) const {
        // The caption alone is not enough, as another program may show a window with the same one.
        if (w.pid != static_cast<Pid>(::getpid())) return false;
        // With the caption "Shelf" asked for, "Shelf" and "Shelf <2>" match and "Shelfish" does
        // not: the added part has to start after a space.
        return std::any_of(ownCaptions.begin(), ownCaptions.end(), [&w](const std::string& caption) {
            return w.caption == caption || w.caption.starts_with(caption + " ");
        });
    }
    // Frames asked for and not reported yet, with until when a read-back waits for them (kept
    // past that, as what was asked last), and the size the window had when asked: a Wayland
    // window takes a new size only once its client has drawn at it, so a report of another size
    // than that is the client's answer, the size asked or one it keeps instead.
    struct Asked {
        wendrix::Rect frame;
        Clock::time_point until;
        wendrix::Size from;
        // Say the window was 800x600 and 1000x700 was asked. A report still at 800x600 is no
        // answer, even if the window moved; 1000x700 at the asked place is one, and so is 990x690,
        // the size the client chose instead. If the ask kept the size at 800x600, the second half
        // cannot hold and the reported frame has to equal the one asked.
        bool answered(const wendrix::Rect& reported) const {
            return reported == frame || (frame.size() != from && reported.size() != from);
        }
    };
    // One entry for a window: a newer ask replaces the older. It goes when a report answers it,
    // when the window closes, or when the frame asked is the one already reported.
    std::map<std::uint64_t, Asked> asked;
    // Main thread: the settles waiting for a window's asked frame to be reported, each with the
    // timer of its bound.
    struct Settling {
        // Emptied as it is taken for calling, which is what makes a settle end once although both
        // a report and the timer can end it.
        std::function<void(bool)> done;
        MainQueue::TaskId timer = 0;
    };
    std::map<std::uint64_t, std::vector<std::shared_ptr<Settling>>> settling;
    // Main thread: how many `beginWrites` wait for their `endWrites`.
    int writesOpen = 0;
    // Main thread: the window's asked frame was reported (or the window went): its settles end.
    void settled(std::uint64_t id) {
        const auto it = settling.find(id);
        if (it == settling.end()) return;
        // The list is moved out and its entry erased before the callbacks run, since a callback
        // may ask for a new frame and wait for that, which adds to `settling` again.
        auto ended = std::move(it->second);
        settling.erase(it);
        for (const auto& s : ended) {
            // Cancelling may come too late, with the give-up already posted to the queue; it then
            // finds `done` empty and does nothing.
            queue.cancel(s->timer);
            if (auto done = std::exchange(s->done, nullptr)) done(true);
        }
    }

    // Main thread.
    Handlers<std::function<void()>> managerChanged, windowsChanged, screensChanged, spaceChanged;
    Handlers<Handler> activated, launched, terminated, hidden, shown;
    Handlers<std::function<void(const UserMove&)>> moves;
    Handlers<std::function<void(const std::string&, std::uint64_t)>> ownPlaced;
    // Each watch enters itself when made and takes itself out when destroyed, through a reference
    // to this object, so a watch has to end before the desktop does.
    std::set<KWinWatch*> watches;
    // Gone with the desktop: what the queue still holds for it does nothing then.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    Impl(MainQueue& q, Log l) : queue(q), log(std::move(l)) {}

    void say(const std::string& line) {
        if (log) log(line);
    }

    bool onMain() const { return std::this_thread::get_id() == mainThread; }

    // Subtracted from KWin's coordinates on the way out and added on the way in. With the first
    // screen at 1920,0, a window KWin has at 2000,50 is at 80,50 for callers. Without screens the
    // two spaces are the same.
    wendrix::Point originLocked() const {
        return rawScreens.empty() ? wendrix::Point{0, 0} : wendrix::Point{rawScreens.front().frame.x, rawScreens.front().frame.y};
    }

    // The pointer leads into `windows`, so it holds no longer than the lock does.
    const Window* findLocked(WindowRef w) const {
        const auto it = windows.find(w.id);
        return it == windows.end() ? nullptr : &it->second;
    }

    // Off the main thread, waits (bounded) for the frame last asked of the window to be reported;
    // the frame asked when the bound passed without an answer.
    std::optional<wendrix::Rect> awaitAsked(WindowRef w, std::unique_lock<std::mutex>& held) {
        // Reports are taken in on the main thread, so waiting there would block the very report
        // waited for. Reads on it get the last reported frame at once.
        if (onMain()) return std::nullopt;
        const auto it = asked.find(w.id);
        if (it == asked.end()) return std::nullopt;
        // Copied, because the wait lets go of the lock and the entry may be erased or replaced
        // meanwhile. If a newer frame is asked during the wait, the bound stays the first one's,
        // but the frame returned is the newer.
        const auto until = it->second.until;
        // Gives the condition's value even at the bound: true means nothing is pending any more
        // and the reported frame counts. With a bound already past, it returns without sleeping.
        if (reported.wait_until(held, until, [&] { return !asked.count(w.id); })) return std::nullopt;
        return asked.at(w.id).frame;
    }

    // A read off the main thread that outlasts its bound answers with the frame asked: the client
    // has not drawn at it yet (or its reports wait on a busy main thread), and nothing says the
    // window keeps another.
    template <class T, class F>
    std::optional<T> read(WindowRef w, F f) {
        // `f` runs with the lock held, so it may use the `Locked` helpers but must not call a
        // method that takes the lock itself.
        std::unique_lock<std::mutex> held(lock);
        const auto unanswered = awaitAsked(w, held);
        // Looked up after the wait, not before: the window can close during it, and a pointer from
        // earlier would then dangle.
        const Window* window = findLocked(w);
        if (!window) return std::nullopt;
        if (!unanswered) return f(*window);
        // The change is made on a copy, as the table has to keep what was really reported;
        // `upsert` compares against it to find moves and resizes.
        Window assumed = *window;
        assumed.frame = *unanswered;
        return f(assumed);
    }

    // Hands the script a request, from any thread.
    void request(QJsonObject r) {
        // The bridge is used from the main thread. From another one the request goes through the
        // queue, and is dropped if the desktop is gone when its turn comes.
        if (onMain()) {
            bridge->request(std::move(r));
            return;
        }
        queue.post([this, alive = std::weak_ptr<bool>(alive), r = std::move(r)]() mutable {
            if (alive.lock()) bridge->request(std::move(r));
        });
    }

    // Asks for a frame (global) of the window; false when it is not known.
    bool askFrame(WindowRef w, std::optional<wendrix::Point> origin, std::optional<wendrix::Size> size) {
        QJsonObject r;
        {
            std::lock_guard<std::mutex> held(lock);
            const Window* window = findLocked(w);
            if (!window) return false;
            const wendrix::Point o = originLocked();
            // The part not asked for stays as last asked: a Wayland window takes a new frame only
            // once its client has drawn at the new size, so the reported one may be behind.
            const auto pending = asked.find(w.id);
            const wendrix::Rect base = pending != asked.end() ? pending->second.frame : window->frame;
            // Takes the asked parts and fills the rest from `base`. For a window at 0,0 sized
            // 800x600, a move to 100,100 followed by a resize to 500x400 before any report gives
            // 100,100 500x400; based on the reported frame, the second request would undo the
            // move.
            const wendrix::Rect target(origin ? wendrix::Point{origin->x + o.x, origin->y + o.y} : base.origin(), size ? *size : base.size());
            // Asking for the frame the window already has leaves nothing to wait for: an entry
            // would hold reads up to the bound for a report that need not come. The request is
            // still sent, as an earlier one for another frame may be on its way.
            if (target != window->frame)
                asked[w.id] = {target, Clock::now() + std::chrono::milliseconds(static_cast<int>(readBackBound * 1000)), window->frame.size()};
            else asked.erase(w.id);
            r = QJsonObject{{QStringLiteral("op"), QStringLiteral("frame")},
                            {QStringLiteral("id"), qstr(window->key)},
                            {QStringLiteral("x"), target.x},
                            {QStringLiteral("y"), target.y},
                            {QStringLiteral("width"), target.width},
                            {QStringLiteral("height"), target.height}};
        }
        // Sent after the block above has released the lock.
        request(std::move(r));
        return true;
    }

    // Changes nothing in the tables: `minimized`, `fullScreen` and the active window follow when
    // the script reports them. An unknown window is passed over in silence. `on` goes along for
    // requests that switch a state and stays out for `raise` and `activate`.
    void simpleRequest(WindowRef w, const char* op, std::optional<bool> on = std::nullopt) {
        QJsonObject r;
        {
            std::lock_guard<std::mutex> held(lock);
            const Window* window = findLocked(w);
            if (!window) return;
            r = QJsonObject{{QStringLiteral("op"), QLatin1String(op)}, {QStringLiteral("id"), qstr(window->key)}};
        }
        if (on) r.insert(QStringLiteral("on"), *on);
        request(std::move(r));
    }

    // An application is nothing but its windows here: a process with no window other than special
    // ones gives no value. `windows` runs in order of first sight, so the id and name come from
    // the oldest window still there.
    std::optional<RunningApp> appLocked(Pid pid) const {
        std::optional<RunningApp> app;
        bool allMinimized = true;
        for (const auto& [ref, w] : windows) {
            if (w.pid != pid || w.special) continue;
            if (!app) {
                app = RunningApp{};
                app->pid = pid;
                // The desktop file names the application if the window has one, with the resource
                // class as the fallback; with neither, the id stays unset.
                if (!w.desktopFile.empty()) app->appId = w.desktopFile;
                else if (!w.resourceClass.empty()) app->appId = w.resourceClass;
                if (!w.resourceClass.empty()) app->name = w.resourceClass;
            }
            allMinimized = allMinimized && w.minimized;
        }
        // Hidden means that every window counted is minimized: with two windows and one of them
        // minimized, the application is still shown.
        if (app) app->hidden = allMinimized;
        return app;
    }

    std::optional<RunningApp> runningApp(Pid pid) {
        std::lock_guard<std::mutex> held(lock);
        return appLocked(pid);
    }

    void told(const std::string& kind, const QJsonValue& value);
    // `after` gathers the calls to handlers while the tables are being changed. `told` runs them
    // at its end in the order added, when no lock is held and the tables are complete.
    void userMove(const QJsonObject& o, std::vector<std::function<void()>>& after);
    void upsert(const Window& fresh, std::vector<std::function<void()>>& after);
    void remove(const std::string& key, std::vector<std::function<void()>>& after);
    void setActive(const std::string& key, std::vector<std::function<void()>>& after);
    void notify(Pid pid, WindowNotice notice, WindowRef window, std::vector<std::function<void()>>& after);
};

// One process's watch: the notices asked for, told from the reports on the main thread.
class KWinWatch final : public WindowWatch {
public:
    KWinWatch(KWinDesktop::Impl& impl, Pid pid, Callback callback) : impl_(impl), pid_(pid), callback_(std::move(callback)) {
        impl_.watches.insert(this);
    }
    ~KWinWatch() override { impl_.watches.erase(this); }

    bool watchApplication(WindowNotice notice) override {
        // These two notices concern the application as a whole; the others need a window and are
        // refused here, just as `watchWindow` refuses these two.
        if (notice != WindowNotice::created && notice != WindowNotice::focusChanged) return false;
        application_.insert(notice);
        return true;
    }
    bool watchWindow(WindowRef window, WindowNotice notice) override {
        if (notice == WindowNotice::created || notice == WindowNotice::focusChanged) return false;
        {
            std::lock_guard<std::mutex> held(impl_.lock);
            // A window not in the table cannot be watched, so the caller learns at once that it is
            // gone.
            if (!impl_.windows.count(window.id)) return false;
        }
        windows_[window.id].insert(notice);
        return true;
    }

    Pid pid() const { return pid_; }
    bool wants(WindowNotice notice, WindowRef window) const {
        if (notice == WindowNotice::created || notice == WindowNotice::focusChanged) return application_.count(notice) > 0;
        const auto it = windows_.find(window.id);
        return it != windows_.end() && it->second.count(notice) > 0;
    }
    const Callback& callback() const { return callback_; }

private:
    KWinDesktop::Impl& impl_;
    Pid pid_;
    Callback callback_;
    std::set<WindowNotice> application_;
    std::map<std::uint64_t, std::set<WindowNotice>> windows_;
};

void KWinDesktop::Impl::notify(Pid pid, WindowNotice notice, WindowRef window, std::vector<std::function<void()>>& after) {
    // Told from the queue, to the watches there are then: a watch made as its application is
    // launched hears of the window the launch was seen by.
    after.push_back([this, pid, notice, window] {
        queue.post([this, alive = std::weak_ptr<bool>(alive), pid, notice, window] {
            if (!alive.lock()) return;
            // A callback may make or destroy watches, so the walk goes over a copy, and a watch is
            // looked up in the live set before its pointer is used.
            const std::set<KWinWatch*> now = watches;
            for (KWinWatch* watch : now)
                if (watches.count(watch) && watch->pid() == pid && watch->wants(notice, window)) watch->callback()(notice, window);
        });
    });
}

// Takes in a window's full state, whether new or known, and works out what changed by comparing
// with the state before. A new window gives a created notice, and a launch if it is its process's
// first; a known one gives notices for the parts that differ.
void KWinDesktop::Impl::upsert(const Window& fresh, std::vector<std::function<void()>>& after) {
    std::optional<Window> before;
    std::uint64_t ref = 0;
    bool hiddenBefore = false, hiddenNow = false, newApp = false;
    {
        std::lock_guard<std::mutex> held(lock);
        const auto known = refs.find(fresh.key);
        if (known == refs.end()) {
            ref = ++lastRef;
            refs.emplace(fresh.key, ref);
            // Has to be asked before the window enters the table below; afterwards the process
            // would have a window and no launch would be noticed. `hiddenBefore` is taken early
            // for the same reason.
            newApp = !appLocked(fresh.pid).has_value();
        } else {
            ref = known->second;
            before = windows.at(ref);
            hiddenBefore = appLocked(fresh.pid).value_or(RunningApp{}).hidden;
        }
        Window& w = windows[ref] = fresh;
        // The assignment above overwrote the whole entry, including the number, with the 0 of a
        // fresh report.
        w.ref = ref;
        // KWin told of this program's own window as active before it told of the window.
        if (!before && activeKey == fresh.key && ownLocked(w)) activeKey = activeBeforeKey;
        hiddenNow = appLocked(fresh.pid).value_or(RunningApp{}).hidden;
        if (const auto a = asked.find(ref); a != asked.end() && a->second.answered(w.frame)) {
            asked.erase(a);
            // Put off, as the settle's callback may read the window and would need the lock held
            // here.
            after.push_back([this, ref] { settled(ref); });
        }
    }
    reported.notify_all();
    const WindowRef window{ref};
    if (!before) {
        if (newApp && fresh.pid > 0 && !fresh.special) {
            // The window is in the table by now and not special, so its process has an application
            // to find.
            const RunningApp app = *runningApp(fresh.pid);
            after.push_back([this, app] { launched.call(app); });
        }
        notify(fresh.pid, WindowNotice::created, window, after);
        after.push_back([this] { windowsChanged.call(); });
        return;
    }
    // Origin and size are compared apart: one report can give both notices, and a resize from the
    // bottom right corner gives no move.
    if (before->frame.origin() != fresh.frame.origin()) notify(fresh.pid, WindowNotice::moved, window, after);
    if (before->frame.size() != fresh.frame.size()) notify(fresh.pid, WindowNotice::resized, window, after);
    if (before->minimized != fresh.minimized) {
        notify(fresh.pid, fresh.minimized ? WindowNotice::minimized : WindowNotice::restored, window, after);
        after.push_back([this] { windowsChanged.call(); });
    }
    // One window can turn the state of its whole application: with one of two windows already
    // minimized, minimizing the other goes from shown to hidden, and restoring either goes back.
    if (hiddenBefore != hiddenNow) {
        if (const auto app = runningApp(fresh.pid)) after.push_back([this, app = *app, hiddenNow] { (hiddenNow ? hidden : shown).call(app); });
    }
}

void KWinDesktop::Impl::remove(const std::string& key, std::vector<std::function<void()>>& after) {
    Window gone;
    bool last = false;
    {
        std::lock_guard<std::mutex> held(lock);
        const auto known = refs.find(key);
        // A window not known, or already removed, is passed over without a notice.
        if (known == refs.end()) return;
        // Copied before it is erased, since the notices below still need its process, number and
        // names.
        gone = windows.at(known->second);
        windows.erase(known->second);
        asked.erase(known->second);
        // A settle on a window that goes ends as answered, not as timed out.
        after.push_back([this, ref = known->second] { settled(ref); });
        activeOrder.erase(std::remove(activeOrder.begin(), activeOrder.end(), known->second), activeOrder.end());
        refs.erase(known);
        // Asked after the erase, so it is true when no window that counts is left to the process.
        last = !appLocked(gone.pid).has_value();
    }
    reported.notify_all();
    notify(gone.pid, WindowNotice::destroyed, WindowRef{gone.ref}, after);
    if (last && gone.pid > 0 && !gone.special) {
        // Built from the copy, as `appLocked` no longer finds the process; the same order of names
        // applies as there.
        RunningApp app;
        app.pid = gone.pid;
        if (!gone.desktopFile.empty()) app.appId = gone.desktopFile;
        else if (!gone.resourceClass.empty()) app.appId = gone.resourceClass;
        if (!gone.resourceClass.empty()) app.name = gone.resourceClass;
        after.push_back([this, app] { terminated.call(app); });
    }
    after.push_back([this] { windowsChanged.call(); });
}

void KWinDesktop::Impl::setActive(const std::string& key, std::vector<std::function<void()>>& after) {
    Pid pidBefore = 0, pidNow = 0;
    std::uint64_t ref = 0;
    {
        std::lock_guard<std::mutex> held(lock);
        const auto before = refs.find(activeKey);
        // KWin has no active window for a moment as one of Fenro's own windows goes (or shows and
        // gives the activation back), until its focus chain names the next: the window active
        // before stays the front one while it is there and shown.
        if (key.empty() && before != refs.end() && !windows.at(before->second).minimized) return;
        // The script tells of no activation of this program's own windows, but it does of one KWin
        // shows before the script has the request to place it (held up on a busy main thread):
        // KWin activates it as it shows (told before the window itself: see upsert), and the
        // script gives the keyboard back once it has the request. The window before stays the
        // front one meanwhile.
        if (const auto it = refs.find(key); it != refs.end() && ownLocked(windows.at(it->second))) return;
        // Kept when the same window is reported again; otherwise both keys would name it and the
        // window before would be lost.
        if (key != activeKey) activeBeforeKey = activeKey;
        if (before != refs.end()) pidBefore = windows.at(before->second).pid;
        activeKey = key;
        if (const auto it = refs.find(key); it != refs.end()) {
            ref = it->second;
            pidNow = windows.at(ref).pid;
            // Taken out before it is added at the end, so a window stands in the list once: with
            // 3, 5, 7 and 5 activated, it becomes 3, 7, 5.
            activeOrder.erase(std::remove(activeOrder.begin(), activeOrder.end(), ref), activeOrder.end());
            activeOrder.push_back(ref);
        }
    }
    // No window, or one not told of yet: there is nobody to notify, but `activeKey` is kept, so
    // `frontmost` finds the window as soon as it is reported.
    if (!ref) return;
    notify(pidNow, WindowNotice::focusChanged, WindowRef{ref}, after);
    // Going between two windows of one process changes the focus, not the application. `pidBefore`
    // stays 0 when the window before is no longer known.
    if (pidNow != pidBefore)
        if (const auto app = runningApp(pidNow)) after.push_back([this, app = *app] { activated.call(app); });
}

// A move of a window the script knows, in the global space of the other frames; a phase not
// named is not taken.
void KWinDesktop::Impl::userMove(const QJsonObject& o, std::vector<std::function<void()>>& after) {
    const QString phase = o.value(QStringLiteral("phase")).toString();
    UserMove move;
    if (phase == QLatin1String("start")) move.phase = UserMove::Phase::start;
    else if (phase == QLatin1String("step")) move.phase = UserMove::Phase::step;
    else if (phase == QLatin1String("end")) move.phase = UserMove::Phase::end;
    else return;
    {
        std::lock_guard<std::mutex> held(lock);
        const auto known = refs.find(stdstr(o.value(QStringLiteral("id")).toString()));
        if (known == refs.end()) return;
        move.window = WindowRef{known->second};
        const wendrix::Point origin = originLocked();
        const QJsonObject p = o.value(QStringLiteral("pointer")).toObject();
        move.pointer = {p.value(QStringLiteral("x")).toDouble() - origin.x, p.value(QStringLiteral("y")).toDouble() - origin.y};
        move.frame = rectOf(o.value(QStringLiteral("frame"))).offsetBy(-origin.x, -origin.y);
    }
    after.push_back([this, move] { moves.call(move); });
}

// Where the script's reports come in, sorted by kind; one of a kind not listed here changes
// nothing.
void KWinDesktop::Impl::told(const std::string& kind, const QJsonValue& value) {
    std::vector<std::function<void()>> after;
    const QJsonObject o = value.toObject();
    if (kind == "hello") {
        // The report lists the windows there are, and it may come again. What is known but not
        // listed has closed unheard, so it is removed as if its closing had been told.
        std::set<std::string> listed;
        {
            std::lock_guard<std::mutex> held(lock);
            rawScreens = screensOf(o.value(QStringLiteral("screens")).toArray());
        }
        for (const auto& item : o.value(QStringLiteral("windows")).toArray()) {
            const Window w = windowOf(item.toObject());
            listed.insert(w.key);
            upsert(w, after);
        }
        // Gathered first and removed afterwards, because `remove` erases from `refs` and takes the
        // lock itself.
        std::vector<std::string> stale;
        {
            std::lock_guard<std::mutex> held(lock);
            for (const auto& [key, ref] : refs)
                if (!listed.count(key)) stale.push_back(key);
        }
        for (const auto& key : stale) remove(key, after);
        // Comes after the windows, so that the active one is already in `refs` and gets its
        // notices.
        setActive(stdstr(o.value(QStringLiteral("active")).toString()), after);
        bool first = false;
        {
            std::lock_guard<std::mutex> held(lock);
            first = !hello;
            hello = true;
        }
        say("kwin: the script runs (" + stdstr(o.value(QStringLiteral("api")).toString()) + " interface, KWin " + bridge->kwinVersion() +
            "); " + std::to_string(listed.size()) + " windows listed");
        // Told from the queue, after the windows the report listed were told as created there:
        // a watch of the windows (the shelf's) takes them in before it hears of the change.
        after.push_back([this] {
            queue.post([this, alive = std::weak_ptr<bool>(alive)] {
                if (!alive.lock()) return;
                screensChanged.call();
                managerChanged.call();
            });
        });
        if (first && ready) after.push_back([this] { ready(true, {}); });
        if (first) after.push_back([this] { answer(); });
    } else if (kind == "window") {
        upsert(windowOf(o), after);
    } else if (kind == "closed") {
        remove(stdstr(o.value(QStringLiteral("id")).toString()), after);
    } else if (kind == "active") {
        setActive(stdstr(o.value(QStringLiteral("id")).toString()), after);
    } else if (kind == "move") {
        userMove(o, after);
    } else if (kind == "placed") {
        const std::string caption = stdstr(o.value(QStringLiteral("caption")).toString());
        // JSON carries numbers as doubles, which hold whole numbers exactly up to 2 to the power
        // of 53.
        const auto request = static_cast<std::uint64_t>(o.value(QStringLiteral("seq")).toDouble());
        after.push_back([this, caption, request] { ownPlaced.call(caption, request); });
    } else if (kind == "pressed") {
        keys.pressed(stdstr(o.value(QStringLiteral("keys")).toString()));
    } else if (kind == "screens" || kind == "desktop") {
        {
            std::lock_guard<std::mutex> held(lock);
            // The two kinds differ in shape: "screens" is the list itself, "desktop" an object
            // that holds the list under that name.
            rawScreens = screensOf(kind == "screens" ? value.toArray() : o.value(QStringLiteral("screens")).toArray());
        }
        after.push_back([this] { screensChanged.call(); });
        if (kind == "desktop") after.push_back([this] { spaceChanged.call(); });
    }
    // No lock is held here, so a handler may call back into the desktop, for a read or a new
    // request.
    for (auto& f : after) f();
}

KWinDesktop::KWinDesktop(MainQueue& queue, QDBusConnection bus, std::filesystem::path folder, Log log)
    : impl_(std::make_unique<Impl>(queue, std::move(log))) {
    KWinBridge::Events events;
    events.told = [this](const std::string& kind, const QJsonValue& value) { impl_->told(kind, value); };
    events.started = [this](bool running, const std::string& why) {
        // A running script is not yet an answer: `ready` and the waiters are told of success by
        // the first "hello", when the windows are known. A failure is told from here.
        if (running) return;
        impl_->say("kwin: " + why);
        if (impl_->ready) impl_->ready(false, why);
        impl_->answer();
    };
    events.log = [this](const std::string& line) { impl_->say(line); };
    // Made last, since its events reach back into `impl_`, which has to stand before any of them
    // can be called.
    impl_->bridge = std::make_unique<KWinBridge>(std::move(bus), std::move(folder), std::move(events));
}

// Defaulted here and not in the header, as destroying the pointer needs the full `Impl`.
KWinDesktop::~KWinDesktop() = default;

void KWinDesktop::start(std::function<void(bool, const std::string&)> ready) {
    // Stored before the bridge starts, so that a failure told during the start finds it.
    impl_->ready = std::move(ready);
    impl_->bridge->start();
}

void KWinDesktop::whenAnswered(std::function<void()> answered) {
    if (!answered) return;
    if (impl_->answered) return answered();
    impl_->answerWaiters.push_back(std::move(answered));
}

HotKeyService& KWinDesktop::hotKeys() { return impl_->keys; }

Subscription KWinDesktop::onUserMove(std::function<void(const UserMove&)> handler) { return impl_->moves.add(std::move(handler)); }

std::uint64_t KWinDesktop::placeOwnWindow(const std::string& caption, const wendrix::Rect& frame, bool takesKeyboard) {
    wendrix::Point o;
    {
        std::lock_guard<std::mutex> held(impl_->lock);
        o = impl_->originLocked();
        // Entered before the request goes out, so the window is recognised however soon KWin tells
        // of it. The caption stays in the set for later windows of the same name.
        impl_->ownCaptions.insert(caption);
    }
    // Given to the bridge directly, because the caller gets the bridge's number for the request
    // back; without the detour over the queue, this has to be called on the main thread.
    return impl_->bridge->request(QJsonObject{{QStringLiteral("op"), QStringLiteral("own")},
                                              {QStringLiteral("caption"), qstr(caption)},
                                              {QStringLiteral("pid"), static_cast<qint64>(::getpid())},
                                              {QStringLiteral("x"), frame.x + o.x},
                                              {QStringLiteral("y"), frame.y + o.y},
                                              {QStringLiteral("width"), frame.width},
                                              {QStringLiteral("height"), frame.height},
                                              {QStringLiteral("keyboard"), takesKeyboard}});
}

Subscription KWinDesktop::onOwnWindowPlaced(std::function<void(const std::string&, std::uint64_t)> handler) {
    return impl_->ownPlaced.add(std::move(handler));
}

void KWinDesktop::holdOwnWindowRequests(int ms) { impl_->bridge->holdAnswers("own", ms); }

// ---- ManagedWindows ----

bool KWinDesktop::windowManagerPresent() {
    std::lock_guard<std::mutex> held(impl_->lock);
    return impl_->hello;
}

Subscription KWinDesktop::onWindowManagerChanged(std::function<void()> handler) { return impl_->managerChanged.add(std::move(handler)); }

std::optional<std::string> KWinDesktop::windowManagerName() {
    if (!windowManagerPresent()) return std::nullopt;
    return std::string("KWin");
}

std::vector<WindowRef> KWinDesktop::windowsOf(Pid pid) {
    std::lock_guard<std::mutex> held(impl_->lock);
    std::vector<WindowRef> out;
    for (const auto& [ref, w] : impl_->windows)
        if (w.pid == pid && !w.special) out.push_back(WindowRef{ref});
    return out;
}

std::optional<WindowRef> KWinDesktop::focusedWindowOf(Pid pid) {
    std::lock_guard<std::mutex> held(impl_->lock);
    const auto it = impl_->refs.find(impl_->activeKey);
    // The desktop has one active window, so a process that does not own it has no focused window,
    // even if it has others open.
    if (it == impl_->refs.end() || impl_->windows.at(it->second).pid != pid) return std::nullopt;
    return WindowRef{it->second};
}

std::optional<WindowRef> KWinDesktop::mainWindowOf(Pid pid) {
    {
        std::lock_guard<std::mutex> held(impl_->lock);
        for (auto it = impl_->activeOrder.rbegin(); it != impl_->activeOrder.rend(); ++it)
            if (const auto w = impl_->windows.find(*it); w != impl_->windows.end() && w->second.pid == pid) return WindowRef{*it};
    }
    // The lock was released above, since `windowsOf` takes it. Used when none of the process's
    // windows has been active yet: the one seen first stands in.
    const auto all = windowsOf(pid);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::optional<WindowRef> KWinDesktop::windowAt(wendrix::Point point) {
    std::lock_guard<std::mutex> held(impl_->lock);
    const wendrix::Point o = impl_->originLocked();
    const Window* top = nullptr;
    for (const auto& [ref, w] : impl_->windows) {
        // The point comes in the callers' space and is shifted into KWin's, as the stored frames
        // are not.
        if (w.special || w.minimized || !w.frame.contains(wendrix::Point{point.x + o.x, point.y + o.y})) continue;
        if (!top || w.stacking > top->stacking) top = &w;
    }
    if (!top) return std::nullopt;
    return WindowRef{top->ref};
}

std::optional<Pid> KWinDesktop::processOf(WindowRef window) {
    std::lock_guard<std::mutex> held(impl_->lock);
    const Window* w = impl_->findLocked(window);
    if (!w) return std::nullopt;
    return w->pid;
}

std::optional<wendrix::Point> KWinDesktop::position(WindowRef window) {
    return impl_->read<wendrix::Point>(window, [this](const Window& w) {
        const wendrix::Point o = impl_->originLocked();
        return wendrix::Point{w.frame.x - o.x, w.frame.y - o.y};
    });
}

std::optional<wendrix::Size> KWinDesktop::size(WindowRef window) {
    return impl_->read<wendrix::Size>(window, [](const Window& w) { return w.frame.size(); });
}

std::optional<WindowKind> KWinDesktop::kind(WindowRef window) {
    return impl_->read<WindowKind>(window, [](const Window& w) {
        // The order decides: special comes before any other flag, and a normal window that belongs
        // to another counts as a dialog, so the test for it stands before the plain normal one.
        if (w.special) return WindowKind::other;
        if (w.dialog || (w.normal && w.transient)) return WindowKind::dialog;
        if (w.normal) return WindowKind::normal;
        if (w.utility) return WindowKind::utility;
        return WindowKind::other;
    });
}

std::optional<bool> KWinDesktop::minimized(WindowRef window) {
    return impl_->read<bool>(window, [](const Window& w) { return w.minimized; });
}

std::optional<bool> KWinDesktop::fullScreen(WindowRef window) {
    return impl_->read<bool>(window, [](const Window& w) { return w.fullScreen; });
}

bool KWinDesktop::canMove(WindowRef window) {
    // An unknown window counts as not movable, and in `canResize` as not resizable.
    return impl_->read<bool>(window, [](const Window& w) { return w.moveable; }).value_or(false);
}

bool KWinDesktop::canResize(WindowRef window) {
    return impl_->read<bool>(window, [](const Window& w) { return w.resizeable; }).value_or(false);
}

void KWinDesktop::move(WindowRef window, wendrix::Point origin) { impl_->askFrame(window, origin, std::nullopt); }
void KWinDesktop::resize(WindowRef window, wendrix::Size size) { impl_->askFrame(window, std::nullopt, size); }
// True says that the window is known and the request was handed on, not that the window took the
// frame; `whenSettled` tells when an answer came.
bool KWinDesktop::setFrame(WindowRef window, const wendrix::Rect& frame) { return impl_->askFrame(window, frame.origin(), frame.size()); }

void KWinDesktop::whenSettled(WindowRef window, double, std::function<void(bool)> done) {
    Impl& m = *impl_;
    if (!m.onMain()) {
        // Off the main thread a read waits for the frame asked (see `read`); its end is the answer.
        std::unique_lock<std::mutex> held(m.lock);
        const bool answered = !m.awaitAsked(window, held);
        // `done` may call the desktop again, so the lock is given back first.
        held.unlock();
        return done(answered);
    }
    std::optional<Clock::time_point> until;
    {
        std::lock_guard<std::mutex> held(m.lock);
        if (const auto it = m.asked.find(window.id); it != m.asked.end()) until = it->second.until;
    }
    // Nothing is pending, so `done` runs before this call returns.
    if (!until) return done(true);
    // Bounded as a read-back off the main thread is: the client draws at a new size first.
    auto settling = std::make_shared<Impl::Settling>();
    settling->done = std::move(done);
    // The bound runs from when the frame was asked, not from now. If it has passed already, the
    // timer gets 0 instead of a negative time.
    const double seconds = std::max(0.0, std::chrono::duration<double>(*until - Clock::now()).count());
    // The bound gives up behind whatever already waits on the main queue: after a stall of the
    // main thread, KWin's report of the frame can be waiting there beside the timer.
    auto giveUp = [impl = &m, alive = std::weak_ptr<bool>(m.alive), id = window.id, settling] {
        // An empty `done` means a report ended this settle first.
        if (!alive.lock() || !settling->done) return;
        auto& list = impl->settling[id];
        // Takes out this settle alone; others may wait for the same window, with timers of their
        // own.
        list.erase(std::remove(list.begin(), list.end(), settling), list.end());
        if (list.empty()) impl->settling.erase(id);
        if (auto late = std::exchange(settling->done, nullptr)) late(false);
    };
    settling->timer = m.queue.after(seconds, [impl = &m, alive = std::weak_ptr<bool>(m.alive), giveUp] {
        if (alive.lock()) impl->queue.post(giveUp);
    });
    m.settling[window.id].push_back(settling);
}

void KWinDesktop::beginWrites() {
    if (impl_->onMain()) ++impl_->writesOpen;
}

void KWinDesktop::endWrites() {
    // Pairs may nest, and the last `endWrites` calls the bridge: after two begins, the first end
    // does nothing and the second does. An end without a begin is ignored, so the count cannot
    // fall below 0. Calls off the main thread are ignored in both methods, so the count needs no
    // lock.
    if (!impl_->onMain() || impl_->writesOpen == 0) return;
    if (--impl_->writesOpen == 0) impl_->bridge->answerNow();
}

void KWinDesktop::setMinimized(WindowRef window, bool minimized) { impl_->simpleRequest(window, "minimized", minimized); }
void KWinDesktop::setFullScreen(WindowRef window, bool fullScreen) { impl_->simpleRequest(window, "fullScreen", fullScreen); }
void KWinDesktop::raise(WindowRef window) { impl_->simpleRequest(window, "raise"); }
void KWinDesktop::activate(WindowRef window) { impl_->simpleRequest(window, "activate"); }

std::unique_ptr<WindowWatch> KWinDesktop::watchWindows(Pid pid, WindowWatch::Callback callback) {
    return std::make_unique<KWinWatch>(*impl_, pid, std::move(callback));
}

// ---- WindowServer ----

std::optional<std::vector<WindowInfo>> KWinDesktop::onScreenWindows() {
    std::lock_guard<std::mutex> held(impl_->lock);
    if (!impl_->hello) return std::nullopt;
    std::vector<const Window*> shown;
    for (const auto& [ref, w] : impl_->windows)
        if (!w.special && !w.minimized) shown.push_back(&w);
    // Topmost first.
    std::sort(shown.begin(), shown.end(), [](const Window* a, const Window* b) { return a->stacking > b->stacking; });
    const wendrix::Point o = impl_->originLocked();
    std::vector<WindowInfo> out;
    for (const Window* w : shown) {
        WindowInfo info;
        info.layer = 0;
        info.ownerPid = w->pid;
        info.bounds = w->frame.offsetBy(-o.x, -o.y);
        // The same number as in `WindowRef`, so an entry can be matched with the other methods'
        // windows.
        info.number = static_cast<std::int64_t>(w->ref);
        info.alpha = 1.0;
        out.push_back(info);
    }
    return out;
}

Subscription KWinDesktop::onWindowsChanged(std::function<void()> handler) { return impl_->windowsChanged.add(std::move(handler)); }

// ---- Applications ----

Pid KWinDesktop::ownPid() { return static_cast<Pid>(::getpid()); }

std::vector<RunningApp> KWinDesktop::running() {
    std::lock_guard<std::mutex> held(impl_->lock);
    // A set, so that a process with several windows is listed once; the result is ordered by
    // process number.
    std::set<Pid> pids;
    for (const auto& [ref, w] : impl_->windows)
        if (w.pid > 0 && !w.special) pids.insert(w.pid);
    std::vector<RunningApp> out;
    for (const Pid pid : pids)
        if (auto app = impl_->appLocked(pid)) out.push_back(*app);
    return out;
}

std::optional<RunningApp> KWinDesktop::frontmost() {
    std::lock_guard<std::mutex> held(impl_->lock);
    const auto it = impl_->refs.find(impl_->activeKey);
    if (it == impl_->refs.end()) return std::nullopt;
    return impl_->appLocked(impl_->windows.at(it->second).pid);
}

std::optional<RunningApp> KWinDesktop::runningApplication(Pid pid) {
    std::lock_guard<std::mutex> held(impl_->lock);
    return impl_->appLocked(pid);
}

bool KWinDesktop::activate(Pid pid) {
    const auto window = mainWindowOf(pid);
    if (!window) return false;
    // Raises no claim of success: true means there was a window to send the request for.
    activate(*window);
    return true;
}

bool KWinDesktop::hide(Pid pid) {
    const auto all = windowsOf(pid);
    // Minimizing the windows is how an application is hidden. `onHidden` handlers hear of it when
    // the report of the last one makes `appLocked` find them all minimized.
    for (const WindowRef w : all) setMinimized(w, true);
    return !all.empty();
}

Subscription KWinDesktop::onActivated(Handler handler) { return impl_->activated.add(std::move(handler)); }
Subscription KWinDesktop::onLaunched(Handler handler) { return impl_->launched.add(std::move(handler)); }
Subscription KWinDesktop::onTerminated(Handler handler) { return impl_->terminated.add(std::move(handler)); }
Subscription KWinDesktop::onHidden(Handler handler) { return impl_->hidden.add(std::move(handler)); }
Subscription KWinDesktop::onShown(Handler handler) { return impl_->shown.add(std::move(handler)); }

// ---- ScreenSource ----

std::vector<Screen> KWinDesktop::screens() {
    std::lock_guard<std::mutex> held(impl_->lock);
    const wendrix::Point o = impl_->originLocked();
    std::vector<Screen> out;
    int n = 0;
    for (const RawScreen& raw : impl_->rawScreens) {
        ++n;
        Screen s;
        // The first screen lands at 0,0, and others may be negative: with the first at 1920,0 in
        // KWin, one at 0,0 comes out at -1920,0.
        s.frame = raw.frame.offsetBy(-o.x, -o.y);
        s.visibleFrame = raw.visible.offsetBy(-o.x, -o.y);
        if (!raw.name.empty()) s.identifier = raw.name;
        // Counted over all screens, named or not: a nameless one after a named one is "Screen 2".
        // That made-up name is for show, and `identifier` stays unset, as the number depends on
        // the order reported.
        s.name = raw.name.empty() ? "Screen " + std::to_string(n) : raw.name;
        out.push_back(s);
    }
    return out;
}

Subscription KWinDesktop::onScreensChanged(std::function<void()> handler) { return impl_->screensChanged.add(std::move(handler)); }
Subscription KWinDesktop::onSpaceChanged(std::function<void()> handler) { return impl_->spaceChanged.add(std::move(handler)); }

} // namespace platform::kwin
