// The built program on the whole desktops people run, each as its session starts it: Xfce (xfwm4
// with its own compositor on, xfce4-panel with its notification area), MATE (marco with its own
// compositor on, mate-panel with its notification area applet) and LXQt (openbox, lxqt-panel with
// its StatusNotifierItem host only). On each, as a user reaches it: the icon shows in the panel and
// a click on it opens the program's panel; the half shortcut puts a window in the work area's left
// half; a window dragged by its title bar to the left edge lands there; and the drop preview's
// corners show the desktop beneath it, read from the screen (under a compositor the preview is
// whole and translucent, its corners see-through; without one it is cut to its shape). A picture
// of each desktop, the program's panel open, goes to the gallery's desktop shots.

#include "PanelHosts.h"
#include "Wallpaper.h"

#include "fenro/app/overlays/DragPreview.h"

#include <gtest/gtest.h>

#include <xcb/shape.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fenro::program {
namespace {

using fenro::testing::apart;
using fenro::testing::hex;
using fenro::testing::sameWithin;
using fenro::testing::wallpaper;

// One desktop: its window manager, whether that runs its own compositor, and its panel.
struct WholeDesktop {
    std::string name;
    std::string windowManager;
    bool compositor = false;
    TrayHost panel;
    friend void PrintTo(const WholeDesktop& d, std::ostream* out) { *out << d.name; }
};

const std::vector<WholeDesktop> desktops{
    {"Xfce", "xfwm4", true, panels::xfce},
    {"MATE", "marco", true, panels::mate},
    {"LXQt", "openbox", false, panels::lxqt},
};

class WholeDesktopTest : public PanelDesktop, public ::testing::WithParamInterface<WholeDesktop> {
protected:
    const TrayHost& host() const override { return GetParam().panel; }
    void SetUp() override {
        serverOptions.width = 1280;
        serverOptions.height = 720;
        serverOptions.windowManagerName = GetParam().windowManager;
        serverOptions.windowManagerCompositor = GetParam().compositor;
        PanelDesktop::SetUp();
    }
    // The window manager's own compositor switched on in its settings, as its desktop's defaults have it.
    void beforeServer() override {
        PanelDesktop::beforeServer();
        const fs::path config(serverOptions.configHome);
        if (GetParam().windowManager == "xfwm4") {
            const fs::path channel = config / "xfce4" / "xfconf" / "xfce-perchannel-xml" / "xfwm4.xml";
            std::string text = readAll(channel);
            const std::string general = "<property name=\"general\" type=\"empty\">\n";
            if (const auto at = text.find(general); at != std::string::npos)
                text.insert(at + general.size(), "    <property name=\"use_compositing\" type=\"bool\" value=\"true\"/>\n");
            write(channel, text);
        }
        if (GetParam().windowManager == "marco")
            std::ofstream(config / "glib-2.0" / "settings" / "keyfile", std::ios::app) << "\n[org/mate/marco/general]\ncompositing-manager=true\n";
    }

    static constexpr std::uint32_t escape = 0xff1b;
    // Clicks the icon until the program's panel shows; the panel once drawn (not all of it what
    // lay there before) and at rest (the same place and pixels at two looks, the program at rest
    // between them); none when no click opened it.
    std::optional<Box> openPanel(Fenro& program) {
        const auto behind = screen();
        if (behind.empty()) return std::nullopt;
        std::optional<Box> panel;
        if (!XvfbSession::waitFor([&] {
                const auto icon = iconInPanel();
                if (!icon) return false;
                click(icon->x + icon->width / 2, icon->y + icon->height / 2);
                return XvfbSession::waitFor([&] { return (panel = programPanel()).has_value(); }, 3.0);
            }, 30.0))
            return std::nullopt;
        // Drawn: some of its pixels far from what lay there before.
        auto drawn = [&] {
            const auto now = screen();
            if (now.empty() || !panel) return false;
            for (int py = std::max(0, panel->y); py < std::min(serverOptions.height, panel->bottom()); ++py)
                for (int px = std::max(0, panel->x); px < std::min(serverOptions.width, panel->right()); ++px)
                    if (apart(at(now, px, py), at(behind, px, py)) > 40) return true;
            return false;
        };
        auto look = [&] {
            std::vector<std::optional<std::uint32_t>> shown;
            panel = programPanel();
            if (!panel) return shown;
            const Box p = *panel;
            for (const auto& [cx, cy] : {std::pair{p.x, p.y}, {p.right() - 1, p.y}, {p.x, p.bottom() - 1}, {p.right() - 1, p.bottom() - 1},
                                         {p.x + p.width / 2, p.y + p.height / 2}})
                shown.push_back(pixel(cx, cy));
            return shown;
        };
        const bool rest = XvfbSession::waitFor([&] {
            const auto before = look();
            const auto where = panel;
            program.settle(5.0);
            const auto now = look();
            return panel && where == panel && before == now && drawn();
        }, 20.0);
        if (!rest) return std::nullopt;
        return panel;
    }

    // The screen's pixels, 0xRRGGBB, row by row; empty when it could not be read.
    std::vector<std::uint32_t> screen() {
        const auto* image = pictures->read(root, 0, 0, serverOptions.width, serverOptions.height);
        if (!image) return {};
        std::vector<std::uint32_t> out(image->pixels, image->pixels + std::size_t(serverOptions.width) * std::size_t(serverOptions.height));
        for (auto& p : out) p &= 0xffffff;
        return out;
    }
    std::uint32_t at(const std::vector<std::uint32_t>& shot, int px, int py) const {
        return shot[std::size_t(py) * std::size_t(serverOptions.width) + std::size_t(px)];
    }

    // The desktop as its session starts it: the wallpaper, the compositor the window manager runs
    // or not, the panel, then the program, whose icon shows in the panel and which takes its keys.
    void startAsASessionDoes(std::unique_ptr<Fenro>& program) {
        writeSettings(R"({"drag": {"on": true}})");
        onboarded();
        fenro::testing::paintWallpaper(x, root, wallpaper);
        ASSERT_TRUE(busKnowsDisplay());
        const std::string& wm = GetParam().windowManager;
        if (GetParam().compositor)
            ASSERT_TRUE(XvfbSession::waitFor([&] { return reader->composited(); }, 20.0)) << wm << " runs no compositor";
        else
            ASSERT_FALSE(reader->composited()) << "a compositing manager runs beside " << wm;

        // The panel first, as a session starts it, then the program.
        startHost();
        ASSERT_TRUE(XvfbSession::waitFor([&] { return panelWindow().has_value(); }, 30.0)) << host().program << " did not come up";
        if (host().statusNotifier)
            ASSERT_TRUE(platform::testing::runToEnd({"gdbus", "wait", "--session", "--timeout", "30", "org.kde.StatusNotifierWatcher"},
                                                    platform::testing::environment({}, {}), 40.0))
                << host().program << " runs no StatusNotifierItem watcher";
        program = start("fenro");
        const auto shown = iconShowsWithin(30.0);
        if (!shown) picture("desktop-" + GetParam().name + "-no-icon");
        ASSERT_TRUE(shown) << "the icon never showed in " << host().program << "\n" << program->log();
        EXPECT_TRUE(settlesAsOneIcon()) << "the panel did not come to show one icon\n" << program->log();
        ASSERT_TRUE(x11tests::shortcutsTaken(*program, *reader, 40.0)) << "the shortcuts were not taken beside " << wm << "\n" << program->log();
    }

    // A click on the icon opens the program's panel, over nothing but the wallpaper: its corners
    // show the wallpaper, composed or not. Escape closes it.
    void iconOpensThePanelOverTheWallpaper(Fenro& fenro) {
        const std::string& wm = GetParam().windowManager;
        const auto beneath = screen();
        ASSERT_FALSE(beneath.empty()) << "the screen could not be read";
        const auto panel = openPanel(fenro);
        ASSERT_TRUE(panel) << "a click on the icon opened no panel\n" << fenro.log();
        const Box p = *panel;
        for (const auto& [cx, cy] : {std::pair{p.x, p.y}, {p.right() - 1, p.y}, {p.x, p.bottom() - 1}, {p.right() - 1, p.bottom() - 1}}) {
            const std::uint32_t now = pixel(cx, cy).value_or(0);
            EXPECT_LE(apart(now, at(beneath, cx, cy)), sameWithin)
                << "the panel's corner " << cx << "," << cy << " showed " << hex(now) << " over " << hex(at(beneath, cx, cy)) << " beside "
                << wm << (GetParam().compositor ? " composing" : "");
        }
        chord({escape});
        EXPECT_TRUE(XvfbSession::waitFor([&] { return !programPanel(); }, 10.0)) << "Escape left the panel open\n" << fenro.log();
    }

    // The screen once two looks a moment apart are alike; empty when it could not be read.
    std::vector<std::uint32_t> screenAtRest() {
        std::vector<std::uint32_t> shot;
        XvfbSession::waitFor([&] {
            const auto first = screen();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            shot = screen();
            return !shot.empty() && first == shot;
        }, 10.0);
        return shot;
    }

    // The drop preview as a drag showed it: where, whether cut to a shape, whether seen drawn, and
    // what its corners showed.
    struct PreviewSighting {
        std::optional<Box> seen;
        std::optional<bool> shaped;
        bool drawn = false;
        std::vector<std::uint32_t> shownAtCorners;
    };

    // Watches for the drop preview at `preview` during a drag, until it is drawn: its top edge,
    // inside its margin, differs from what lay there (`beneath`).
    void watchPreview(const Box& preview, const std::vector<std::uint32_t>& beneath,
                      const std::vector<std::pair<int, int>>& corners, PreviewSighting& sighting) {
        constexpr int m = DragPreview::margin;
        XvfbSession::waitFor([&] {
            sighting.seen.reset();
            for (const auto w : reader->overlays("fenro"))
                if (const auto f = inner(w); f && viewable(w)) {
                    sighting.seen = f;
                    auto* extents = xcb_shape_query_extents_reply(x, xcb_shape_query_extents(x, w), nullptr);
                    sighting.shaped = extents && extents->bounding_shaped;
                    std::free(extents);
                }
            if (sighting.seen != preview) return false;
            const auto now = screen();
            if (now.empty()) return false;
            sighting.drawn = false;
            for (int px = preview.x + m + 40; px < preview.right() - m - 40; ++px)
                sighting.drawn = sighting.drawn || apart(at(now, px, preview.y + m + 1), at(beneath, px, preview.y + m + 1)) > 40;
            if (!sighting.drawn) return false;
            sighting.shownAtCorners.clear();
            for (const auto& [cx, cy] : corners) sighting.shownAtCorners.push_back(at(now, cx, cy));
            return true;
        }, 10.0);
    }

    // A window dragged by its title bar to the left edge lands in `half`, and the drop preview
    // shown meanwhile has the form of the screen and corners that show the desktop beneath. Before
    // the drag, the screen where the preview's corners will be: nothing but the panel and the
    // wallpaper lie there, then as now.
    void dragToTheLeftEdgeLandsBesideAPreviewShowingTheDesktop(Fenro& fenro, const Box& half) {
        const std::string& wm = GetParam().windowManager;
        constexpr int m = DragPreview::margin;
        const Box preview{half.x - m, half.y - m, half.width + 2 * m, half.height + 2 * m};
        const auto client = session->openClient({"--geometry", "301x203+701+401"});
        ASSERT_TRUE(client) << "no test client";
        ASSERT_TRUE(session->bringToFront(client->window));
        const auto outer = frame(client->window);
        const auto body = inner(client->window);
        ASSERT_TRUE(outer && body);
        ASSERT_GT(body->y, outer->y) << "a title bar to drag";
        // Read with the pointer already where the drag starts and the screen at rest: a panel's
        // button the pointer left (lxqt-panel's icon, after the click) drawn as it is without it.
        const int fx = outer->x + outer->width / 2, fy = outer->y + (body->y - outer->y) / 2;
        input->moveTo(fx, fy);
        const std::vector<std::uint32_t> beneath = screenAtRest();
        ASSERT_FALSE(beneath.empty()) << "the screen could not be read";
        // The preview's corners as far as the screen shows them, outside its slab.
        std::vector<std::pair<int, int>> corners;
        const int l = std::max(0, preview.x), t = std::max(0, preview.y);
        const int r = std::min(serverOptions.width, preview.right()) - 1, b = std::min(serverOptions.height, preview.bottom()) - 1;
        for (const auto& [cx, cy] : {std::pair{l, t}, {r, t}, {l, b}, {r, b}})
            if (!half.contains(cx, cy)) corners.emplace_back(cx, cy);
        ASSERT_FALSE(corners.empty()) << "the preview " << preview.text() << " has no corner on the screen";
        PreviewSighting s;
        const Box u = usable();
        drag(fx, fy, u.x, u.y + u.height / 2, false, {}, [&] { watchPreview(preview, beneath, corners, s); });
        ASSERT_EQ(s.seen, preview) << "the preview at " << (s.seen ? s.seen->text() : "none") << ", wanted " << preview.text() << "\n"
                                   << fenro.log();
        ASSERT_TRUE(s.drawn) << "the preview was not seen drawn on the screen\n" << fenro.log();
        // Its form follows the screen: whole and translucent where the window manager composes,
        // cut to its shape where nothing does.
        EXPECT_EQ(s.shaped, !GetParam().compositor) << (GetParam().compositor ? "the preview is cut to a shape under " + wm + "'s compositor"
                                                                              : "the preview is not cut to its shape beside " + wm);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto [cx, cy] = corners[i];
            EXPECT_LE(apart(s.shownAtCorners[i], at(beneath, cx, cy)), sameWithin)
                << "the preview's corner " << cx << "," << cy << " showed " << hex(s.shownAtCorners[i]) << " over "
                << hex(at(beneath, cx, cy)) << " beside " << wm << (GetParam().compositor ? " composing" : "");
        }
        std::optional<Box> placed;
        EXPECT_TRUE(XvfbSession::waitFor([&] { return (placed = frame(client->window)) == half; }, 10.0))
            << "dropped at the left edge: " << (placed ? placed->text() : "none") << ", wanted " << half.text() << "\n" << fenro.log();
    }

    // The half shortcut on another window in front puts it in `half`.
    void halfShortcutPlaces(Fenro& fenro, const Box& half) {
        const auto client = session->openClient({"--geometry", "301x203+761+301"});
        ASSERT_TRUE(client) << "no test client";
        ASSERT_TRUE(session->bringToFront(client->window));
        leftHalf();
        std::optional<Box> placed;
        EXPECT_TRUE(XvfbSession::waitFor([&] { return (placed = frame(client->window)) == half; }, 10.0))
            << "the half shortcut: " << (placed ? placed->text() : "none") << ", wanted " << half.text() << "\n" << fenro.log();
    }
};

TEST_P(WholeDesktopTest, TheIconOpensThePanelTheHalfAndTheDragLandAndThePreviewsCornersShowTheDesktop) {
    std::unique_ptr<Fenro> fenro;
    startAsASessionDoes(fenro);
    if (HasFatalFailure()) return;
    iconOpensThePanelOverTheWallpaper(*fenro);
    if (HasFatalFailure()) return;

    const Box u = usable();
    const Box half{u.x, u.y, u.width / 2, u.height};
    dragToTheLeftEdgeLandsBesideAPreviewShowingTheDesktop(*fenro, half);
    if (HasFatalFailure()) return;
    halfShortcutPlaces(*fenro, half);
    if (HasFatalFailure()) return;

    // The picture, the program's panel open over the windows placed.
    ASSERT_TRUE(openPanel(*fenro)) << "a click on the icon opened no panel\n" << fenro->log();
    std::string shot = "desktop-" + GetParam().name;
    std::transform(shot.begin(), shot.end(), shot.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    picture(shot);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WholeDesktopTest, ::testing::ValuesIn(desktops),
                         [](const ::testing::TestParamInfo<WholeDesktop>& info) { return info.param.name; });

} // namespace
} // namespace fenro::program
