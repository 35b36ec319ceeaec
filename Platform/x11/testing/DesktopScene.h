#pragma once

// One scene, two desktops: the same checks run on the simulated desktop and on a real X server
// with a window manager (openbox unless FENRO_TEST_WM names another), so the simulation the rest of the system is tested on behaves like the real thing.

#include "DesktopReader.h"
#include "SharedSession.h"
#include "XvfbSession.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::testing {

// A window to open, with the policies its application applies.
struct WindowSpec {
    wendrix::Rect frame{100, 100, 400, 300};
    enum class Kind { standard, dialog, utility } kind = Kind::standard;
    bool movable = true;
    bool fixedSize = false;
    bool fullScreen = false;
    bool minimized = false;
};

struct SceneWindow {
    WindowRef window;
    Pid pid = 0;
};

class DesktopScene {
public:
    virtual ~DesktopScene() = default;
    virtual ManagedWindows& windows() = 0;
    virtual WindowServer& server() = 0;
    virtual Applications& apps() = 0;
    // Opens a window in front of every other, of a new application; nothing when it failed.
    virtual std::optional<SceneWindow> open(const WindowSpec& spec) = 0;
    // The window's application quits.
    virtual void quit(const SceneWindow& w) = 0;
    // Runs what the desktop posted to the main thread until `condition` holds (bounded).
    virtual bool until(const std::function<bool()>& condition) = 0;
    // How far a frame read back may be from the one written.
    virtual double tolerance() const = 0;
    // The first screen's usable area: without the docks, panels and toolbars of the desktop.
    virtual wendrix::Rect usable() = 0;
    // Why windows cannot be minimized on this desktop (a window manager without minimizing);
    // nothing where they can.
    virtual std::optional<std::string> noMinimizing() const { return std::nullopt; }
};

class SimScene : public DesktopScene {
public:
    ManagedWindows& windows() override { return desktop; }
    WindowServer& server() override { return desktop; }
    Applications& apps() override { return desktop; }
    std::optional<SceneWindow> open(const WindowSpec& spec) override {
        const Pid pid = desktop.addApp("org.example.app" + std::to_string(++count), "App");
        const WindowRef e = desktop.addWindow(pid, spec.frame);
        SimWindow& w = desktop.window(e);
        w.positionSettable = spec.movable && !spec.fullScreen;
        w.sizeSettable = !spec.fixedSize && !spec.fullScreen;
        w.fullScreen = spec.fullScreen;
        w.minimized = spec.minimized;
        if (spec.kind == WindowSpec::Kind::dialog) w.kind = WindowKind::dialog;
        if (spec.kind == WindowSpec::Kind::utility) w.kind = WindowKind::utility;
        if (spec.fullScreen) w.frame = {0, 0, 1920, 1080};
        if (spec.minimized) {
            desktop.app(pid).focused.reset();
            desktop.app(pid).main.reset();
        } else {
            desktop.activate(pid); // a window manager focuses a new window
        }
        return SceneWindow{e, pid};
    }
    void quit(const SceneWindow& w) override { desktop.quit(w.pid); }
    bool until(const std::function<bool()>& condition) override { return condition(); }
    double tolerance() const override { return 0; }
    // The simulated desktop has no screens unless a test adds them: one bare 1920 × 1080 screen.
    wendrix::Rect usable() override {
        const auto screens = desktop.screens();
        return screens.empty() ? wendrix::Rect(0, 0, 1920, 1080) : screens[0].visibleFrame;
    }

    SimDesktop desktop;
    int count = 0;
};

class X11Scene : public DesktopScene {
public:
    // Nothing, with the reason, when no private X server can be started here.
    static std::unique_ptr<X11Scene> start(std::string* whyNot, XvfbSession::Options options = {}) {
        std::unique_ptr<X11Scene> scene(new X11Scene);
        scene->session = XvfbSession::start(options, whyNot);
        if (!scene->session) return nullptr;
        scene->desktop = x11::X11Desktop::open(scene->queue, scene->session->display(), whyNot);
        if (!scene->desktop) return nullptr;
        return scene;
    }
    // As `start` with the default options, on the desktop the tests of this program share (see
    // SharedSession): each scene begins as the first found it, and the desktop is put back so as
    // it ends.
    static std::unique_ptr<X11Scene> startShared(std::string* whyNot) {
        std::unique_ptr<X11Scene> scene(new X11Scene);
        scene->session = SharedSession::take(whyNot);
        if (!scene->session) return nullptr;
        scene->shared_ = true;
        scene->desktop = x11::X11Desktop::open(scene->queue, scene->session->display(), whyNot);
        if (!scene->desktop) return nullptr;
        return scene;
    }
    ~X11Scene() override {
        desktop.reset();
        if (shared_) SharedSession::giveBack(session);
    }
    ManagedWindows& windows() override { return *desktop; }
    WindowServer& server() override { return *desktop; }
    Applications& apps() override { return *desktop; }
    std::optional<SceneWindow> open(const WindowSpec& spec) override {
        const auto& f = spec.frame;
        std::vector<std::string> args{"--geometry", std::to_string(int(f.width)) + "x" + std::to_string(int(f.height)) + "+" +
                                                        std::to_string(int(f.x)) + "+" + std::to_string(int(f.y))};
        if (spec.kind == WindowSpec::Kind::dialog) args.insert(args.end(), {"--type", "dialog"});
        if (spec.kind == WindowSpec::Kind::utility) args.insert(args.end(), {"--type", "utility"});
        if (!spec.movable) args.push_back("--no-move");
        if (spec.fixedSize) {
            const std::string size = std::to_string(int(f.width)) + "x" + std::to_string(int(f.height));
            args.insert(args.end(), {"--min", size, "--max", size});
        }
        if (spec.fullScreen) args.insert(args.end(), {"--state", "fullscreen"});
        if (spec.minimized) args.push_back("--iconic");
        const auto client = session->openClient(args);
        if (!client) return std::nullopt;
        const SceneWindow w{x11::X11Desktop::windowRef(client->window), static_cast<Pid>(client->pid)};
        // A window manager focuses a new window, but not every one focuses a utility window (kwin):
        // it is activated as a click would.
        if (spec.kind == WindowSpec::Kind::utility) apps().activate(w.pid);
        // Opened: placed by the window manager and, unless it starts minimized, focused.
        auto opened = [&] {
            queue.runPending();
            return windows().position(w.window).has_value() &&
                   (spec.minimized || (apps().frontmost().has_value() && apps().frontmost()->pid == w.pid));
        };
        // KWin's focus-stealing prevention now and then keeps a new window of a client that
        // gives no user time behind the active one: it is then activated as a click would.
        if (!XvfbSession::waitFor(opened, 2.0) && !spec.minimized) apps().activate(w.pid);
        if (!until(opened)) return std::nullopt;
        // Not every window manager honours a window's wish to start minimized (mutter shows it):
        // the application then minimizes it itself.
        if (spec.minimized && !until([&] {
                if (windows().minimized(w.window) == std::optional<bool>(true)) return true;
                windows().setMinimized(w.window, true);
                return false;
            }))
            return std::nullopt;
        return w;
    }
    void quit(const SceneWindow& w) override { session->stop(w.pid); }
    bool until(const std::function<bool()>& condition) override {
        return XvfbSession::waitFor([&] {
            queue.runPending();
            return condition();
        }, 20.0);
    }
    double tolerance() const override { return 1; }
    wendrix::Rect usable() override { return desktop->screens().at(0).visibleFrame; }
    std::optional<std::string> noMinimizing() const override {
        if (session->windowManager() == "i3") return "i3 does not minimize windows: it has no place to keep them";
        return std::nullopt;
    }

    std::shared_ptr<XvfbSession> session;
    SimClock clock;
    SimMainQueue queue{clock};
    std::unique_ptr<x11::X11Desktop> desktop;

private:
    X11Scene() = default;
    bool shared_ = false;
};

} // namespace platform::testing
