// The built program on a desktop at a scale of 2, each way a user sets one: `Xft.dpi: 192` in the
// X resources, Qt's QT_SCALE_FACTOR=2 and a screen's own factor (QT_SCREEN_SCALE_FACTORS), at the
// scale of 4 the first two make together, and at 1.5 (Xft.dpi 144). The X server and the window manager count in the
// desktop's pixels, the program's views in Qt's, half as many at a scale of 2: placements still
// land on the desktop's pixels exactly, and the panel opens at the icon.

#include "ProgramDesktop.h"

#include "wendrix/views/panels/MenuBarPlacement.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace fenro::program {
namespace {

// One way to a screen scale.
struct ScaleWay {
    const char* name;
    // The X resources loaded onto the server before the program starts (none when empty).
    const char* resources;
    // The program's environment.
    std::vector<std::string> environment;
    // The scale they make together.
    double scale = 2;
    friend void PrintTo(const ScaleWay& way, std::ostream* out) { *out << way.name; }
};

const std::vector<ScaleWay> ways{
    {"XftDpi192", "Xft.dpi: 192\n", {}},
    {"QtScaleFactor2", "", {"QT_SCALE_FACTOR=2"}},
    {"QtScreenScaleFactors2", "", {"QT_SCREEN_SCALE_FACTORS=2"}},
    // Qt multiplies the two: a scale of 4.
    {"XftDpi192AndQtScaleFactor2", "Xft.dpi: 192\n", {"QT_SCALE_FACTOR=2"}, 4},
    // A scale between whole numbers: Qt's pixels fall between the desktop's more often.
    {"XftDpi144", "Xft.dpi: 144\n", {}, 1.5},
};

class ScaledDesktop : public ProgramDesktop, public ::testing::WithParamInterface<ScaleWay> {
protected:
    const double scale = GetParam().scale;

    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string resources = GetParam().resources;
        if (resources.empty()) return;
        const fs::path file = home / "scale.Xresources";
        write(file, resources);
        const auto loaded = platform::testing::runToEndWithOutput({"xrdb", "-nocpp", "-merge", file.string()},
                                                                  {"DISPLAY=" + session->display()}, 20.0);
        ASSERT_TRUE(loaded.ok) << "xrdb " << loaded.ending << ": " << loaded.output;
    }

    std::unique_ptr<Fenro> startScaled(const std::string& name) { return start(name, {}, GetParam().environment); }

    // Waits until the program has made its window `title` the active one; that window then.
    std::optional<xcb_window_t> activeOwn(const std::string& title, double seconds = 20.0) {
        std::optional<xcb_window_t> w;
        if (!XvfbSession::waitFor([&] { return (w = ownWindow(title)).has_value() && active() == *w; }, seconds)) return std::nullopt;
        return w;
    }

    // The frame of `w` once it has been the same at two looks a quarter second apart.
    std::optional<Box> frameAtRest(xcb_window_t w, double seconds = 10.0) {
        std::optional<Box> seen;
        XvfbSession::waitFor([&] {
            const auto before = frame(w);
            XvfbSession::waitFor([] { return false; }, 0.25);
            seen = frame(w);
            return seen && seen == before;
        }, seconds);
        return seen;
    }
};

// Another program's window takes the work area's left half to the pixel, as at a scale of 1; the
// program's own guide, which keeps its size, leans on the half's left edge and sits in the middle
// of its height (or, taller than the work area, hangs from its top), its size the same in the
// desktop's pixels before and after.
TEST_P(ScaledDesktop, TheLeftHalfIsExactForAnotherProgramsWindowAndForTheProgramsOwn) {
    auto fenro = startScaled("first");
    ASSERT_TRUE(keysHeld(*fenro)) << fenro->log();
    const auto guide = activeOwn("Every window in its place");
    ASSERT_TRUE(guide) << "no guide on a first run\n" << fenro->log();
    const auto before = frameAtRest(*guide);
    ASSERT_TRUE(before);
    const Box u = usable();
    auto top = [&](const Box& f) { return f.height >= u.height ? u.y : u.y + (u.height - f.height) / 2; };
    leftHalf();
    std::optional<Box> f;
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        f = frame(*guide);
        return f && f->x == u.x && std::abs(f->y - top(*f)) <= 1;
    }, 10.0)) << (f ? f->text() : "none") << " in " << u.text() << ", from " << before->text() << "\n" << fenro->log();
    f = frameAtRest(*guide);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->x, u.x);
    EXPECT_LE(std::abs(f->y - top(*f)), 1) << f->text() << " in " << u.text();
    EXPECT_EQ(f->width, before->width) << "the guide keeps its size: " << before->text() << " then " << f->text();
    EXPECT_EQ(f->height, before->height) << "the guide keeps its size: " << before->text() << " then " << f->text();

    // A window of another program, at odd pixels, which keeps to no steps.
    const auto client = session->openClient({"--geometry", "501x303+601+301"});
    ASSERT_TRUE(client) << "no test client";
    ASSERT_TRUE(session->bringToFront(client->window));
    leftHalf();
    const Box half{u.x, u.y, u.width / 2, u.height};
    std::optional<Box> placed;
    EXPECT_TRUE(XvfbSession::waitFor([&] { return (placed = frame(client->window)) == half; }, 10.0))
        << (placed ? placed->text() : "none") << ", wanted " << half.text() << "\n" << fenro->log();
}

// The panel hangs from the icon as the placement puts it, counted in Qt's pixels and drawn at
// the scale's number of the desktop's each: within 8 of the desktop's pixels of that, and 320 of
// Qt's pixels wide.
TEST_P(ScaledDesktop, ThePanelOpensAtTheIcon) {
    onboarded();
    auto fenro = startScaled("first");
    ASSERT_TRUE(trayMadeRoom()) << fenro->log();
    std::optional<Box> icon;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        const auto before = trayIcon() ? inner(*trayIcon()) : std::nullopt;
        fenro->settle(5.0);
        icon = trayIcon() ? inner(*trayIcon()) : std::nullopt;
        return icon && icon == before;
    }, 20.0)) << "the icon did not come to rest\n" << fenro->log();
    click(icon->x + icon->width / 2, icon->y + icon->height / 2);
    std::optional<Box> panel;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        for (auto w : clients("fenro"))
            if (viewable(w) && inner(w) && inner(w)->width == int(320 * scale)) panel = inner(w);
        return panel.has_value();
    }, 15.0)) << "no panel " << 320 * scale << " pixels wide\n" << fenro->log();

    const Box u = usable();
    const Box screen{0, 0, serverOptions.width, serverOptions.height};
    auto inQt = [&](const Box& b) { return wendrix::Rect(b.x / scale, b.y / scale, b.width / scale, b.height / scale); };
    const auto wanted = wendrix::MenuBarPlacement::place(inQt(*icon), wendrix::Size{panel->width / scale, panel->height / scale},
                                                         inQt(screen), inQt(u))
                            .frame;
    const double wantedX = wanted.x * scale, wantedY = wanted.y * scale;
    EXPECT_LE(std::abs(panel->x - wantedX), 8) << "the panel at " << panel->text() << ", wanted at " << wantedX << "," << wantedY
                                               << " for the icon at " << icon->text() << "\n" << fenro->log();
    EXPECT_LE(std::abs(panel->y - wantedY), 8) << "the panel at " << panel->text() << ", wanted at " << wantedX << "," << wantedY
                                               << " for the icon at " << icon->text();
    // Below the tray, not over it.
    EXPECT_GE(panel->y, icon->bottom());
}

// A window dragged by its title bar to the left edge: the drop preview shows over the left half,
// grown by its margin of 22 of Qt's pixels (44 of the desktop's at a scale of 2), to the pixel;
// let go, the window takes the half.
TEST_P(ScaledDesktop, TheDropPreviewShowsOverTheLeftHalfToThePixel) {
    writeSettings(R"({"drag": {"on": true}})");
    onboarded();
    auto fenro = startScaled("first");
    ASSERT_TRUE(keysHeld(*fenro)) << fenro->log();
    const auto client = session->openClient({"--geometry", "501x303+701+401"});
    ASSERT_TRUE(client) << "no test client";
    ASSERT_TRUE(session->bringToFront(client->window));
    const auto before = frame(client->window);
    const auto body = inner(client->window);
    ASSERT_TRUE(before && body);
    ASSERT_GT(body->y, before->y) << "a title bar to drag";
    const Box u = usable();
    const Box half{u.x, u.y, u.width / 2, u.height};
    const int margin = int(22 * scale);
    const Box preview{half.x - margin, half.y - margin, half.width + 2 * margin, half.height + 2 * margin};

    const int fx = before->x + before->width / 2, fy = before->y + (body->y - before->y) / 2;
    const int tx = u.x, ty = u.y + u.height / 2;
    input->moveTo(fx, fy);
    input->button(1, true);
    std::optional<Box> seen;
    auto shown = [&] {
        for (const auto w : reader->overlays("fenro"))
            if (const auto at = inner(w); at && viewable(w)) seen = at;
        return seen == preview;
    };
    const int steps = 30;
    for (int i = 1; i <= steps; ++i) {
        input->moveTo(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps);
        XvfbSession::waitFor([] { return false; }, 0.015);
    }
    // A program held up hears the press where the pointer is by then: nudged until the preview shows.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!XvfbSession::waitFor(shown, 0.5) && std::chrono::steady_clock::now() < until) {
        input->moveTo(tx + 20, ty);
        XvfbSession::waitFor([] { return false; }, 0.03);
        input->moveTo(tx, ty);
    }
    EXPECT_EQ(seen, preview) << "the preview at " << (seen ? seen->text() : "none") << ", wanted " << preview.text() << "\n" << fenro->log();
    input->button(1, false);
    std::optional<Box> placed;
    EXPECT_TRUE(XvfbSession::waitFor([&] { return (placed = frame(client->window)) == half; }, 10.0))
        << (placed ? placed->text() : "none") << ", wanted " << half.text() << "\n" << fenro->log();
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDesktop, ::testing::ValuesIn(ways),
                         [](const ::testing::TestParamInfo<ScaleWay>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fenro::program
