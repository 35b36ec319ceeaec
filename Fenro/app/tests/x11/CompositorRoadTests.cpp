// The overlays on a desktop without a compositing manager, as most openbox, fluxbox and icewm
// users run it, and with one (picom) started and stopped while the program runs: the throw ring
// with its chips, the stack list, the snap outline, the drop preview and a toast each leave the
// screen's pixels at their bounding box's corners as the desktop beneath, read from the screen;
// where nothing composes they are cut to their shape, under picom they are whole and translucent
// again, and cut again once it has gone, all without a restart.

#include "RoadTest.h"

#include "ImageReader.h"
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
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace fenro::roads {
namespace {

// Throwing with Alt+Super (the default keys), the stack list and dragging to the edges on.
constexpr const char* overlaySettings = R"({"pointer": {"throwOn": true}, "layout": {"stackList": true},
    "drag": {"on": true}})";

// The desktop's own colour, set as its wallpaper (which a compositing manager draws too): far from
// black, the colour the corners showed where the overlays were not cut.
constexpr std::uint32_t wallpaper = 0x5d8a3c;

// How far apart two readings of one place may be and still show the same thing (per channel).
constexpr int sameWithin = 6;

int apart(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (const int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

std::string hex(std::uint32_t v) {
    std::ostringstream out;
    out << "#" << std::hex << (v & 0xffffff);
    return out.str();
}

// A picture of the whole screen, kept.
struct Picture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xffffff; }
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
};

class CompositorRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(overlaySettings); }

    void SetUp() override {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        reader = std::make_unique<platform::testing::ImageReader>(desk().connection());
        paintWallpaper();
    }
    void TearDown() override {
        if (picom) desk().session().stop(*std::exchange(picom, std::nullopt));
        desk().hold("alt+super", false);
        reader.reset();
        RoadTest::TearDown();
    }

    // The root's background and the wallpaper's properties a compositing manager draws from.
    void paintWallpaper() {
        xcb_connection_t* c = desk().connection();
        const xcb_window_t root = desk().root();
        const xcb_pixmap_t tile = xcb_generate_id(c);
        xcb_create_pixmap(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root_depth, tile, root, 1, 1);
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, tile, XCB_GC_FOREGROUND, &wallpaper);
        const xcb_rectangle_t all{0, 0, 1, 1};
        xcb_poly_fill_rectangle(c, tile, gc, 1, &all);
        xcb_free_gc(c, gc);
        xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &tile);
        for (const char* name : {"_XROOTPMAP_ID", "_XSETROOT_ID"})
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, desk().atom(name), XCB_ATOM_PIXMAP, 32, 1, &tile);
        xcb_clear_area(c, 0, root, 0, 0, 0, 0);
        xcb_flush(c);
    }

    Picture picture() {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(desk().connection())).data;
        Picture p;
        p.width = screen->width_in_pixels;
        p.height = screen->height_in_pixels;
        if (const auto* image = reader->read(desk().root(), 0, 0, p.width, p.height))
            p.pixels.assign(image->pixels, image->pixels + std::size_t(p.width) * std::size_t(p.height));
        return p;
    }

    bool shapedWindow(xcb_window_t w) {
        auto* r = xcb_shape_query_extents_reply(desk().connection(), xcb_shape_query_extents(desk().connection(), w), nullptr);
        const bool shaped = r && r->bounding_shaped;
        std::free(r);
        return shaped;
    }

    // Whether a compositing manager owns its selection on the screen.
    bool composited() {
        auto* r = xcb_get_selection_owner_reply(desk().connection(),
                                                xcb_get_selection_owner(desk().connection(), desk().atom("_NET_WM_CM_S0")), nullptr);
        const bool owned = r && r->owner != XCB_NONE;
        std::free(r);
        return owned;
    }

    // The corners of `box` as far as the screen shows them, those inside `content` left out.
    std::vector<std::pair<int, int>> cornersOf(const Frame& box, const std::optional<Frame>& content, const Picture& p) {
        const int left = std::max(0, box.x), top = std::max(0, box.y);
        const int right = std::min(p.width, box.right()) - 1, bottom = std::min(p.height, box.bottom()) - 1;
        std::vector<std::pair<int, int>> out;
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
            if (!content || !content->contains(x, y)) out.emplace_back(x, y);
        return out;
    }

    // What one overlay of the program's is, how a user brings it up, and where it shows itself
    // drawn: a row across it at least one pixel of which differs from the screen before it came.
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
    };

    // Brings the overlay up and reads it from the screen once it is drawn (for one that shows only
    // a moment, brought up again while it was missed); then takes it down and reads what lay
    // beneath its corners once the screen is at rest.
    std::optional<Sighting> sight(const Kind& kind, const std::string& shot) {
        std::optional<Sighting> seen;
        for (int attempt = 0; attempt < kind.attempts && !seen; ++attempt) {
            const Picture before = picture();
            kind.bringUp(attempt);
            RoadDesktop::waitFor([&] {
                std::optional<Overlay> found;
                for (const Overlay& o : desk().overlays())
                    if (kind.isIt(o.frame)) found = o;
                if (!found) return false;
                const Picture now = picture();
                if (now.pixels.empty() || before.pixels.empty()) return false;
                // Read while it was on screen where it was found.
                const auto still = desk().inner(found->window);
                if (!still || *still != found->frame || !desk().viewable(found->window)) return false;
                const auto [start, length] = kind.drawnRow(found->frame);
                bool drawn = false;
                for (int x = std::max(0, start.first); x < std::min(now.width, start.first + length) && !drawn; ++x)
                    drawn = start.second >= 0 && start.second < now.height && apart(now.at(x, start.second), before.at(x, start.second)) > 40;
                if (!drawn) return false;
                Sighting s{kind.what, found->window, found->frame, shapedWindow(found->window), {}, {}, {}, 0};
                s.corners = cornersOf(found->frame, kind.content(found->frame), now);
                for (const auto& [x, y] : s.corners) s.shown.push_back(now.at(x, y));
                if (kind.halo) s.halo = kind.halo(found->frame);
                if (s.halo) s.haloShown = now.at(s.halo->first, s.halo->second);
                seen = s;
                return true;
            }, kind.attempts > 1 ? 3.0 : RoadDesktop::patience);
        }
        if (seen && !shot.empty()) desk().shot(shot);
        kind.takeDown();
        return seen;
    }

    // Reads what lies beneath the sighting's corners once the overlays have gone and the screen
    // is at rest, and checks the corners showed it; and its form.
    void expectSeen(const std::optional<Sighting>& s, const std::string& what, bool translucent) {
        ASSERT_TRUE(s) << "no " << what << " on the screen\n" << log();
        EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().overlays().empty(); })) << "the " << what << " stayed";
        Picture after;
        // At rest: two readings a moment apart alike.
        RoadDesktop::waitFor([&] {
            const Picture first = picture();
            RoadDesktop::pause(0.1);
            after = picture();
            return first.pixels == after.pixels;
        }, 10.0);
        ASSERT_FALSE(after.pixels.empty());
        EXPECT_EQ(s->shaped, !translucent) << "the " << what << (translucent ? " is cut to a shape under a compositor" : " is not cut to its shape");
        ASSERT_FALSE(s->corners.empty()) << what;
        for (std::size_t i = 0; i < s->corners.size(); ++i) {
            const auto [x, y] = s->corners[i];
            EXPECT_LE(apart(s->shown[i], after.at(x, y)), sameWithin)
                << "the " << what << "'s corner " << x << "," << y << " showed " << hex(s->shown[i]) << " over " << hex(after.at(x, y))
                << " (" << s->box.text() << (translucent ? ", composited)" : ", no compositor)");
        }
        // Its shadow or glow shows over the desktop where a compositor draws it, and nowhere else.
        if (s->halo) {
            const auto [x, y] = *s->halo;
            if (translucent)
                EXPECT_GT(apart(s->haloShown, after.at(x, y)), 2) << "no shadow of the " << what << " at " << x << "," << y;
            else
                EXPECT_LE(apart(s->haloShown, after.at(x, y)), sameWithin) << "the " << what << "'s room for its shadow at " << x << "," << y
                                                                          << " showed " << hex(s->haloShown) << " over " << hex(after.at(x, y));
        }
    }

    // Every overlay of the program's in turn, on the screen as it is now; `state` names the shots.
    void everyOverlay(bool translucent, const std::string& state) {
        const auto front = desk().openXterm("80x24+500+300");
        ASSERT_TRUE(front) << "no xterm";
        settle();
        const Frame f = *desk().frame(*front);

        // The stack list at the corner of two xterms on one spot.
        {
            const auto second = desk().openXterm("80x24+500+300");
            ASSERT_TRUE(second);
            ASSERT_TRUE(RoadDesktop::waitFor([&] { return desk().frame(*second) == desk().frame(*front); }));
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
            expectSeen(sight(list, state + "-stack-list"), "stack list", translucent);
            desk().bringToFront(*front);
            settle();
        }

        // The throw ring centred on the pointer over the window, and its chips; let go where no
        // slot is lit, so nothing is thrown.
        {
            constexpr int side = int(ThrowRingView::side);
            std::optional<std::uint32_t> disc;
            std::vector<std::pair<int, int>> chipCorners;
            std::vector<std::uint32_t> chipShown;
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
                          // The chips, read before the ring goes: each chip's corners show the
                          // disc around it, as a plain place on the disc shows it (between the dot
                          // and the near ring, straight down).
                          const auto ringNow = [&]() -> std::optional<Frame> {
                              for (const Overlay& o : desk().overlays())
                                  if (o.frame.width == side && o.frame.height == side) return o.frame;
                              return std::nullopt;
                          }();
                          if (ringNow) {
                              const Picture now = picture();
                              const int cx = ringNow->x + side / 2, cy = ringNow->y + side / 2;
                              disc = now.at(cx, cy + 30);
                              // Each chip's frame and card, in root coordinates.
                              std::vector<std::pair<QRectF, QRectF>> chips;
                              const PointerSettings defaults;
                              for (const auto& [slot, target] : defaults.liveSlots({})) {
                                  const QPointF at = QPointF(cx, cy) + ThrowRingDisc::offset(slot, ThrowRingView::nearRadius,
                                                                                             ThrowRingView::farRadius);
                                  const QSizeF card = ThrowChip::cardSize(slot.ring == ThrowRing::far);
                                  const QSizeF whole = card + 2 * QSizeF(ThrowChip::margin, ThrowChip::margin);
                                  chips.emplace_back(QRectF(at - QPointF(whole.width(), whole.height()) / 2, whole),
                                                     QRectF(at - QPointF(card.width(), card.height()) / 2, card));
                              }
                              // Their corners, one pixel in, where the disc is plain: not on another
                              // chip's card (the near ring's chips reach over each other's corners)
                              // nor on the dashed guide between the rings.
                              const double guide = (ThrowRingView::nearRadius + ThrowRingView::farRadius) / 2;
                              for (const auto& [chip, card] : chips) {
                                  const QRect box = chip.toAlignedRect().adjusted(1, 1, -2, -2);
                                  for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
                                      const bool onCard = std::any_of(chips.begin(), chips.end(), [&](const auto& other) {
                                          return other.second.adjusted(-2, -2, 2, 2).contains(corner);
                                      });
                                      if (onCard || std::abs(std::hypot(corner.x() - cx, corner.y() - cy) - guide) < 3) continue;
                                      chipCorners.emplace_back(corner.x(), corner.y());
                                      chipShown.push_back(now.at(corner.x(), corner.y()));
                                  }
                              }
                          }
                          desk().glide(-6, 0, 3);
                          settle();
                          desk().hold("alt+super", false);
                      }};
            expectSeen(sight(ring, state + "-throw-ring"), "throw ring", translucent);
            ASSERT_TRUE(disc) << "the ring went before its chips were read";
            ASSERT_FALSE(chipCorners.empty()) << "the default ring has no chips";
            for (std::size_t i = 0; i < chipCorners.size(); ++i)
                EXPECT_LE(apart(chipShown[i], *disc), sameWithin) << "a throw chip's corner " << chipCorners[i].first << ","
                                                                  << chipCorners[i].second << " showed " << hex(chipShown[i])
                                                                  << " on the disc of " << hex(*disc);
            EXPECT_EQ(desk().frame(*front), f) << "nothing was thrown";
        }

        // A toast: the next display asked for on a desktop of one.
        {
            Kind toast{"toast",
                       [&](int) { desk().press("ctrl+alt+super+d"); },
                       [&](const Frame& o) { return std::abs(o.centreX() - f.centreX()) <= 4 && std::abs(o.centreY() - f.centreY()) <= 4; },
                       [](const Frame& o) { return std::pair{std::pair{o.x, o.centreY()}, o.width}; },
                       [](const Frame& o) {
                           constexpr int m = ToastView::margin;
                           return std::optional<Frame>(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m});
                       },
                       [](const Frame& o) { return std::optional<std::pair<int, int>>({o.centreX(), o.bottom() - ToastView::margin + 2}); },
                       [] {}};
            expectSeen(sight(toast, state + "-toast"), "toast", translucent);
        }

        // The snap outline around the window a shortcut moved, a fifth of a second on the screen
        // without a compositor: asked again while it was missed, centred and almost full by turns.
        {
            constexpr int m = SnapOutline::margin;
            Kind outline{"snap outline",
                         [&](int attempt) { desk().press(attempt % 2 ? "ctrl+alt+super+a" : "ctrl+alt+super+c"); },
                         [&](const Frame& o) { return o.width > f.width && o.height > f.height && !(o.width == 304 && o.height == 304); },
                         [](const Frame& o) { return std::pair{std::pair{o.x + m + 20, o.y + m + 1}, o.width - 2 * m - 40}; },
                         [](const Frame& o) { return std::optional<Frame>(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m}); },
                         // Its glow fades with it at once: the form tells.
                         {},
                         [] {},
                         12};
            expectSeen(sight(outline, ""), "snap outline", translucent);
        }

        // The drop preview over the left half while the window is dragged to the left edge.
        {
            constexpr int m = DragPreview::margin;
            const Frame u = desk().usable();
            const Frame half{u.x, u.y, u.width / 2, u.height};
            Kind preview{"drop preview",
                         [&](int) { desk().drag(desk().titleBarPoint(*front), {0, 540}, false); },
                         [&](const Frame& o) { return RoadDesktop::fills(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m}, half, {24, 24}); },
                         [](const Frame& o) { return std::pair{std::pair{o.x + m + 40, o.y + m + 1}, o.width - 2 * m - 80}; },
                         [](const Frame& o) { return std::optional<Frame>(Frame{o.x + m, o.y + m, o.width - 2 * m, o.height - 2 * m}); },
                         [](const Frame& o) { return std::optional<std::pair<int, int>>({o.x + o.width - m + 2, o.centreY()}); },
                         [&] {
                             desk().input().button(1, false);
                             landsIn(*front, half);
                         }};
            expectSeen(sight(preview, state + "-drop-preview"), "drop preview", translucent);
        }
    }

    std::unique_ptr<platform::testing::ImageReader> reader;
    std::optional<pid_t> picom;
};

TEST_F(CompositorRoad, WithoutACompositorEveryOverlaysCornersShowTheDesktopBeneath) {
    ASSERT_FALSE(composited()) << "a compositing manager runs on the test desktop";
    everyOverlay(false, "compositor-none");
}

// picom draws from its own settings where it finds them: none here, so no shadows or fades of its
// own change what the program draws.
TEST_F(CompositorRoad, APicomStartedWhileTheProgramRunsBringsTheTranslucentLookBackAndItsEndTheShapes) {
    if (!platform::testing::onPath("picom")) GTEST_SKIP() << "picom is not installed (scripts/setup --test installs it)";
    picom = desk().session().spawn({"picom", "--config", "/dev/null", "--backend", "xrender"});
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return composited(); })) << "picom did not take the compositing manager's selection";
    everyOverlay(true, "compositor-picom");
    if (HasFatalFailure()) return;
    desk().closeOpened();

    desk().session().stop(*std::exchange(picom, std::nullopt));
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return !composited(); })) << "picom's selection stayed owned";
    everyOverlay(false, "compositor-picom-stopped");
}

} // namespace
} // namespace fenro::roads
