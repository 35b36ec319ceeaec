// The program: a tray agent on an X11 desktop, one per user session.

#include "fenro/controller/model/EngineShelfRuntime.h"
#include "fenro/controller/model/FenroModel.h"
#include "wendrix/system/AppContext.h"
#include "fenro/app/shell/AppDelegate.h"
#include "fenro/app/automation/AutomationService.h"
#include "fenro/app/watchers/ClickTap.h"
#include "fenro/app/overlays/DragPreview.h"
#include "fenro/app/watchers/DragWatch.h"
#include "fenro/app/watchers/PointerWatch.h"
#include "fenro/app/watchers/ShelfInput.h"
#include "fenro/app/overlays/StackList.h"
#include "fenro/app/glyphs/AppIconImage.h"
#include "fenro/app/shelf/ShelfOverlayPanels.h"
#include "fenro/app/overlays/SnapOutline.h"
#include "fenro/app/overlays/Toast.h"
#include "fenro/app/shell/FenroApp.h"
#include "fenro/app/shell/AppWindows.h"
#include "fenro/app/services/Updater.h"
#include "fenro/app/glyphs/FenroIcon.h"
#include "fenro/app/controls/KeymapWatch.h"
#include "platform/qt/QtPasteboard.h"
#include "wendrix/views/windows/GlassWindow.h"
#include "fenro/app/services/MessageBoxes.h"
#include "fenro/app/shell/ModelController.h"
#include "fenro/app/shell/ProgramOptions.h"
#include "fenro/files/SettingsFile.h"
#include "platform/qt/JsonDefaults.h"
#include "platform/qt/AtSpiScreenReader.h"
#include "platform/qt/DesktopEdgeTiling.h"
#include "platform/qt/DesktopTitleBarClick.h"
#include "platform/qt/ManagerKeyBindings.h"
#include "platform/qt/KeysFirst.h"
#include "platform/qt/MainThreadWatch.h"
#include "platform/qt/LogOutput.h"
#include "platform/qt/QtDesktopCalls.h"
#include "platform/qt/QtDescriptorWatch.h"
#include "platform/qt/QtDisplayLink.h"
#include "platform/qt/QtSessionNotices.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtOwnWindows.h"
#include "platform/qt/QuitSignals.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/SteadyClock.h"
#include "platform/qt/X11DesktopSwitches.h"
#include "platform/qt/X11OverlayStacking.h"
#include "platform/StallWatch.h"
#include "platform/kwin/KWinDesktop.h"
#include "platform/kwin/KWinEnd.h"
#include "platform/kwin/KWinInput.h"
#include "platform/kwin/KWinOverlayStacking.h"
#include "platform/kwin/KWinPresence.h"
#include "platform/kwin/SessionChoice.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11HotKeys.h"
#include "fenro/app/services/KeysAfterWindowManager.h"
#include "platform/x11/X11Input.h"
#include "platform/x11/X11InstalledApps.h"
#include "platform/x11/StoredKeyCodes.h"
#include "platform/x11/X11SystemHotKeys.h"
#include "platform/x11/X11TrayLook.h"
#include "platform/qt/StatusNotifierItem.h"
#include "platform/x11/XkbKeyLabels.h"
#include "wendrix/system/XdgAutostart.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/system/HotKeys.h"
#include "wendrix/system/SystemCalls.h"
#include "wendrix/basics/Log.h"
#include "wendrix/identity/MainBundle.h"
#include "wendrix/identity/Product.h"
#include "wendrix/identity/OwnerConfig.h"
#include "wendrix/views/windows/DesktopKit.h"
#include "wendrix/system/KeyFieldServices.h"
#include "wendrix/store/StoreFolders.h"
#include "wendrix/views/windows/StandardCommands.h"
#include "platform/qt/QtText.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QTimer>

#include <chrono>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using platform::qt::qstr;
using platform::qt::stdstr;

namespace {

// How long after a termination signal the program ends at the latest (seconds): the rest of two
// seconds is left for the process's own exit.
constexpr double quitBound = 1.5;

void say(const std::string& line) { wendrix::Log::write(wendrix::MainBundle::identifier(), "fenro", line); }

// What `fenro --help` prints: the address forms and where the program keeps its files.
std::string helpText(const std::string& appId) {
    const auto settings = wendrix::StoreFolders::dataHome(wendrix::Environment::process()) / appId / "settings.json";
    const auto defaults = platform::qt::JsonDefaults::standardFile(appId);
    return std::string(fenro::ProgramOptions::usage()) +
           "\n"
           "Places windows with the keyboard and the mouse on an X11 desktop, from its tray icon. One copy\n"
           "runs per session: a second start hands its address (if any) to the running copy and exits.\n"
           "\n"
           "Addresses (asked about before they run):\n"
           "  fenro://do/<command>[?display=1...9][&window=pointer]\n"
           "  fenro://shelf/<shelf command>[?display=1...9][&column=1...9]\n"
           "  fenro://ignore[?app=<id>]         fenro://listen[?app=<id>]\n"
           "  fenro://layout/<8 hex digits>     fenro://workspace/<8 hex digits>\n"
           "\n"
           "Files:\n"
           "  settings  " + settings.string() + "  ($XDG_DATA_HOME/" + appId + "/settings.json)\n"
           "  program   " + defaults.string() + "  ($XDG_CONFIG_HOME/" + appId + "/defaults.json)\n"
           "  log       standard error, one line per entry with its time (the systemd journal, as fenro,\n"
           "            when it is neither a terminal nor a file); the settings window's General tab shows it,\n"
           "            with the details (stalls of the program) that FENRO_LOG=debug also writes out\n"
           "\n"
           "The commands are listed in fenro(1); scripts use fenroctl(1).\n";
}

// What the environment says of the session the program started in.
platform::kwin::SessionChoice::Signs sessionSigns() {
    const auto value = [](const char* name) { return stdstr(qEnvironmentVariable(name)); };
    return {value("XDG_SESSION_TYPE"), value("WAYLAND_DISPLAY"), value("QT_QPA_PLATFORM"), value("XDG_CURRENT_DESKTOP")};
}

// Answers --version, --help and a misuse; nothing when the program is to run.
std::optional<int> answerInfoOptions(const fenro::ProgramOptions& options) {
    switch (options.ask) {
    case fenro::ProgramOptions::Ask::version:
        std::printf("fenro %s\n", wendrix::AppContext::version().c_str());
        return 0;
    case fenro::ProgramOptions::Ask::help:
        std::fputs(helpText(wendrix::MainBundle::identifier()).c_str(), stdout);
        return 0;
    case fenro::ProgramOptions::Ask::misuse:
        std::fprintf(stderr, "fenro: %s\n%s", options.problem.c_str(), fenro::ProgramOptions::usage());
        return fenro::ProgramOptions::misuseStatus;
    case fenro::ProgramOptions::Ask::run:
        break;
    }
    return std::nullopt;
}

// The X server: other applications' windows, screens and applications over X11, global hot keys
// as key grabs, the Qt event loop for time and delayed work, and the watches that hand the
// server's events to that loop. Or, in Plasma's Wayland session, the same over KWin's script,
// global hot keys as KWin's global shortcuts. The window layer the controller and the pointer's watchers act through is
// made once, here.
struct Desktop {
    platform::qt::QtMainQueue queue;
    platform::qt::SteadyClock clock;
    std::unique_ptr<platform::x11::X11Desktop> x11;
    std::unique_ptr<platform::kwin::KWinDesktop> kwin;
    // The faces of the one of the two that runs.
    platform::ManagedWindows* windows = nullptr;
    platform::WindowServer* server = nullptr;
    platform::Applications* apps = nullptr;
    platform::ScreenSource* screens = nullptr;
    platform::SystemServices* system = nullptr;
    std::unique_ptr<platform::x11::X11HotKeys> keys;
    std::unique_ptr<wendrix::DesktopKit> kit;
    std::unique_ptr<platform::qt::QtDescriptorWatch> keyEvents;
    std::unique_ptr<platform::qt::KeysFirst> keysFirst;
    std::unique_ptr<platform::qt::QtDescriptorWatch> desktopEvents;
    platform::qt::QtOwnWindows ownWindows;
    std::optional<fenro::WindowLayer> layer;

    // Reaches the X server and its key grabs; false, with why, when either is out of reach.
    bool open(QApplication& app, std::string& why) {
        x11 = platform::x11::X11Desktop::open(queue, {}, &why);
        if (!x11) {
            why = "cannot reach the X server: " + why;
            return false;
        }
        // The main thread hears the window manager's answers as they come; it never waits for them.
        x11->keepThisThreadFree();
        keys = platform::x11::X11HotKeys::open({}, &why);
        if (!keys) {
            why = "cannot use global shortcuts on this X server: " + why;
            return false;
        }
        x11->setKeyboardLetGo([hotKeys = keys.get()] { hotKeys->letGoOfKeyboard(); });
        // The kit's views and animations: this queue and clock, and the desktop's look and motion.
        kit = std::make_unique<wendrix::DesktopKit>(queue, clock, *x11);
        // A press is one command: the desktop looks at its socket once for it.
        auto dispatchKeys = [this] {
            platform::StallWatch::Doing doing("hot keys");
            platform::x11::X11Desktop::OneCommand command(*x11);
            keys->dispatch();
        };
        keyEvents = std::make_unique<platform::qt::QtDescriptorWatch>(keys->fileDescriptor(), dispatchKeys);
        // Presses read in while the connection waited for a reply no longer show on the descriptor.
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
                         [this, dispatchKeys] {
                             if (keys->hasQueuedEvents()) dispatchKeys();
                         });
        // A press that came in is handled before any drawing the event loop has pending (a redraw
        // asked for, a window exposed): an overlay's paint never holds up a shortcut.
        keysFirst = std::make_unique<platform::qt::KeysFirst>(
            keys->fileDescriptor(), [this] { return keys->hasQueuedEvents(); }, dispatchKeys);
        // What the server reports between commands keeps the windows' kept states current, so a
        // press finds them without a wait.
        auto takeEvents = [this] {
            platform::StallWatch::Doing doing("desktop events");
            x11->takeEvents();
        };
        desktopEvents = std::make_unique<platform::qt::QtDescriptorWatch>(x11->fileDescriptor(), takeEvents);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, takeEvents);
        windows = x11.get(), server = x11.get(), apps = x11.get(), screens = x11.get(), system = x11.get();
        layer.emplace(fenro::WindowLayer{*x11, *x11, *x11, ownWindows, clock});
        return true;
    }

    // KWin's script, loaded into the session's KWin from `folder`; what it reports comes in as
    // the loop runs.
    void openKWin(const std::filesystem::path& folder) {
        kwin = std::make_unique<platform::kwin::KWinDesktop>(queue, QDBusConnection::sessionBus(), folder, say);
#ifdef FENRO_TEST_HOOKS
        // A test hook of the test build: FENRO_TEST_OWN_WINDOWS_LATE_MS=<ms> has the script take
        // each request that places one of the program's own windows that late, as a main thread
        // busy when the script asks for its requests holds them, so that a test sees KWin show
        // an overlay before the script places it.
        if (const int ms = qEnvironmentVariableIntValue("FENRO_TEST_OWN_WINDOWS_LATE_MS"); ms > 0) kwin->holdOwnWindowRequests(ms);
#endif
        kit = std::make_unique<wendrix::DesktopKit>(queue, clock, *kwin);
        windows = kwin.get(), server = kwin.get(), apps = kwin.get(), screens = kwin.get(), system = kwin.get();
        layer.emplace(fenro::WindowLayer{*kwin, *kwin, *kwin, ownWindows, clock});
        kwin->start([](bool ready, const std::string& why) {
            if (!ready) say("KWin's script does not run (" + why + "): other windows cannot be placed in this session");
        });
    }
};

// Keys named as the keyboard layout prints them, for the shortcut sheet and the recorders;
// without the keyboard extension, by the kit's own names.
struct KeyNames {
    struct NoKeyLabels final : platform::KeyLabels {
        std::optional<std::string> keyText(std::uint16_t) override { return std::nullopt; }
    } none;
    std::unique_ptr<platform::x11::XkbKeyLabels> xkb;
    std::unique_ptr<fenro::KeymapWatch> keymapWatch;

    explicit KeyNames(QApplication& app) {
        if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>())
            xkb = platform::x11::XkbKeyLabels::fromConnection(x11->connection());
        if (xkb) {
            xkb->watchKeymap();
            keymapWatch = std::make_unique<fenro::KeymapWatch>(
                [labels = xkb.get()](const void* event) { return labels->announcesNewKeymap(event); },
                [labels = xkb.get()] { return labels->reload(); });
        }
    }

    platform::KeyLabels& labels() { return xkb ? static_cast<platform::KeyLabels&>(*xkb) : none; }

    // What the shortcut recorders are made over: they and the settings' key texts name keys the
    // same way, read the X keycodes as the desktop stores them and hold off `hotKeys` while one
    // records.
    wendrix::KeyFieldServices recorders(wendrix::HotKeys& hotKeys) {
        wendrix::KeyFieldServices services;
        services.hotKeys = &hotKeys;
        services.labels = &labels();
        services.keyCode = [](std::uint32_t scanCode) { return platform::x11::StoredKeyCodes::fromX(scanCode); };
        return services;
    }
};

// What the controller is given beside the desktop: the system's reserved keys, the shelf's
// animation clock and session notices, the window manager's edge tiling, the screen reader and
// a settings file dropped in at launch.
struct ControllerParts {
    platform::x11::X11SystemHotKeys systemHotKeys;
    platform::qt::QtDisplayLink displayLink;
    platform::qt::QtSessionNotices sessionNotices;
    platform::qt::DesktopEdgeTiling edgeTiling;
    platform::qt::DesktopTitleBarClick titleBarClick;
    platform::Subscription managerWatch;
    platform::Subscription edgeTilingLog;
    platform::Subscription titleBarLog;
    platform::qt::AtSpiScreenReader screenReader;

    explicit ControllerParts(Desktop& desktop)
        : edgeTiling([windows = desktop.windows] { return windows->windowManagerName(); }),
          titleBarClick([windows = desktop.windows] { return windows->windowManagerName(); }) {
        // The window manager's own edge tiling and title-bar double-click, followed when another
        // window manager takes over.
        managerWatch = desktop.windows->onWindowManagerChanged([this] {
            edgeTiling.managerChanged();
            titleBarClick.managerChanged();
        });
        // Each line once it is read: xfconf answers later.
        auto sayEdgeTiling = [this, said = std::make_shared<std::pair<std::string, std::string>>()] {
            if (edgeTiling.reading()) return;
            const auto state = [](std::optional<bool> on) -> std::string { return on ? (*on ? "on" : "off") : "unread"; };
            const platform::ManagerTiling t = edgeTiling.current();
            const std::string tiling =
                t.setting.empty() ? std::string() : "window manager tiling: " + t.manager + " sides " + state(t.sides) + ", top " + state(t.top);
            const platform::ManagerFlip f = edgeTiling.flip();
            const std::string flip = f.setting.empty() ? std::string() : "window manager edge flip: " + f.manager + " " + state(f.on) + " (" + f.setting + ")";
            if (!tiling.empty() && tiling != said->first) say(tiling);
            if (!flip.empty() && flip != said->second) say(flip);
            *said = {tiling, flip};
        };
        sayEdgeTiling();
        edgeTilingLog = edgeTiling.onChanged(sayEdgeTiling);
        // The title-bar double-click, where the window manager's setting names one.
        auto sayTitleBar = [this, said = std::make_shared<std::string>()] {
            std::string line;
            switch (titleBarClick.doubleClick()) {
            case platform::TitleBarAction::maximize: line = "maximize"; break;
            case platform::TitleBarAction::minimize: line = "minimize"; break;
            case platform::TitleBarAction::shade: line = "shade"; break;
            case platform::TitleBarAction::nothing: line = "nothing"; break;
            case platform::TitleBarAction::other: break;
            }
            if (!line.empty() && line != *said) say("window manager title-bar double-click: " + line);
            *said = line;
        };
        sayTitleBar();
        titleBarLog = titleBarClick.onChanged(sayTitleBar);
        // The desktop's screen reader, where the settings note what it takes.
        if (desktop.x11) desktop.x11->setScreenReader([this] { return screenReader.enabled(); });
    }

    fenro::FenroModel::Services services(Desktop& desktop, wendrix::HotKeys& hotKeys, const wendrix::AppContext& context) {
        fenro::FenroModel::Services services{*desktop.layer, *desktop.screens, *desktop.system, desktop.queue, hotKeys};
        services.makeShelf = fenro::EngineShelfRuntime::make;
        services.systemHotKeys = &systemHotKeys;
        services.displayLink = &displayLink;
        services.session = &sessionNotices;
        services.edgeTiling = &edgeTiling;
        services.titleBarClick = &titleBarClick;
        // A settings file dropped into the application folder, read once at launch.
        services.settingsFileAtLaunch = [folder = context.folders().app]()
            -> std::optional<std::variant<fenro::FenroSettings, std::string>> {
            auto read = fenro::SettingsFile::importAtLaunch(folder, std::chrono::system_clock::now());
            if (!read) return std::nullopt;
            if (const auto* problem = std::get_if<fenro::SettingsFile::Problem>(&*read)) return problem->description();
            return std::get<fenro::FenroSettings>(std::move(*read));
        };
        return services;
    }
};

// The system calls and modal boxes the controller reaches through its dialogs: panels, opening
// addresses and installed applications, open at login, confirmations and alerts.
struct SystemCallsParts {
    platform::QtDesktopCalls desktopCalls;
    platform::x11::X11InstalledApps installedApps;
    // Open at login is the user's autostart entry for this program.
    wendrix::XdgAutostart autostart;

    SystemCallsParts(const std::string& appId, const wendrix::AppContext& context)
        : autostart(wendrix::XdgAutostart::forThisProcess(appId, context.product().name, wendrix::Environment::process())) {}

    // The controller's dialogs: the live system calls over these parts, and message boxes titled
    // with the program's name.
    fenro::Dialogs dialogs(const std::string& name) {
        wendrix::SystemCalls::Services systemCalls;
        systemCalls.desktop = &desktopCalls;
        systemCalls.apps = &installedApps;
        systemCalls.login = &autostart;
        return fenro::MessageBoxes::dialogs(name, wendrix::SystemCalls::live(systemCalls));
    }
};

// The overlays the controller's notes, placements, gestures and shelf show.
struct Overlays {
    // In KWin's session the script places the overlays.
    std::unique_ptr<platform::OverlayStacking> stacking;
    fenro::Toast toast;
    fenro::SnapOutline outline;
    fenro::DragPreview dragPreview;
    fenro::DragPreview shelfMark;
    // The shelf's drop mark, map, tab strips and look.
    fenro::ShelfOverlayPanels shelfPanels;
    // Pointer gestures show a preview of their own.
    fenro::DragPreview pointerPreview;

    Overlays(Desktop& desktop, platform::InstalledApps& installedApps)
        : stacking(desktop.kwin ? std::unique_ptr<platform::OverlayStacking>(std::make_unique<platform::kwin::KWinOverlayStacking>(*desktop.kwin))
                                : std::make_unique<platform::qt::X11OverlayStacking>()),
          toast(*desktop.screens, desktop.queue, stacking.get()), outline(*desktop.screens, stacking.get()),
          dragPreview(*desktop.screens, desktop.queue, stacking.get()), shelfMark(*desktop.screens, desktop.queue, stacking.get()),
          shelfPanels(shelfMark, {*desktop.screens, desktop.queue, stacking.get()},
                      [&installedApps](const std::optional<std::string>& app) {
                          return fenro::appIconImage(installedApps, app, 36);
                      }),
          pointerPreview(*desktop.screens, desktop.queue, stacking.get()) {}
};

// The mouse and the modifier keys across the desktop, and what watches them: dragging to edges,
// clicks, pointer gestures, the stack list at a stacked window's corner and the shelf's swipes.
// Without the input none of them runs; in KWin's session, on the moves KWin reports, only the
// drag to an edge runs.
struct Watchers {
    std::unique_ptr<platform::x11::X11Input> x11Input;
    // In KWin's session: the windows the user moves with the pointer, as KWin reports them.
    std::unique_ptr<platform::kwin::KWinInput> kwinInput;
    platform::Subscription kwinMoves;
    platform::InputSource* input = nullptr;
    std::string inputWhy;
    std::unique_ptr<platform::qt::QtDescriptorWatch> inputEvents;
    std::unique_ptr<fenro::DragWatch> drags;
    std::unique_ptr<fenro::ClickTap> clicks;
    std::unique_ptr<fenro::PointerWatch> pointer;
    std::unique_ptr<fenro::StackList> stacks;
    std::unique_ptr<fenro::ShelfInput> shelfInput;
#ifdef FENRO_TEST_HOOKS
    platform::Subscription testStall;
#endif

    Watchers(QApplication& app, Desktop& desktop, Overlays& overlays, platform::InstalledApps& installedApps) {
        if (desktop.kwin) {
            // Only the drag to an edge runs on what KWin tells of the pointer.
            kwinInput = std::make_unique<platform::kwin::KWinInput>(desktop.clock);
            kwinMoves = desktop.kwin->onUserMove([in = kwinInput.get()](const platform::kwin::UserMove& move) { in->take(move); });
            input = kwinInput.get();
            drags = std::make_unique<fenro::DragWatch>(*input, overlays.dragPreview, desktop.queue, desktop.clock);
            return;
        }
        platform::x11::X11Input::Options inputOptions;
        inputOptions.own = &desktop.ownWindows;
        inputOptions.queue = &desktop.queue;
        inputOptions.rootOrigin = [x11 = desktop.x11.get()] { return x11->rootOrigin(); };
        std::tie(inputOptions.doubleClickTime, inputOptions.doubleClickDistance) = desktop.x11->doubleClick();
        x11Input = platform::x11::X11Input::open(desktop.clock, inputOptions, &inputWhy);
        if (!x11Input) return;
        input = x11Input.get();
#ifdef FENRO_TEST_HOOKS
        // A test hook of the test build: FENRO_TEST_STALL_AT_POINTER_MS=<ms> holds the main thread
        // that long, once, as it first hears the pointer move, so that a test presses and drags
        // while the program is held up, as a busy machine holds it.
        if (const int ms = qEnvironmentVariableIntValue("FENRO_TEST_STALL_AT_POINTER_MS"); ms > 0)
            testStall = input->monitor(platform::InputSource::Scope::global, platform::InputEvent::bit(platform::InputEvent::Type::mouseMoved),
                                       [this, ms](const platform::InputEvent&) {
                                           testStall.cancel();
                                           wendrix::Log::write("fenro", "fenro", "test stall: the main thread held " + std::to_string(ms) + " ms");
                                           platform::StallWatch::Doing doing("test stall");
                                           std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                                       });
#endif
        inputEvents = std::make_unique<platform::qt::QtDescriptorWatch>(x11Input->fileDescriptor(), [this] {
            platform::StallWatch::Doing doing("pointer input");
            x11Input->dispatch();
        });
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, [this] {
            platform::StallWatch::Doing doing("pointer input");
            if (x11Input->hasQueuedEvents()) x11Input->dispatch();
        });
        drags = std::make_unique<fenro::DragWatch>(*input, overlays.dragPreview, desktop.queue, desktop.clock);
        clicks = std::make_unique<fenro::ClickTap>(*input, desktop.queue);
        pointer = std::make_unique<fenro::PointerWatch>(
            fenro::PointerWatch::Services{*desktop.layer, *desktop.screens, desktop.queue, *input, overlays.pointerPreview,
                                          overlays.stacking.get()});
        stacks = std::make_unique<fenro::StackList>(fenro::StackList::Services{*desktop.layer, *desktop.screens, desktop.queue, installedApps,
                                                                               fenro::StackList::movesOf(*input), overlays.stacking.get()});
        shelfInput = std::make_unique<fenro::ShelfInput>(fenro::ShelfInput::Services{*input, desktop.queue, desktop.clock});
    }

    // The watchers act on `model` (none: on nothing); `model` is the controller's slot, read
    // afresh by the stack list at each rest.
    void setModel(fenro::FenroModel* model, const std::unique_ptr<fenro::FenroModel>* slot) {
        if (drags) drags->setModel(model);
        if (clicks) clicks->setModel(model);
        if (pointer) pointer->setModel(model);
        if (shelfInput) shelfInput->setModel(model);
        if (model && input) model->hooks.buttonsDown = [this] { return input->pressedButtons() != 0; };
        if (model) model->hooks.inputReach = reach();
        if (!stacks) return;
        if (!slot) {
            stacks->setController({});
            return;
        }
        stacks->setController(fenro::StackList::Controller{
            [slot]() -> std::optional<fenro::FenroSettings> {
                if (!*slot) return std::nullopt;
                return (*slot)->settings();
            },
            [slot] { return *slot ? (*slot)->context().accent() : wendrix::AccentPair::fenro(); }});
    }

    // What the input lets the program hear, for the settings to leave out what needs more.
    fenro::InputReach reach() const {
        if (kwinInput) return fenro::InputReach::kwinScript();
        if (!x11Input) return fenro::InputReach::withoutInputExtension();
        return fenro::InputReach::everything(x11Input->barriersAvailable());
    }

    fenro::AppDelegate::Runtimes runtimes() const {
        return fenro::AppDelegate::Runtimes{clicks.get(), drags.get(), pointer.get(), stacks.get(), shelfInput.get()};
    }
};

// The window manager's own keys first (on X11): ours are registered once it has taken them,
// and again whenever it takes new key bindings (openbox marks a new reading of its configuration
// on the root; marco, metacity and xfwm4 follow their settings, which are heard here too).
struct WindowManagerKeys {
    fenro::KeysAfterWindowManager* gate = nullptr;
    std::optional<platform::qt::ManagerKeyBindings> managerKeys;
    std::optional<fenro::KeysAfterWindowManager> keysAfterManager;
    // Gone before the gate they call.
    platform::Subscription seenChanged, keysAnnounced;

    WindowManagerKeys(Desktop& desktop, wendrix::HotKeys& hotKeys) {
        if (!desktop.keys) return;
        managerKeys.emplace([x11 = desktop.x11.get()] { return x11->windowManagerName(); },
                            [this](const std::string& where) {
                                if (gate) gate->announced(where + " changed");
                            });
        keysAfterManager.emplace(
            desktop.queue, hotKeys,
            fenro::KeysAfterWindowManager::Root{
                [&desktop] {
                    const auto seen = desktop.x11->windowManagerSeen();
                    return fenro::KeysAfterWindowManager::Seen{seen.check, seen.clientList};
                },
                // A window manager that has just started may name itself a moment after its check
                // window shows: the places of its key bindings are looked up again with every change.
                [&desktop, this](std::function<void()> changed) {
                    seenChanged = desktop.x11->onWindowManagerSeenChanged([this, changed = std::move(changed)] {
                        managerKeys->managerChanged();
                        changed();
                    });
                },
                // Once it has settled in, it has named itself.
                [this] { managerKeys->managerChanged(); }},
            say);
        gate = &*keysAfterManager;
        keysAnnounced = desktop.x11->onKeyBindingsAnnounced([this] { keysAfterManager->announced("it read its configuration again"); });
    }
};

// The tray's colours and background, for the icon's ink; the tray's changes read as they come.
struct TrayColours {
    std::unique_ptr<platform::x11::X11TrayLook> look;
    std::unique_ptr<platform::qt::QtDescriptorWatch> events;
    QObject reader; // goes before the reader it calls

    explicit TrayColours(const std::function<void(const std::string&)>& log) {
        std::string why;
        look = platform::x11::X11TrayLook::open({}, &why);
        if (!look) {
            log("the tray's colours cannot be read (" + why + "): the icon is drawn in the desktop's look");
            return;
        }
        platform::x11::X11TrayLook* tray = look.get();
        events = std::make_unique<platform::qt::QtDescriptorWatch>(tray->fileDescriptor(), [tray] { tray->takeEvents(); });
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &reader,
                         [tray] { tray->takeEvents(true); });
    }
};

// One line format for the program's own lines and Qt's; started with neither a terminal nor a
// file for them (as the session bus starts it), the lines go to the journal.
void startLog() {
    wendrix::Log::setProgram("fenro");
    platform::qt::LogOutput::takeQtMessages();
    wendrix::Log::setShowsDebug(qEnvironmentVariable("FENRO_LOG") == QLatin1String("debug"));
    platform::qt::LogOutput::toJournalWhenDetached();
}

// Other applications' windows are reached through X11, or in Plasma's Wayland session through
// KWin; no other Wayland desktop lets a program place them. Sets Qt's platform for the road
// taken: whether it is KWin's; none, said, when the session offers neither.
std::optional<bool> chooseRoad() {
    const platform::kwin::SessionChoice::Signs signs = sessionSigns();
    const auto road = platform::kwin::SessionChoice::road(
        signs, platform::kwin::SessionChoice::wayland(signs) && platform::kwin::KWinPresence::onSessionBus());
    if (road == platform::kwin::SessionChoice::Road::unsupported) {
        say(platform::kwin::SessionChoice::unsupportedText(signs));
        return std::nullopt;
    }
    const bool onKWin = road == platform::kwin::SessionChoice::Road::kwin;
    // In Plasma's Wayland session the program's own windows are Wayland windows.
    if (onKWin) qputenv("QT_QPA_PLATFORM", "wayland");
    // KWin draws their frames itself; without decorations of its own Qt does not load the
    // graphics driver for them (which keeps memory it never gives back) when the first overlay shows.
    if (onKWin && !qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            say("no X11 display: DISPLAY is not set; Fenro runs in an X11 session, on the display DISPLAY names");
            return std::nullopt;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    return onKWin;
}

// Names the application as the desktop shows it; its identifier.
std::string nameApplication() {
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string appId = wendrix::MainBundle::identifier();
    // The windows' class (WM_CLASS) is the application's name: the task bar groups them under
    // "Fenro", as the desktop entry's StartupWMClass says; the entry itself is named by the
    // identifier.
    QApplication::setApplicationName(qstr(wendrix::Product::from(wendrix::OwnerConfig::main()).name));
    QGuiApplication::setDesktopFileName(qstr(appId));
    // Every window's icon (the window manager's task list shows it) and the settings header's.
    QApplication::setWindowIcon(fenro::FenroIcon::icon());
    return appId;
}

// Claims the session's one copy; the exit status when this copy is not to run.
// `early`: the outcome of handing the address over before the toolkit started, where a running
// copy was reached then.
std::optional<int> claimInstance(platform::SingleInstance& instance, const std::string& address,
                                 std::optional<platform::SingleInstance::Role> early = std::nullopt) {
    switch (early ? *early : instance.claim(qstr(address))) {
    case platform::SingleInstance::Role::forwarded:
        say(address.empty() ? "already running; this copy exits"
                            : "already running; the address went to the running copy and this copy exits");
        return 0;
    case platform::SingleInstance::Role::failed:
        say("cannot make sure that only one copy runs: " + stdstr(instance.error()));
        return 1;
    case platform::SingleInstance::Role::primary:
        break;
    }
    return std::nullopt;
}

// The application's context: its identity and accent, and its defaults in the JSON file of the
// program (or of a suite).
std::shared_ptr<wendrix::AppContext> makeContext(const std::string& appId, const std::vector<std::string>& arguments) {
    return wendrix::AppContext::make(
        appId, wendrix::AccentPair::fenro(), wendrix::OwnerConfig::main(), arguments, false,
        [&appId](const std::optional<std::string>& suite) -> std::shared_ptr<platform::Defaults> {
            if (suite) return std::make_shared<platform::qt::JsonDefaults>(std::filesystem::path(*suite) / "defaults.json");
            return std::make_shared<platform::qt::JsonDefaults>(platform::qt::JsonDefaults::standardFile(appId));
        });
}

// Addresses from later starts (a start without one is a reopen), and the application's turns
// to the front and to quitting, handed to the delegate.
void followApplication(QApplication& app, platform::SingleInstance& instance, fenro::AppDelegate& delegate) {
    instance.onAddress = [&delegate](const QString& forwarded) {
        platform::StallWatch::Doing doing("a later start");
        if (forwarded.isEmpty()) delegate.reopen();
        else delegate.openAddress(stdstr(forwarded));
    };
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, [&delegate](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) delegate.didBecomeActive();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&delegate, &instance] {
        // A later start from now on is told no one answers, and does not hand its address to a
        // program that will not act on it.
        instance.close();
        delegate.willTerminate();
    });
}

// Open at login: an entry written by this program where it lay before (built, then installed,
// or moved) now starts it where it is.
void followAutostart(fenro::AppDelegate& delegate, wendrix::XdgAutostart& autostart) {
    const auto followed = autostart.followProgram();
    if (!followed) return;
    const std::string entry = autostart.fileOf("").string();
    if (followed->error)
        delegate.model().log("open at login: " + entry + " still starts " + followed->was + ": " + followed->error->message);
    else
        delegate.model().log("open at login: " + entry + " now starts " + followed->now + " (it started " + followed->was + ")");
}

// Automation on the session bus, once the controller has started; callers of this user only.
std::unique_ptr<fenro::AutomationService> publishAutomation(fenro::FenroModel* model, fenro::AppDelegate& delegate) {
    if (!model) return nullptr;
    std::unique_ptr<fenro::CallerUsers> callerUsers;
#ifdef FENRO_TEST_HOOKS
    // A test hook: FENRO_TEST_CALLER_USER_MS=<ms> holds the bus's word on each caller's user
    // that long, as a slow bus would, so a test sees callers wait on it.
    if (const int ms = qEnvironmentVariableIntValue("FENRO_TEST_CALLER_USER_MS"); ms > 0)
        callerUsers = fenro::CallerUsers::held(fenro::CallerUsers::ofBus(), ms, [&delegate](const std::string& line) { delegate.model().log(line); });
#endif
    auto automation = std::make_unique<fenro::AutomationService>(*model, QDBusConnection::sessionBus(), ::getuid(), std::move(callerUsers));
    if (QString busWhy; !automation->publish(&busWhy)) {
        delegate.model().log("automation not on the session bus: " + stdstr(busWhy));
        return nullptr;
    }
    // A session bus that ends (its daemon restarted) takes the service with it: the service
    // joins the next one on a connection of its own, each under a new name.
    automation->keepOnBus(
        [serial = 0]() mutable {
            if (serial > 0) QDBusConnection::disconnectFromBus(QStringLiteral("fenro-automation-%1").arg(serial));
            return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fenro-automation-%1").arg(++serial));
        },
        1000);
    return automation;
}

// What this session lacks, in the log.
void noteMissing(fenro::AppDelegate& delegate, const Watchers& watchers) {
    if (!watchers.input)
        delegate.model().log("no mouse input on this X server (" + watchers.inputWhy +
                             "): dragging to edges, clicks, pointer gestures, the stack list and shelf swipes do not run");
    else if (watchers.kwinInput)
        delegate.model().log("KWin tells its scripts of windows moved with the pointer, not of the pointer's buttons and keys: "
                             "dragging to edges runs; clicks, pointer gestures, the stack list and shelf swipes do not");
}

// The event loop, under the stall watch (started once the loop's other handlers are in place;
// its lines are details of the log: in the log window, on standard error with FENRO_LOG=debug),
// until the program quits.
void runLoop(platform::qt::WatchedApplication& app, fenro::AppDelegate& delegate) {
    app.watch().start([&delegate](const std::string& line) { delegate.model().logDetail(line); });
#ifdef FENRO_TEST_HOOKS
    // A test hook of the test build: FENRO_TEST_STALL_MS=<ms> holds the main thread that long,
    // once, as soon as the loop runs, so a test sees the stall watch name it.
    if (const int ms = qEnvironmentVariableIntValue("FENRO_TEST_STALL_MS"); ms > 0)
        QTimer::singleShot(0, &app, [ms] {
            platform::StallWatch::Doing doing("test stall");
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        });
#endif
    app.exec();
    app.watch().stop();
}

// What runs once the parts are made: the tray icon and the panel its click opens over the
// controller, the controller's start, automation, and the event loop until the program quits.
void launch(platform::qt::WatchedApplication& app, fenro::AppDelegate& delegate, Desktop& desktop, fenro::FenroModel* model,
            platform::KeyLabels& keyLabels, SystemCallsParts& systemCalls, const Watchers& watchers) {
    platform::qt::X11DesktopSwitches desktopSwitches;
    followAutostart(delegate, systemCalls.autostart);
    TrayColours tray([&delegate](const std::string& line) { delegate.model().log(line); });
    // The icon for a StatusNotifierItem host (see FenroApp): its lines go to the log.
    platform::qt::StatusNotifierItem statusNotifier(QStringLiteral("fenro"), [&delegate](const std::string& line) { delegate.model().log(line); });
    fenro::FenroApp scene(delegate, fenro::FenroApp::PanelSource{*model, keyLabels, desktopSwitches}, tray.look.get(), &statusNotifier);
    QObject::connect(desktop.kit.get(), &wendrix::DesktopKit::appearanceChanged, &app, [&scene] { scene.refreshIcon(); });
    // Automation goes on the bus once the program takes requests: a call the bus started the
    // program for waits there until then (in Plasma's Wayland session, until KWin's script has
    // told of the windows it acts on).
    std::unique_ptr<fenro::AutomationService> automation;
    delegate.onReady = [&automation, model, &delegate] { automation = publishAutomation(model, delegate); };
    delegate.didFinishLaunching();
    noteMissing(delegate, watchers);
    runLoop(app, delegate);
    delegate.onReady = nullptr;
}

// How the delegate learns that the desktop knows whether a window manager runs: KWin's desktop
// knows once its script has first reported; the X server's at once.
std::function<void(std::function<void()>)> managerKnown(Desktop& desktop) {
    if (!desktop.kwin) return {};
    return [kwin = desktop.kwin.get()](std::function<void()> known) { kwin->whenAnswered(std::move(known)); };
}

// Makes the program's parts over the open desktop and runs it.
int run(platform::qt::WatchedApplication& app, Desktop& desktop, platform::SingleInstance& instance, const std::string& appId,
        const std::string& address, const std::vector<std::string>& arguments) {
    // The program's one registry of global shortcuts, over the desktop's hot keys.
    wendrix::HotKeys hotKeys(desktop.kwin ? &desktop.kwin->hotKeys() : static_cast<platform::HotKeyService*>(desktop.keys.get()));
    WindowManagerKeys managerKeys(desktop, hotKeys);
    KeyNames keyNames(app);
    platform::KeyLabels& keyLabels = keyNames.labels();

    const auto context = makeContext(appId, arguments);
    ControllerParts controllerParts(desktop);
    SystemCallsParts systemCalls(appId, *context);
    fenro::FenroModel::Services services = controllerParts.services(desktop, hotKeys, *context);
    services.keyFields = keyNames.recorders(hotKeys);
    services.dialogs = systemCalls.dialogs(context->product().name);
    Overlays overlays(desktop, systemCalls.installedApps);
    Watchers watchers(app, desktop, overlays, systemCalls.installedApps);
    // Made at launch, so an update framework (this build has none) would start at once.
    fenro::Updater updater(wendrix::OwnerConfig::main(), nullptr, desktop.queue);

    // The controller is made when first asked for, and outlives the delegate.
    std::unique_ptr<fenro::FenroModel> model;
    fenro::AppDelegate delegate(
        [&] {
            model = std::make_unique<fenro::FenroModel>(context, services, false, wendrix::ManagerPresence::Check{}, arguments);
            watchers.setModel(model.get(), &model);
            model->hooks.shelfOverlays = &overlays.shelfPanels;
            overlays.shelfPanels.setModel(model.get());
            return std::make_unique<fenro::ModelController>(*model);
        },
        fenro::AppDelegate::Desktop{*desktop.windows, *desktop.apps, desktop.queue, &desktop.ownWindows, &keyLabels, managerKnown(desktop)},
        fenro::AppDelegate::Overlays{&overlays.toast, &overlays.outline},
        watchers.runtimes());

    // Every window of the program answers the standard commands: Settings…, Quit, Find and Close.
    wendrix::StandardCommands::installInEveryWindow(wendrix::StandardCommands(
        context->product().name, [&delegate] { delegate.openSettings(); }, [quit = services.dialogs.system.quit] { quit(); }));

    // The settings, log and onboarding windows, over the real controller.
    platform::QtPasteboard pasteboard;
    delegate.makeWindows = [&]() -> std::unique_ptr<fenro::AppWindowsPort> {
        if (!model) return nullptr;
        return std::make_unique<fenro::AppWindows>(*model, updater, std::make_unique<wendrix::GlassWindow>(false, false),
                                                   std::make_unique<wendrix::GlassWindow>(false, false), pasteboard, desktop.queue,
                                                   keyLabels);
    };
    followApplication(app, instance, delegate);
    // Started by the session bus for a call, or with an address: the command acts on the window
    // in front, and the guide leaves it the keyboard.
    delegate.startCarriesCommand = qEnvironmentVariableIsSet("DBUS_STARTER_ADDRESS");
    if (!address.empty()) delegate.openAddress(address);

    // Termination signals quit through the event loop, so the controller stops as usual.
    platform::QuitSignals quitSignals({SIGTERM, SIGINT});
    quitSignals.onSignal = [&delegate](int signal) {
        delegate.model().log(std::string("quitting on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        QCoreApplication::quit();
    };
    // Ended within two seconds of the signal whatever the X server, the window manager or the bus
    // do meanwhile: the toolkit's own teardown waits on an X server that has stopped answering.
    quitSignals.boundQuit(quitBound, 0);

    // The tray icon and the panel its click opens, over the controller (made here if not yet).
    delegate.model();
    launch(app, delegate, desktop, model.get(), keyLabels, systemCalls, watchers);
    hotKeys.setService(nullptr);
    watchers.setModel(nullptr, nullptr);
    overlays.shelfPanels.setModel(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = fenro::ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto answered = answerInfoOptions(options)) return *answered;
    startLog();
    // A later start hands its address to the running copy before it starts the toolkit (which
    // connects to the display, loads its plugins and reads the desktop's settings).
    const std::string& address = options.address;
    platform::SingleInstance instance(platform::SingleInstance::defaultFolder(qstr(wendrix::MainBundle::identifier())));
    if (const auto early = instance.forwardToRunning(qstr(address)))
        if (const auto exit = claimInstance(instance, address, early)) return *exit;
    const std::optional<bool> onKWin = chooseRoad();
    if (!onKWin) return 1;
    // Every event's delivery is watched: a stall of the main thread is logged with what ran.
    platform::qt::WatchedApplication app(argc, argv);
    const std::string appId = nameApplication();
    if (const auto exit = claimInstance(instance, address)) return *exit;

    Desktop desktop;
    if (*onKWin) {
        // KWin's end takes the program with it: the log says so before the toolkit's own line.
        platform::kwin::KWinEnd::nameInLog(say);
        desktop.openKWin(stdstr(platform::SingleInstance::defaultFolder(qstr(appId))));
    } else if (std::string why; !desktop.open(app, why)) {
        say(why);
        return 1;
    }
    return run(app, desktop, instance, appId, address, std::vector<std::string>(argv, argv + argc));
}
