// Fenro's own windows as a desktop user meets them in the built program: placed by their frame
// like any window, the panel's first click heard, the standard keys answered, and the rounded
// panel cut to its shape where no compositor runs.

#include "ProgramDesktop.h"

#include "fenro/words/Words.h"
#include "wendrix/views/controls/PillButton.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <QApplication>

namespace fenro::program {
namespace {

const std::string guideTitle = "Every window in its place";
const std::string settingsTitle = "Settings";

class OwnWindows : public ProgramDesktop {
protected:
    bool sharesDesktop() const override { return true; }

    // Whether `f` lies in the left half of the usable area with its title bar on screen, as the
    // window layer places any window that keeps its size: it leans on the left edge, one wider
    // than the half standing out on the right only (the settings window, 960 points inside its
    // borders, on a screen 1920 wide), and one that fills neither axis is centred where the half
    // touches both edges.
    static bool inLeftHalf(const Box& f, const Box& u) {
        const bool inside = f.x >= u.x - 1 && f.x <= u.x + 1 && f.y >= u.y && f.bottom() <= u.bottom() &&
                            f.right() <= u.x + std::max(u.width / 2, f.width) + 1;
        const bool centred = std::abs(f.y - (u.y + (u.height - f.height) / 2)) <= 2;
        return inside && (centred || f.height >= u.height - 2);
    }

    // Waits until the program has made its window `title` the active one (the test asks the
    // window manager for nothing); that window then.
    std::optional<xcb_window_t> activeOwn(const std::string& title, double seconds = 20.0) {
        std::optional<xcb_window_t> w;
        const bool front = XvfbSession::waitFor([&] { return (w = ownWindow(title)).has_value() && active() == *w; }, seconds);
        if (!front) return std::nullopt;
        return w;
    }

    // Tells the window manager that the user's last input in `w` happened now, as a terminal
    // that keeps `_NET_WM_USER_TIME` does at every key (xterm keeps none): the server's time, read
    // from the notice of a property changed on a window of the test's own.
    void userActedIn(xcb_window_t w) {
        xcb_connection_t* c = session->connect();
        ASSERT_NE(c, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        static constexpr char name[] = "_NET_WM_USER_TIME";
        auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        ASSERT_NE(atom, nullptr);
        const xcb_atom_t userTime = atom->atom;
        std::free(atom);
        const xcb_window_t clock = xcb_generate_id(c);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, 0, clock, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_change_property(c, XCB_PROP_MODE_APPEND, clock, userTime, XCB_ATOM_CARDINAL, 32, 0, nullptr);
        xcb_flush(c);
        std::uint32_t now = 0;
        while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
            const bool notice = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (notice) now = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
            std::free(e);
            if (notice) break;
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, userTime, XCB_ATOM_CARDINAL, 32, 1, &now);
        xcb_destroy_window(c, clock);
        xcb_flush(c);
        xcb_disconnect(c);
        ASSERT_NE(now, 0u);
    }

    // The left-half shortcut on the active window: where its frame went.
    Box leftHalfOn(xcb_window_t w, Fenro& fenro) {
        const Box u = usable();
        leftHalf();
        Box f;
        XvfbSession::waitFor([&] { return inLeftHalf(f = frame(w).value_or(Box{}), u); }, 10.0);
        EXPECT_TRUE(inLeftHalf(f, u)) << f.text() << " in " << u.text() << "\n" << fenro.log();
        return f;
    }
};

// The guide of a first run and the settings window go into the left half by their frames: the
// title bar stays on screen, and, keeping their size, they lean on the left edge and sit in the
// middle of the height the half spans.
TEST_F(OwnWindows, LeftHalfPutsTheGuideAndTheSettingsWindowInTheLeftHalfByTheirFrames) {
    auto fenro = start("first");
    ASSERT_TRUE(keysHeld(*fenro)) << fenro->log();
    const auto guide = activeOwn(guideTitle);
    ASSERT_TRUE(guide) << "no guide on a first run\n" << fenro->log();
    const Box g = leftHalfOn(*guide, *fenro);
    const auto guideInner = inner(*guide);
    ASSERT_TRUE(guideInner);
    EXPECT_GT(guideInner->y, g.y) << "the title bar is above the window, inside the frame";

    // The user works in a terminal, then starts the program again there: the running copy opens
    // the settings window and brings it forward over the terminal that had the keyboard.
    const pid_t xterm = session->spawnInFront({"xterm", "-geometry", "80x24+600+300"});
    const auto terminal = xtermInFront();
    ASSERT_TRUE(terminal) << "no xterm in front";
    const Box t = frame(*terminal).value_or(Box{});
    click(t.x + t.width / 2, t.y + t.height / 2);
    userActedIn(*terminal);
    auto second = start("second");
    EXPECT_EQ(second->exitWithin(10.0), 0) << second->log();
    const auto settings = activeOwn(settingsTitle);
    ASSERT_TRUE(settings) << "the settings window did not come forward\n" << fenro->log();
    leftHalfOn(*settings, *fenro);
    session->stop(xterm);
}

// With the guide of a first run showing and the settings window open, an xterm opened over them
// and dragged by its title bar, from a point over them, to the left edge fills the left half:
// the program's windows below the one pressed do not stop the drag.
TEST_F(OwnWindows, AnXtermOverTheGuideAndTheSettingsWindowIsDraggedToTheLeftHalf) {
    writeSettings(R"({"drag": {"on": true}})");
    auto fenro = start("first");
    ASSERT_TRUE(keysHeld(*fenro)) << fenro->log();
    const auto guide = activeOwn(guideTitle);
    ASSERT_TRUE(guide) << "no guide on a first run\n" << fenro->log();
    auto second = start("second");
    EXPECT_EQ(second->exitWithin(10.0), 0) << second->log();
    const auto settings = activeOwn(settingsTitle);
    ASSERT_TRUE(settings) << "the settings window did not come forward\n" << fenro->log();
    ASSERT_TRUE(viewable(*guide)) << "the guide is still showing";
    const Box s = frame(*settings).value_or(Box{});
    const Box g = frame(*guide).value_or(Box{});

    const pid_t xterm = session->spawnInFront(
        {"xterm", "-geometry", "60x12+" + std::to_string(s.x + s.width / 4) + "+" + std::to_string(s.y + s.height / 4)});
    const auto terminal = xtermInFront();
    ASSERT_TRUE(terminal) << "no xterm in front";
    const auto before = frame(*terminal);
    const auto body = inner(*terminal);
    ASSERT_TRUE(before && body);
    ASSERT_GT(body->y, before->y) << "a title bar to drag";
    const int grabX = before->x + before->width / 2, grabY = before->y + (body->y - before->y) / 2;
    ASSERT_TRUE(s.contains(grabX, grabY) || g.contains(grabX, grabY)) << "the press point " << grabX << "," << grabY << " lies over neither: settings "
                                      << s.text() << ", guide " << g.text();

    const Box u = usable();
    drag(grabX, grabY, u.x, u.y + u.height / 2);
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("drop left leftHalf"); }, 10.0)) << fenro->log();
    Box f;
    EXPECT_TRUE(inLeftHalfWithinACell(*terminal, u, f)) << f.text() << " in " << u.text() << "\n" << fenro->log();
    session->stop(xterm);
}

// The panel's roads: a suite of their own, on a desktop of their own, so they run beside the
// window roads above.
class OwnPanel : public OwnWindows {
protected:
    // The program's icon where a user clicks it: shown in the tray and in the same place at two
    // looks with the program at rest between them (trayer lays its icons out again as one comes
    // or goes, and a window manager may move trayer as it grows); nothing when it did not settle.
    std::optional<Box> iconAtRest(Fenro& fenro) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::optional<Box> before;
        if (!XvfbSession::waitFor([&] { return iconShown(); }, 20.0)) return std::nullopt;
        while (std::chrono::steady_clock::now() < until) {
            const auto icon = trayIcon();
            const auto at = icon && viewable(*icon) ? inner(*icon) : std::nullopt;
            if (at && at == before) return at;
            before = at;
            fenro.settle(5.0);
        }
        return std::nullopt;
    }
};

// What a PillButton of the panel's footer measures, as the program lays it out.
QSize pill(const std::string& title) {
    wendrix::PillButton button(QString::fromStdString(title), false, false);
    return button.sizeHint();
}

// The panel's Settings button heard on the first click, however soon after the panel shows; the
// settings window then closes on Ctrl+W, and Ctrl+Q ends the program.
TEST_F(OwnPanel, ThePanelsFirstClickOnSettingsOpensItAndCtrlWClosesIt) {
    onboarded();
    auto fenro = start("first");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconShown(); }, 20.0)) << fenro->log();

    // Where the footer's Settings button is: after "All Shortcuts", the panel's padding below it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char argv0[] = "measure";
    char* argv[] = {argv0, nullptr};
    QApplication measuring(argc, argv);
    const QSize all = pill(Words::panelAllShortcuts());
    const QSize settings = pill(Words::panelSettings());

    const auto icon = trayIcon();
    ASSERT_TRUE(icon);
    const auto at = inner(*icon);
    ASSERT_TRUE(at);
    click(at->x + 4, at->y + 4);
    std::optional<Box> panel;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        for (auto w : clients("fenro"))
            if (viewable(w) && inner(w) && inner(w)->width == 320) panel = inner(w);
        return panel.has_value();
    }, 15.0)) << fenro->log();
    // At once: the panel is still growing in.
    click(panel->x + 16 + all.width() + 8 + settings.width() / 2, panel->bottom() - 16 - settings.height() / 2);
    const auto window = activeOwn(settingsTitle, 10.0);
    ASSERT_TRUE(window) << "the first click opened nothing\n" << fenro->log();

    chord({control, 0x0077 /* w */});
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !viewable(*window); }, 10.0)) << "Ctrl+W left it open\n" << fenro->log();

    // Ctrl+, opens it again where a window of the program has the keyboard.
    auto second = start("second");
    ASSERT_EQ(second->exitWithin(10.0), 0) << second->log();
    const auto again = activeOwn(settingsTitle);
    ASSERT_TRUE(again) << fenro->log();
    chord({control, 0x0071 /* q */});
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << "Ctrl+Q did not quit\n" << fenro->log();
    const auto warned = fenro->qtWarnings();
    EXPECT_TRUE(warned.empty()) << warned.size() << " warnings, the first: " << (warned.empty() ? "" : warned.front());
}

// Without a compositor the panel's rounded corners show what lies under them, not black squares:
// the same pixels as once the panel has closed (a window manager may paint the desktop's
// background over the one the test gives the root, as fluxbox does).
TEST_F(OwnPanel, ThePanelsCornersShowTheDesktopWhereNoCompositorRuns) {
    onboarded();
    paintRoot(0x3a6ea5);
    auto fenro = start("first");
    const auto at = iconAtRest(*fenro);
    ASSERT_TRUE(at) << "the icon did not come to rest in the tray\n" << fenro->log();
    click(at->x + 4, at->y + 4);
    std::optional<xcb_window_t> window;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        for (auto w : clients("fenro"))
            if (viewable(w) && inner(w) && inner(w)->width == 320) window = w;
        return window.has_value();
    }, 15.0)) << fenro->log();
    // Grown in and drawn: the same place and the same pixels at two looks, the program at rest
    // between them.
    std::optional<Box> panel;
    std::vector<std::pair<int, int>> corners, edges;
    std::vector<std::optional<std::uint32_t>> shown;
    auto look = [&] {
        panel = inner(*window);
        corners.clear();
        edges.clear();
        shown.clear();
        if (!panel) return;
        const Box p = *panel;
        corners = {{p.x, p.y}, {p.right() - 1, p.y}, {p.x, p.bottom() - 1}, {p.right() - 1, p.bottom() - 1}};
        // Its edges are the panel's own.
        edges = {{p.x + p.width / 2, p.y + 1}, {p.x + 1, p.y + p.height / 2}};
        for (const auto& [x, y] : corners) shown.push_back(pixel(x, y));
        for (const auto& [x, y] : edges) shown.push_back(pixel(x, y));
    };
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        look();
        const auto before = std::pair{panel, shown};
        fenro->settle(5.0);
        look();
        return panel && before == std::pair{panel, shown};
    }, 20.0)) << fenro->log();
    // Opened and drawn without a warning from Qt.
    const auto warned = fenro->qtWarnings();
    EXPECT_TRUE(warned.empty()) << warned.size() << " warnings, the first: " << (warned.empty() ? "" : warned.front());

    // A second click on the icon closes the panel: what lay under it shows.
    click(at->x + 4, at->y + 4);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !viewable(*window); }, 10.0)) << "the panel stayed\n" << fenro->log();
    // The server repaints what the panel covered as it goes: until the corners show it.
    XvfbSession::waitFor([&] {
        for (std::size_t i = 0; i < corners.size(); ++i)
            if (shown[i] != pixel(corners[i].first, corners[i].second)) return false;
        return true;
    }, 10.0);
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_EQ(shown[i], pixel(corners[i].first, corners[i].second)) << "corner " << corners[i].first << "," << corners[i].second;
    for (std::size_t i = 0; i < edges.size(); ++i)
        EXPECT_NE(shown[corners.size() + i], pixel(edges[i].first, edges[i].second)) << "edge " << edges[i].first << "," << edges[i].second;
}

} // namespace
} // namespace fenro::program
