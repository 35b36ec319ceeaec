// The overlays on a desktop without a compositing manager, as most openbox, fluxbox and icewm
// users run it, and with one (picom) started and stopped while the program runs: the throw ring
// with its chips, the stack list, the snap outline, the drop preview and a toast each leave the
// screen's pixels at their bounding box's corners as the desktop beneath, read from the screen;
// where nothing composes they are cut to their shape, under picom they are whole and translucent
// again, and cut again once it has gone, all without a restart.

#include "RoadTest.h"

#include "ImageReader.h"
#include "Wallpaper.h"
#include "fenro/app/overlays/DragPreview.h"
#include "fenro/app/overlays/SnapOutline.h"
#include "fenro/app/overlays/StackListView.h"
#include "fenro/app/overlays/ThrowChip.h"
#include "fenro/app/overlays/ThrowRingDisc.h"
#include "fenro/app/overlays/ThrowRingView.h"
#include "fenro/app/overlays/ToastView.h"
#include "fenro/pointer/PointerGesture.h"
#include "fenro/pointer/PointerSettings.h"

#include <xcb/shape.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace fenro::roads {
namespace {

using fenro::testing::apart;
using fenro::testing::hex;
using fenro::testing::sameWithin;
using fenro::testing::wallpaper;

// Throwing with Alt+Super (the default keys), the stack list and dragging to the edges on.
constexpr const char* overlaySettings = R"({"pointer": {"throwOn": true}, "layout": {"stackList": true},
    "drag": {"on": true}})";

// A picture of part of the screen, kept; places in root coordinates.
struct Picture {
    std::vector<std::uint32_t> pixels;
    Frame area;
    bool contains(int x, int y) const { return !pixels.empty() && area.contains(x, y); }
    std::uint32_t at(int x, int y) const {
        return pixels[std::size_t(y - area.y) * std::size_t(area.width) + std::size_t(x - area.x)] & 0xffffff;
    }
};

// One overlay as the screen showed it: its window and frame, the places where it must show the
// desktop beneath it (its corners on the screen, outside its content), and what they showed.
struct Sighting {
    std::string what;
    xcb_window_t window = 0;
    Frame box;
    bool shaped = false;
    std::vector<std::pair<int, int>> corners;
    std::vector<std::uint32_t> shown;
    // A place its shadow or glow covers where a compositor draws it, and what it showed there.
    std::optional<std::pair<int, int>> halo;
    std::uint32_t haloShown = 0;
    // The row it is drawn along, and what it showed there.
    std::vector<std::pair<int, int>> row;
    std::vector<std::uint32_t> rowShown;
};

class CompositorRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(overlaySettings); }

    void SetUp() override {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        reader = std::make_unique<platform::testing::ImageReader>(desk().connection());
        paintWallpaper();
        // Told of every window mapped on the screen, on a connection of its own.
        maps = desk().session().connect();
        ASSERT_NE(maps, nullptr);
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(maps, desk().root(), XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(maps, xcb_get_input_focus(maps), nullptr));
    }
    void TearDown() override {
        if (picom) desk().session().stop(*std::exchange(picom, std::nullopt));
        desk().hold("alt+super", false);
        reader.reset();
        if (maps) xcb_disconnect(maps);
        maps = nullptr;
        RoadTest::TearDown();
    }

    // The root's background and the wallpaper's properties a compositing manager draws from.
    void paintWallpaper() { fenro::testing::paintWallpaper(desk().connection(), desk().root(), wallpaper); }

    Frame screen() {
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(desk().connection())).data;
        return Frame{0, 0, s->width_in_pixels, s->height_in_pixels};
    }
    // The screen's pixels in `area` (the whole screen without one), as far as the screen reaches.
    Picture picture(std::optional<Frame> area = std::nullopt) {
        const Frame all = screen();
        Frame a = area.value_or(all);
        const int left = std::max(a.x, 0), top = std::max(a.y, 0);
        a = Frame{left, top, std::min(a.right(), all.width) - left, std::min(a.bottom(), all.height) - top};
        Picture p;
        if (a.width <= 0 || a.height <= 0) return p;
        p.area = a;
        if (const auto* image = reader->read(desk().root(), a.x, a.y, a.width, a.height))
            p.pixels.assign(image->pixels, image->pixels + std::size_t(a.width) * std::size_t(a.height));
        return p;
    }
    // The windows outside the window manager's care mapped since the last call and not unmapped
    // since, last mapped last.
    std::vector<xcb_window_t> mappedOverlays() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(maps)) {
            switch (e->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (m->override_redirect) mapped.push_back(m->window);
                break;
            }
            case XCB_UNMAP_NOTIFY: std::erase(mapped, reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window); break;
            case XCB_DESTROY_NOTIFY: std::erase(mapped, reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window); break;
            default: break;
            }
            std::free(e);
        }
        return mapped;
    }

    bool shapedWindow(xcb_window_t w) {
        auto* r = xcb_shape_query_extents_reply(desk().connection(), xcb_shape_query_extents(desk().connection(), w), nullptr);
        const bool shaped = r && r->bounding_shaped;
        std::free(r);
        return shaped;
    }

    // The corners of `box` as far as the screen shows them, those inside `content` left out.
    std::vector<std::pair<int, int>> cornersOf(const Frame& box, const std::optional<Frame>& content) {
        const Frame all = screen();
        const int left = std::max(0, box.x), top = std::max(0, box.y);
        const int right = std::min(all.width, box.right()) - 1, bottom = std::min(all.height, box.bottom()) - 1;
        std::vector<std::pair<int, int>> out;
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
            if (!content || !content->contains(x, y)) out.emplace_back(x, y);
        return out;
    }

    // What one overlay of the program's is, how a user brings it up, and where it shows itself
    // drawn: a row across it that differs from the screen before it came and after it went.
    struct Kind {
        std::string what;
        std::function<void(int attempt)> bringUp;
        std::function<bool(const Frame&)> isIt;
        std::function<std::pair<std::pair<int, int>, int>(const Frame&)> drawnRow; // start, length
        std::function<std::optional<Frame>(const Frame&)> content;
        std::function<std::optional<std::pair<int, int>>(const Frame&)> halo;
        // Takes it down again; the screen then shows what lies beneath.
        std::function<void()> takeDown;
        int attempts = 1;
        // Whether it goes by itself a moment after it came, rather than when taken down.
        bool fleeting = false;
    };

    // The overlay `w` as the screen shows it now, where it was at `frame` all along and its row
    // differs from the screen `before` it came; none otherwise.
    std::optional<Sighting> read(const Kind& kind, xcb_window_t w, const Frame& frame, const Picture& before) {
        const Picture now = picture(frame);
        if (now.pixels.empty() || !desk().viewable(w) || desk().inner(w) != frame) return std::nullopt;
        Sighting s{kind.what, w, frame, false, {}, {}, {}, 0, {}, {}};
        const auto [start, length] = kind.drawnRow(frame);
        bool differs = false;
        for (int x = start.first; x < start.first + length; ++x)
            if (now.contains(x, start.second)) {
                s.row.emplace_back(x, start.second);
                s.rowShown.push_back(now.at(x, start.second));
                differs = differs || apart(now.at(x, start.second), before.at(x, start.second)) > 40;
            }
        if (!differs) return std::nullopt;
        s.shaped = shapedWindow(w);
        s.corners = cornersOf(frame, kind.content(frame));
        for (const auto& [x, y] : s.corners) s.shown.push_back(now.at(x, y));
        if (kind.halo) s.halo = kind.halo(frame);
        if (s.halo && now.contains(s.halo->first, s.halo->second)) s.haloShown = now.at(s.halo->first, s.halo->second);
        else s.halo.reset();
        return s;
    }

    // Brings the overlay up and reads it from the screen; then takes it down and reads what lay
    // beneath once the screen is at rest, and checks its corners showed that, and its form. A
    // window mapped and not yet drawn shows what lay beneath it: a reading counts only where the
    // row the overlay is drawn along differs from the screen both before it came and after it
    // went. One that stays until taken down is read once the program is at rest; one that goes
    // by itself is read from its map to its unmap, with as few questions to the server between
    // as can be (one that shows a fifth of a second may be gone by a busy machine's next look),
    // and brought up again while it was missed.
    void see(const Kind& kind, const std::string& shot, bool translucent) {
        // What each attempt came to, for the failure's message.
        std::ostringstream attempts;
        for (int attempt = 0; attempt < kind.attempts; ++attempt) {
            const Picture before = picture();
            ASSERT_FALSE(before.pixels.empty()) << "the screen could not be read";
            mapped.clear();
            mappedOverlays();
            kind.bringUp(attempt);
            std::vector<Sighting> readings;
            std::optional<std::pair<xcb_window_t, Frame>> target;
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kind.fleeting ? 5.0 : RoadDesktop::patience);
            while (std::chrono::steady_clock::now() < until) {
                const auto live = mappedOverlays();
                for (const xcb_window_t w : live)
                    if (const auto frame = desk().inner(w); !target && frame && kind.isIt(*frame)) target.emplace(w, *frame);
                if (target && std::find(live.begin(), live.end(), target->first) == live.end()) break; // gone
                if (target)
                    if (auto r = read(kind, target->first, target->second, before)) {
                        if (readings.empty() && !shot.empty()) desk().shot(shot);
                        if (!kind.fleeting) {
                            settle();
                            if (auto atRest = read(kind, target->first, target->second, before)) r = atRest;
                            readings.push_back(*r);
                            break;
                        }
                        if (readings.size() < 2000) readings.push_back(*r);
                    }
                RoadDesktop::pause(0.002);
            }
            kind.takeDown();
            attempts << "\n  attempt " << attempt + 1 << ": " << (target ? "mapped at " + target->second.text() : std::string("none mapped"))
                     << ", " << readings.size() << " readings differing from the screen before";
            if (readings.empty()) continue;

            EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().overlays().empty(); })) << "the " << kind.what << " stayed";
            // At rest: two readings a moment apart alike.
            Picture after;
            RoadDesktop::waitFor([&] {
                const Picture first = picture();
                RoadDesktop::pause(0.1);
                after = picture();
                return first.pixels == after.pixels;
            }, 10.0);
            ASSERT_FALSE(after.pixels.empty()) << "the screen could not be read";
            // The reading that shows it most drawn (one that fades in and out at full strength).
            const Sighting* best = nullptr;
            std::size_t bestDrawn = 0;
            for (const Sighting& r : readings) {
                std::size_t drawn = 0;
                for (std::size_t i = 0; i < r.row.size(); ++i)
                    drawn += apart(r.rowShown[i], after.at(r.row[i].first, r.row[i].second)) > 40 ? 1 : 0;
                if (drawn > bestDrawn) {
                    best = &r;
                    bestDrawn = drawn;
                }
            }
            if (!best) continue;
            expectForm(*best, after, translucent);
            return;
        }
        ADD_FAILURE() << "the " << kind.what << " was not seen drawn on the screen:" << attempts.str() << "\n" << log();
    }

    // The sighting's corners showed what `after` shows there, and its form is the one for the
    // screen: cut to its shape where nothing composes, whole and translucent under a compositor.
    void expectForm(const Sighting& s, const Picture& after, bool translucent) {
        const std::string& what = s.what;
        EXPECT_EQ(s.shaped, !translucent) << "the " << what << (translucent ? " is cut to a shape under a compositor" : " is not cut to its shape");
        ASSERT_FALSE(s.corners.empty()) << what;
        for (std::size_t i = 0; i < s.corners.size(); ++i) {
            const auto [x, y] = s.corners[i];
            EXPECT_LE(apart(s.shown[i], after.at(x, y)), sameWithin)
                << "the " << what << "'s corner " << x << "," << y << " showed " << hex(s.shown[i]) << " over " << hex(after.at(x, y))
                << " (" << s.box.text() << (translucent ? ", composited)" : ", no compositor)");
        }
        // Its shadow or glow shows over the desktop where a compositor draws it, and nowhere else.
        if (s.halo) {
            const auto [x, y] = *s.halo;
            if (translucent)
                EXPECT_GT(apart(s.haloShown, after.at(x, y)), 2) << "no shadow of the " << what << " at " << x << "," << y;
            else
                EXPECT_LE(apart(s.haloShown, after.at(x, y)), sameWithin) << "the " << what << "'s room for its shadow at " << x << "," << y
                                                                         << " showed " << hex(s.haloShown) << " over " << hex(after.at(x, y));
        }
    }

    // Every overlay of the program's in turn, on the screen as it is now; `state` names the shots.
    void everyOverlay(bool translucent, const std::string& state) {
        const auto front = desk().openXterm("80x24+500+300");
        ASSERT_TRUE(front) << "no xterm";
        settle();
        const Frame f = *desk().frame(*front);
        for (const auto& step : {&CompositorRoad::seeStackList, &CompositorRoad::seeThrowRing, &CompositorRoad::seeToast,
                                 &CompositorRoad::seeSnapOutline, &CompositorRoad::seeDropPreview}) {
            (this->*step)(*front, f, translucent, state);
            if (HasFatalFailure()) return;
        }
    }

    // The stack list at the corner of two xterms on one spot.
    void seeStackList(xcb_window_t front, const Frame& f, bool translucent, const std::string& state) {
        const auto second = desk().openXterm("80x24+500+300");
        ASSERT_TRUE(second);
        ASSERT_TRUE(RoadDesktop::waitFor([&] { return desk().frame(*second) == desk().frame(front); }));
        settle();
        constexpr int m = StackListView::margin;
        Kind list{"stack list",
                  [&](int) {
                      desk().moveTo(f.x + 30, f.y + 30);
                      desk().glide(-18, -18, 3);
                  },
                  [&](const Frame& o) { return std::abs(o.x - f.x) <= m + 12 && std::abs(o.y - f.y) <= m + 12; },
                  [](const Frame& o) { return std::pair{std::pair{o.x + m, o.y + m + 8}, o.width - 2 * m}; },
                  [](const Frame& o) { return std::optional<Frame>(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m}); },
                  // Below the card's bottom edge: its shadow falls 4 down.
                  [](const Frame& o) { return std::optional<std::pair<int, int>>({o.centreX(), o.bottom() - m + 2}); },
                  [&] { desk().moveTo(f.right() + 200, f.bottom() + 100); }};
        see(list, state + "-stack-list", translucent);
        desk().bringToFront(front);
        settle();
    }

    // The throw ring's chips as the screen shows them while the ring is up: the disc's own colour,
    // and each chip's corners, one pixel in, where the disc is plain, with what they showed.
    struct ChipReading {
        std::uint32_t disc = 0;
        std::vector<std::pair<int, int>> corners;
        std::vector<std::uint32_t> shown;
    };
    std::optional<ChipReading> readChips() {
        constexpr int side = int(ThrowRingView::side);
        const auto ringNow = [&]() -> std::optional<Frame> {
            for (const Overlay& o : desk().overlays())
                if (o.frame.width == side && o.frame.height == side) return o.frame;
            return std::nullopt;
        }();
        if (!ringNow) return std::nullopt;
        const Picture now = picture();
        const int cx = ringNow->x + side / 2, cy = ringNow->y + side / 2;
        // A plain place on the disc: between the dot and the near ring, straight down.
        ChipReading out{now.at(cx, cy + 30), {}, {}};
        // Each chip's frame and card, in root coordinates.
        std::vector<std::pair<QRectF, QRectF>> chips;
        const PointerSettings defaults;
        for (const auto& [slot, target] : defaults.liveSlots({})) {
            const QPointF at = QPointF(cx, cy) + ThrowRingDisc::offset(slot, ThrowRingView::nearRadius, ThrowRingView::farRadius);
            const QSizeF card = ThrowChip::cardSize(slot.ring == ThrowRing::far);
            const QSizeF whole = card + 2 * QSizeF(ThrowChip::margin, ThrowChip::margin);
            chips.emplace_back(QRectF(at - QPointF(whole.width(), whole.height()) / 2, whole),
                               QRectF(at - QPointF(card.width(), card.height()) / 2, card));
        }
        // Their corners, one pixel in, where the disc is plain: not on another chip's card (the
        // near ring's chips reach over each other's corners) nor on the dashed guide between the
        // rings.
        const double guide = (ThrowRingView::nearRadius + ThrowRingView::farRadius) / 2;
        for (const auto& [chip, card] : chips) {
            const QRect box = chip.toAlignedRect().adjusted(1, 1, -2, -2);
            for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
                const bool onCard = std::any_of(chips.begin(), chips.end(), [&](const auto& other) {
                    return other.second.adjusted(-2, -2, 2, 2).contains(corner);
                });
                if (onCard || std::abs(std::hypot(corner.x() - cx, corner.y() - cy) - guide) < 3) continue;
                out.corners.emplace_back(corner.x(), corner.y());
                out.shown.push_back(now.at(corner.x(), corner.y()));
            }
        }
        return out;
    }

    // The throw ring centred on the pointer over the window, and its chips; let go where no slot
    // is lit, so nothing is thrown.
    void seeThrowRing(xcb_window_t front, const Frame& f, bool translucent, const std::string& state) {
        constexpr int side = int(ThrowRingView::side);
        std::optional<ChipReading> chips;
        Kind ring{"throw ring",
                  [&](int) {
                      desk().moveTo(f.centreX(), f.centreY());
                      desk().hold("alt+super", true);
                      settle();
                      RoadDesktop::pause(PointerGesture::armDelay + 0.25);
                      desk().glide(6, 0, 3);
                      settle();
                  },
                  [](const Frame& o) { return o.width == side && o.height == side; },
                  [](const Frame& o) { return std::pair{std::pair{o.x + side / 4, o.centreY()}, side / 2}; },
                  [](const Frame&) { return std::optional<Frame>(); },
                  {},
                  [&] {
                      // The chips, read before the ring goes: each chip's corners show the disc
                      // around it, as a plain place on the disc shows it.
                      if (auto reading = readChips()) chips = std::move(reading);
                      desk().glide(-6, 0, 3);
                      settle();
                      desk().hold("alt+super", false);
                  }};
        see(ring, state + "-throw-ring", translucent);
        ASSERT_TRUE(chips) << "the ring went before its chips were read";
        ASSERT_FALSE(chips->corners.empty()) << "the default ring has no chips";
        for (std::size_t i = 0; i < chips->corners.size(); ++i)
            EXPECT_LE(apart(chips->shown[i], chips->disc), sameWithin)
                << "a throw chip's corner " << chips->corners[i].first << "," << chips->corners[i].second << " showed "
                << hex(chips->shown[i]) << " on the disc of " << hex(chips->disc);
        EXPECT_EQ(desk().frame(front), f) << "nothing was thrown";
    }

    // A toast: the next display asked for on a desktop of one.
    void seeToast(xcb_window_t, const Frame& f, bool translucent, const std::string& state) {
        Kind toast{"toast",
                   [&](int) { desk().press("ctrl+alt+super+d"); },
                   [&](const Frame& o) { return std::abs(o.centreX() - f.centreX()) <= 4 && std::abs(o.centreY() - f.centreY()) <= 4; },
                   [](const Frame& o) { return std::pair{std::pair{o.x, o.centreY()}, o.width}; },
                   [](const Frame& o) {
                       constexpr int m = ToastView::margin;
                       return std::optional<Frame>(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m});
                   },
                   [](const Frame& o) { return std::optional<std::pair<int, int>>({o.centreX(), o.bottom() - ToastView::margin + 2}); },
                   [] {},
                   1,
                   true};
        see(toast, state + "-toast", translucent);
    }

    // The snap outline around the window a shortcut moved, a fifth of a second on the screen
    // without a compositor: asked again while it was missed, centred and almost full by turns.
    void seeSnapOutline(xcb_window_t front, const Frame& f, bool translucent, const std::string&) {
        constexpr int m = SnapOutline::margin;
        Kind outline{"snap outline",
                     [&](int attempt) {
                         // On the window in front, brought there again where an earlier try lost it.
                         desk().bringToFront(front);
                         desk().press(attempt % 2 ? "ctrl+alt+super+a" : "ctrl+alt+super+c");
                     },
                     [&](const Frame& o) { return o.width > f.width && o.height > f.height && !(o.width == 304 && o.height == 304); },
                     [](const Frame& o) { return std::pair{std::pair{o.x + m + 20, o.y + m + 1}, o.width - 2 * m - 40}; },
                     [](const Frame& o) { return std::optional<Frame>(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m}); },
                     // Its glow fades with it at once: the form tells.
                     {},
                     [] {},
                     40,
                     true};
        see(outline, "", translucent);
    }

    // The drop preview over the left half while the window is dragged to the left edge.
    void seeDropPreview(xcb_window_t front, const Frame&, bool translucent, const std::string& state) {
        constexpr int m = DragPreview::margin;
        const Frame u = desk().usable();
        const Frame half{u.x, u.y, u.width / 2, u.height};
        Kind preview{"drop preview",
                     [&](int) { desk().drag(desk().titleBarPoint(front), {0, 540}, false); },
                     [&](const Frame& o) { return RoadDesktop::fills(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m}, half, {24, 24}); },
                     [](const Frame& o) { return std::pair{std::pair{o.x + m + 40, o.y + m + 1}, o.width - 2 * m - 80}; },
                     [](const Frame& o) { return std::optional<Frame>(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m}); },
                     [](const Frame& o) { return std::optional<std::pair<int, int>>({o.x + o.width - m + 2, o.centreY()}); },
                     [&] {
                         desk().input().button(1, false);
                         landsIn(front, half);
                     }};
        see(preview, state + "-drop-preview", translucent);
    }

    std::unique_ptr<platform::testing::ImageReader> reader;
    xcb_connection_t* maps = nullptr;
    std::vector<xcb_window_t> mapped;
    std::optional<pid_t> picom;
};

TEST_F(CompositorRoad, WithoutACompositorEveryOverlaysCornersShowTheDesktopBeneath) {
    ASSERT_FALSE(desk().composited()) << "a compositing manager runs on the test desktop";
    everyOverlay(false, "compositor-none");
}

// picom draws from its own settings where it finds them: none here, so no shadows or fades of its
// own change what the program draws. The overlays take their form at each show, and one shown as
// picom starts or stops takes it then.
TEST_F(CompositorRoad, APicomStartedWhileTheProgramRunsBringsTheTranslucentLookBackAndItsEndTheShapes) {
    if (!platform::testing::onPath("picom")) GTEST_SKIP() << "picom is not installed (scripts/setup --test installs it)";
    const std::vector<std::string> picomArgs{"picom", "--config", "/dev/null", "--backend", "xrender"};

    // While the stack list shows, picom starts and then stops: the list takes its form then, not
    // only at its next show.
    {
        const auto back = desk().openXterm("80x24+500+300");
        const auto front = desk().openXterm("80x24+500+300");
        ASSERT_TRUE(back && front) << "no xterms";
        ASSERT_TRUE(RoadDesktop::waitFor([&] { return desk().frame(*back) == desk().frame(*front); }));
        settle();
        const Frame f = *desk().frame(*front);
        desk().moveTo(f.x + 30, f.y + 30);
        desk().glide(-18, -18, 3);
        std::optional<xcb_window_t> list;
        ASSERT_TRUE(RoadDesktop::waitFor([&] {
            for (const Overlay& o : desk().overlays())
                if (std::abs(o.frame.x - f.x) <= StackListView::margin + 12 && std::abs(o.frame.y - f.y) <= StackListView::margin + 12)
                    list = o.window;
            return list.has_value();
        })) << "no stack list\n" << log();
        EXPECT_TRUE(shapedWindow(*list)) << "the list is not cut to its card without a compositor";
        picom = desk().session().spawn(picomArgs);
        ASSERT_TRUE(RoadDesktop::waitFor([&] { return desk().composited(); })) << "picom did not take the compositing manager's selection";
        EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().viewable(*list) && !shapedWindow(*list); }))
            << "the list shown stayed cut under picom\n" << log();
        desk().session().stop(*std::exchange(picom, std::nullopt));
        ASSERT_TRUE(RoadDesktop::waitFor([&] { return !desk().composited(); })) << "picom's selection stayed owned";
        EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().viewable(*list) && shapedWindow(*list); }))
            << "the list shown stayed whole once picom stopped\n" << log();
        desk().moveTo(f.right() + 200, f.bottom() + 100);
        EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().overlays().empty(); }));
        desk().closeOpened();
    }
    if (HasFatalFailure()) return;

    picom = desk().session().spawn(picomArgs);
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return desk().composited(); })) << "picom did not take the compositing manager's selection";
    everyOverlay(true, "compositor-picom");
    if (HasFatalFailure()) return;
    desk().closeOpened();

    desk().session().stop(*std::exchange(picom, std::nullopt));
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return !desk().composited(); })) << "picom's selection stayed owned";
    everyOverlay(false, "compositor-picom-stopped");
}

} // namespace
} // namespace fenro::roads
