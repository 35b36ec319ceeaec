#include "DesktopReader.h"
#include "DesktopScene.h"
#include "XTestInput.h"
#include "wendrix/basics/Log.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

using wendrix::Rect;
namespace fs = std::filesystem;

// Beside metacity, whose own toggle-tiled keys (bound here to Control+Alt+Shift with the arrows,
// in the key file it reads) put the front window in the left or right half of the screen and hold
// it there against every request of another client: taken out of its maximized state, the window
// is tiled again at once, and a move or a resize is held to the half. The desktop lets such a
// window go as a drag by the pointer does before it writes, and the write places it where asked.
class WindowManagerTiling : public ::testing::Test {
protected:
    void SetUp() override {
        const char* wm = std::getenv("FENRO_TEST_WM");
        if (!wm || std::string(wm) != "metacity")
            GTEST_SKIP() << "only metacity holds a window its own key tiled against other clients (FENRO_TEST_WM=metacity)";
        char folder[] = "/tmp/fenro-tiling-XXXXXX";
        ASSERT_TRUE(::mkdtemp(folder));
        config = folder;
        fs::create_directories(config / "glib-2.0" / "settings");
        std::ofstream(config / "glib-2.0" / "settings" / "keyfile") << "[org/gnome/metacity/keybindings]\n"
                                                                        "toggle-tiled-left=['<Control><Alt><Shift>Left']\n"
                                                                        "toggle-tiled-right=['<Control><Alt><Shift>Right']\n";
        XvfbSession::Options options;
        options.windowManagerName = "metacity";
        options.configHome = config.string();
        options.environment = {"GSETTINGS_BACKEND=keyfile"};
        std::string why;
        scene = X11Scene::start(&why, options);
        if (!scene) GTEST_SKIP() << why;
        c = scene->session->connect();
        ASSERT_TRUE(c);
        look = std::make_unique<DesktopReader>(c);
        input = std::make_unique<XTestInput>(c);
        usable = scene->usable();
    }
    void TearDown() override {
        look.reset();
        input.reset();
        if (c) xcb_disconnect(c);
        scene.reset();
        std::error_code ignored;
        if (!config.empty()) fs::remove_all(config, ignored);
    }

    // Presses metacity's key for the right half, or the left, on the front window.
    void tileKey(bool right) {
        const std::vector<std::uint32_t> keys{0xffe3 /* Control_L */, 0xffe9 /* Alt_L */, 0xffe1 /* Shift_L */,
                                              right ? 0xff53u /* Right */ : 0xff51u /* Left */};
        std::vector<std::uint8_t> codes;
        for (auto k : keys) codes.push_back(look->keycode(k));
        for (auto code : codes) input->key(code, true);
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) input->key(*it, false);
    }
    bool maximizedVertically(xcb_window_t w) {
        const auto states = look->cardinals(w, look->atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
        return std::find(states.begin(), states.end(), look->atom("_NET_WM_STATE_MAXIMIZED_VERT")) != states.end();
    }
    // Whether metacity's key put the window in the right half: maximized vertically, its frame
    // at the usable area's right edge and half its width.
    bool tiledRight(xcb_window_t w) {
        const auto f = look->frame(w);
        return f && maximizedVertically(w) && std::abs(f->right() - int(usable.maxX())) <= 1 &&
               std::abs(f->width - int(usable.width / 2)) <= 1;
    }
    // A window of the test client in front, which metacity's key has put in the right half.
    std::optional<SceneWindow> tiledWindow() {
        const auto w = scene->open({Rect(300, 200, 500, 400)});
        if (!w) return std::nullopt;
        tileKey(true);
        const auto id = static_cast<xcb_window_t>(w->window.id & 0xffffffffu);
        if (!scene->until([&] { return tiledRight(id); })) return std::nullopt;
        return w;
    }

    // The test client takes the keyboard, as another program (or our own key grab) may hold it.
    bool holdKeyboard() {
        auto* grab = xcb_grab_keyboard_reply(c, xcb_grab_keyboard(c, 0, look->root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                                  XCB_GRAB_MODE_ASYNC),
                                             nullptr);
        const bool held = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(grab);
        return held;
    }

    // A window metacity's key tiled, on a desktop whose calling thread is kept free, while the
    // test client holds the keyboard.
    std::optional<SceneWindow> tiledWindowKeyboardHeld() {
        auto w = tiledWindow();
        if (!w) return std::nullopt;
        scene->desktop->keepThisThreadFree();
        if (!holdKeyboard()) return std::nullopt;
        return w;
    }

    fs::path config;
    std::unique_ptr<X11Scene> scene;
    xcb_connection_t* c = nullptr;
    std::unique_ptr<DesktopReader> look;
    std::unique_ptr<XTestInput> input;
    Rect usable;
};

// The left half, asked for on the thread that may wait (a write waits for the window to be let go)
// and on the thread kept free (the window is let go as the window manager's notices come in, and
// written once that has ended), there also written straight away as a drag by the pointer writes
// (the write lets the window go first, then goes).
TEST_F(WindowManagerTiling, AWindowItsOwnKeyTiledIsLetGoAndPlacedWhereAsked) {
    struct Case {
        const char* name;
        bool freeThread;
        bool letGoFirst;
    };
    for (const Case& k : {Case{"waiting", false, false}, Case{"kept free", true, true}, Case{"kept free, written at once", true, false}}) {
        SCOPED_TRACE(k.name);
        const auto w = tiledWindow();
        ASSERT_TRUE(w) << "metacity's own key did not tile the window";
        const auto id = static_cast<xcb_window_t>(w->window.id & 0xffffffffu);
        auto& desktop = *scene->desktop;
        EXPECT_TRUE(desktop.canMove(w->window)) << "a window metacity's key tiled reads as one that cannot be moved";
        EXPECT_TRUE(desktop.canResize(w->window));
        const Rect half(usable.x, usable.y, std::floor(usable.width / 2), usable.height);
        if (k.freeThread && !k.letGoFirst) {
            desktop.keepThisThreadFree();
            EXPECT_TRUE(desktop.setFrame(w->window, half));
        } else if (k.freeThread) {
            desktop.keepThisThreadFree();
            bool left = false;
            desktop.leaveMaximized(w->window, 1.0, [&] { left = true; });
            ASSERT_TRUE(scene->until([&] {
                desktop.takeEvents();
                return left;
            }));
            EXPECT_FALSE(maximizedVertically(id)) << "the window was not let go";
            EXPECT_TRUE(desktop.setFrame(w->window, half));
        } else {
            EXPECT_TRUE(desktop.setFrame(w->window, half));
        }
        EXPECT_TRUE(scene->until([&] {
            desktop.takeEvents();
            const auto f = look->frame(id);
            return f && !maximizedVertically(id) && f->x == int(half.x) && f->y == int(half.y) && f->width == int(half.width) &&
                   f->height == int(half.height);
        })) << "the window is at " << look->frame(id).value_or(Frame{}).text() << (maximizedVertically(id) ? ", tiled" : "");
        scene->quit(*w);
    }
}

// The window manager needs the keyboard to let the window go: while another client holds it (as
// our own key grab does until the shortcut's key is released) nothing is asked of it yet, and the
// window is let go once the keyboard is free.
TEST_F(WindowManagerTiling, AWindowIsLetGoOnceTheKeyboardIsFree) {
    const auto w = tiledWindowKeyboardHeld();
    ASSERT_TRUE(w) << "metacity's own key did not tile the window, or the test client could not take the keyboard";
    const auto id = static_cast<xcb_window_t>(w->window.id & 0xffffffffu);
    auto& desktop = *scene->desktop;
    bool left = false;
    desktop.leaveMaximized(w->window, 2.0, [&] { left = true; });
    // Several of the desktop's looks at the keyboard (each a round trip, one every 10 ms): none of
    // them asks anything of the window manager yet.
    const auto looks = desktop.roundTrips();
    ASSERT_TRUE(scene->until([&] {
        desktop.takeEvents();
        return desktop.roundTrips() >= looks + 5 || left;
    }));
    EXPECT_FALSE(left);
    EXPECT_TRUE(tiledRight(id));
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    input->sync();
    ASSERT_TRUE(scene->until([&] {
        desktop.takeEvents();
        return left;
    }));
    EXPECT_FALSE(maximizedVertically(id)) << "the window was not let go once the keyboard was free";
}

// Held by another client past the bound, the keyboard keeps the window tiled: nothing is written
// to it, and the log says why.
TEST_F(WindowManagerTiling, AWindowTheKeyboardStaysHeldForStaysTiledAndTheLogSaysWhy) {
    const auto w = tiledWindow();
    ASSERT_TRUE(w) << "metacity's own key did not tile the window";
    const auto id = static_cast<xcb_window_t>(w->window.id & 0xffffffffu);
    auto& desktop = *scene->desktop;
    desktop.keepThisThreadFree();
    std::vector<std::string> lines;
    const auto before = wendrix::Log::setSink(
        [&](std::string_view, std::string_view, std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(holdKeyboard()) << "the test client could not take the keyboard";
    bool left = false;
    desktop.leaveMaximized(w->window, 0.3, [&] { left = true; });
    const bool ended = scene->until([&] {
        desktop.takeEvents();
        return left;
    });
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    input->sync();
    wendrix::Log::setSink(before);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(tiledRight(id));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("stays in the half the window manager's own key tiled it to: another program held the keyboard") !=
               std::string::npos;
    })) << (lines.empty() ? std::string("nothing logged") : lines.back());
}

// Where our own key grab holds the keyboard (from a shortcut's press until its release), the
// desktop lets go of it as it is told to, and the window is let go at once, the key still down.
TEST_F(WindowManagerTiling, OurOwnHoldOnTheKeyboardIsLetGoOfForTheWindowManager) {
    const auto w = tiledWindowKeyboardHeld();
    ASSERT_TRUE(w) << "metacity's own key did not tile the window, or the test client could not take the keyboard";
    const auto id = static_cast<xcb_window_t>(w->window.id & 0xffffffffu);
    auto& desktop = *scene->desktop;
    int letGo = 0;
    desktop.setKeyboardLetGo([&] {
        ++letGo;
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        input->sync();
    });
    bool left = false;
    desktop.leaveMaximized(w->window, 2.0, [&] { left = true; });
    ASSERT_TRUE(scene->until([&] {
        desktop.takeEvents();
        return left;
    }));
    EXPECT_EQ(letGo, 1);
    EXPECT_FALSE(maximizedVertically(id)) << "the window was not let go";
}

} // namespace
} // namespace platform::testing
