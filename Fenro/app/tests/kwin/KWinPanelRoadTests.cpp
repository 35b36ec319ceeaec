// The tray icon's panel in Plasma's Wayland session, opened and clicked as a user does there: the
// icon in the session's notification area (the status notifier watcher Plasma's panel runs),
// clicked as Plasma passes a click on, and a tile clicked with KWin's own pointer through its fake
// input. The panel sits where the program places it, above the others, on every desktop and out
// of the task bar, as KWin's account shows; its tile places the window that was in front before
// it opened, and the panel, which has the keyboard, stays open until Escape closes it. Where the
// tile lies in the panel comes from the panel's twin (see RoadTwins.h). Which window has the
// keyboard is KWin's active window, as the test's own script reports it.

#include "FakeInput.h"
#include "KWinProgram.h"
#include "RoadTwins.h"

#include "fenro/app/panel/Panel.h"
#include "wendrix/views/panels/MenuBarPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace fenro::kwintests;
using platform::testing::FakeInput;

// The throw gesture off, in the program and in the twin: the twin's controller hears every
// pointer gesture, the program's in KWin's session none, and the panel's throw hint follows that.
constexpr const char* panelSettings = R"({"pointer": {"throwOn": false}})";

class KWinPanelRoad : public KWinProgram {
protected:
    void SetUp() override {
        KWinProgram::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        ASSERT_TRUE(session->startTrayHost(&why)) << why;
        input = FakeInput::open(session->socket(), &why);
        ASSERT_TRUE(input) << why;
    }

    // A client "one" open and in front, and the program started on the panel's settings and at
    // rest, as a user finds it a moment after its start: what it learns of the session as it starts
    // (the window in front among it) is taken in before the panel opens, and does not change the
    // panel's content after it was placed.
    void startBesideOne() { startBeside("one", false); }
    // The same with the window captioned `front` in front: a Wayland test client, or an xterm
    // through KWin's X server (`x11`).
    void startBeside(const std::string& front, bool x11) {
        if (x11) ASSERT_GT(session->openX11Client({"xterm", "-T", front, "-geometry", "60x16+40+40"}), 0) << session->log();
        else ASSERT_GT(session->openClient(front, 420, 280), 0);
        ASSERT_TRUE(session->waitFrame(front, 60)) << session->log();
        ASSERT_TRUE(watchOverlays());
        writeSettings(panelSettings);
        startFenro();
        ASSERT_TRUE(activate(front));
        ASSERT_TRUE(fenro->settle()) << "the program never came to rest after its start\n" << fenro->log();
    }

    // Clicks the tray icon as Plasma's panel passes a click on (its place, the bottom right corner
    // where Plasma's tray sits), and waits for the panel as KWin has it: placed, above the other
    // windows, on every desktop, out of the task bar and as large as its twin. Its caption and frame.
    std::optional<Own> open(const fenro::roads::PanelTwin& twin) {
        if (!session->trayItem(30)) {
            ADD_FAILURE() << "the program's icon never came to the notification area\n" << fenro->log();
            return std::nullopt;
        }
        if (!session->clickTrayIcon(screenWidth - 40, screenHeight - 12)) {
            ADD_FAILURE() << "the icon's Activate was refused\n" << fenro->log();
            return std::nullopt;
        }
        std::optional<Own> shown;
        session->until(
            [&] {
                for (const Own& o : ownWindows(panelCaption))
                    if (o.above && o.allDesktops && o.skipTaskbar && o.frame.width == twin.size().width() &&
                        o.frame.height == twin.size().height())
                        shown = o;
                return shown.has_value();
            },
            30);
        if (!shown)
            ADD_FAILURE() << "no panel placed as large as its twin (" << twin.size().width() << "x" << twin.size().height()
                          << "); the program's windows:\n" << overlaysSeen("") << fenro->log();
        return shown;
    }

    // The program's window captioned `caption` once KWin's frame of it keeps still over two looks
    // (an open panel keeps the program from coming to rest, and nothing tells when its content has
    // measured itself for the last time); none when it is not there.
    std::optional<Frame> atRest(const std::string& caption) {
        std::optional<Frame> last, now;
        waitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                const auto seen = ownWindows(caption);
                now = seen.empty() ? std::nullopt : std::optional<Frame>(seen.back().frame);
                const bool kept = now && last && *now == *last;
                last = now;
                return kept;
            },
            30);
        return now;
    }

    // The captions of KWin's active windows since the `from`th change, for a failure's message.
    std::string activatedSince(std::size_t from) {
        const auto all = activations();
        std::string out;
        for (std::size_t i = from; i < all.size(); ++i) out += (out.empty() ? "[" : ", [") + all[i] + "]";
        return out.empty() ? "none" : out;
    }

    // Opens the panel, clicks its Left Half tile with the window captioned `front` in front (an
    // xterm through KWin's X server with `x11`, which keeps to whole character cells), and closes
    // the panel with Escape once it has the keyboard back; a picture of the session as `picture`.
    void tileThenEscape(const std::string& front, bool x11, const std::optional<std::string>& picture) {
        ASSERT_NO_FATAL_FAILURE(startBeside(front, x11));

        const fenro::roads::PanelTwin twin(panelSettings, fenro::roads::Frame{0, 0, screenWidth, screenHeight});
        auto panel = open(twin);
        ASSERT_TRUE(panel);
        // Where the program places it: hung from the pointer as the toolkit knows it, which is the
        // screen's top-left corner until the pointer has been over one of the program's windows (the
        // place of the click on the icon does not reach the program; see the README).
        const wendrix::Rect screen(0, 0, screenWidth, screenHeight);
        const wendrix::Rect want = wendrix::MenuBarPlacement::place(
                                       wendrix::Rect(0, 0, 1, 1), wendrix::Size{double(twin.size().width()), double(twin.size().height())}, screen, screen)
                                       .frame;
        // KWin shows it where it likes first, and its flags may be set there before it is moved to
        // the program's place: the panel as KWin has it last.
        const Frame placed{int(want.x), int(want.y), int(want.width), int(want.height)};
        session->until(
            [&] {
                const auto seen = ownWindows(panel->caption);
                return !seen.empty() && seen.back().frame == placed;
            },
            30);
        panel->frame = ownWindows(panel->caption).back().frame;
        EXPECT_EQ(text(panel->frame), text(placed)) << overlaysSeen("");
        EXPECT_FALSE(fenro->logHas("leftHalf: ")) << fenro->log();
        // Its content may still measure itself after it was placed, on a loaded machine a while after:
        // the tile is clicked on the panel at rest, where it stays.
        const auto still = atRest(panel->caption);
        ASSERT_TRUE(still) << "the panel never kept still\n" << overlaysSeen("") << fenro->log();
        panel->frame = *still;

        const auto tile = twin.tile(fenro::Command::leftHalf);
        ASSERT_TRUE(tile) << "no Left Half tile in the twin";
        const std::size_t activatedBefore = activations().size();
        const std::size_t sessionLogBefore = session->log().size();
        ASSERT_TRUE(click(panel->frame.x + tile->x(), panel->frame.y + tile->y()));
        const Frame left{0, 0, screenWidth / 2, screenHeight};
        // An xterm keeps whole cells: within one of them of the half.
        const auto inLeftHalf = [&] {
            const auto all = session->frames();
            if (!all || !all->count(front)) return false;
            const Frame f = all->at(front);
            if (!x11) return f == left;
            return f.x == 0 && f.y == 0 && f.width <= left.width && f.width > left.width - 24 && f.height <= left.height && f.height > left.height - 40;
        };
        EXPECT_TRUE(session->until(inLeftHalf, 30)) << text(session->waitFrame(front, 1).value_or(Frame{})) << "\n" << overlaysSeen("") << fenro->log();
        EXPECT_TRUE(waitUntil([&] { return fenro->logHas("leftHalf: "); }, 30)) << fenro->log();
        // The panel is still open, where it was.
        EXPECT_FALSE(ownWindowGone(panel->caption)) << "a tile leaves the panel open\n" << fenro->log();
        const auto all = session->frames();
        ASSERT_TRUE(all && all->count(panel->caption)) << overlaysSeen("");
        EXPECT_EQ(text(all->at(panel->caption)), text(panel->frame));
        if (picture) shot(*picture);

        // KWin activates the window the tile placed, and then the overlay that outlines the placement
        // for a moment; the panel takes the keyboard back each time. Once the outline has gone and the
        // panel is KWin's active window again, Escape is the panel's and closes it.
        EXPECT_TRUE(session->until(
            [&] {
                const std::string log = session->log();
                const bool outlineGone = log.find("fenro-gone [overlay", std::min(sessionLogBefore, log.size())) != std::string::npos;
                const auto seen = activations();
                return outlineGone && seen.size() > activatedBefore && seen.back() == panel->caption;
            },
            30))
            << "the panel never had the keyboard back after the outline; KWin activated, in turn: " << activatedSince(activatedBefore)
            << "\n" << overlaysSeen("") << fenro->log();
        ASSERT_TRUE(input->key(FakeInput::escapeKey, true) && input->key(FakeInput::escapeKey, false));
        EXPECT_TRUE(session->until([&] { return ownWindowGone(panel->caption); }, 30)) << "Escape left the panel open\n" << fenro->log();
        EXPECT_TRUE(fenro->stop()) << fenro->log();
    }

    bool click(int x, int y) {
        return input->moveTo(x, y) && input->button(FakeInput::leftButton, true) && input->button(FakeInput::leftButton, false);
    }

    // The panel's window goes by the application's name.
    static constexpr const char* panelCaption = "Fenro";
    std::unique_ptr<FakeInput> input;
};

TEST_F(KWinPanelRoad, ATileClickedPlacesTheWindowInFrontAndThePanelStaysWhereItIsPlaced) {
    tileThenEscape("one", false, "kwin-panel-tile");
}

// An X11 program's window in front (an xterm, through KWin's X server): KWin gives an X11 window
// the keyboard only once its X server says the window took it, after the script has asked for the
// panel back; the panel still has it back in the end, and Escape closes it.
class KWinPanelRoadBesideX11 : public KWinPanelRoad {
protected:
    bool withXwayland() const override { return true; }
};

TEST_F(KWinPanelRoadBesideX11, ATileWithAnXtermInFrontLeavesThePanelTheKeyboardForEscape) {
    if (!platform::testing::onPath("xterm") || !platform::testing::onPath("Xwayland"))
        GTEST_SKIP() << "xterm or Xwayland is not installed (scripts/setup --test installs them)";
    tileThenEscape("xone", true, std::nullopt);
}

// KWin carrying out a frame the program asked for its panel a moment before the panel's content
// changed its size makes the window that old size again: the panel gives way to its content's
// size and keeps asking for that, so KWin has it back at the size it measures.
TEST_F(KWinPanelRoad, AnOldSizeKWinGivesThePanelGivesWayToItsContentsSize) {
    ASSERT_NO_FATAL_FAILURE(startBesideOne());

    const fenro::roads::PanelTwin twin(panelSettings, fenro::roads::Frame{0, 0, screenWidth, screenHeight});
    const auto panel = open(twin);
    ASSERT_TRUE(panel);
    const auto still = atRest(panel->caption);
    ASSERT_TRUE(still) << "the panel never kept still\n" << overlaysSeen("") << fenro->log();
    ASSERT_EQ(still->height, twin.size().height()) << overlaysSeen("");

    // KWin gives the panel a taller frame where it stands, as it does carrying out an old request.
    const Frame taller{still->x, still->y, still->width, still->height + 97};
    ASSERT_TRUE(session->runScript("fenro-test-taller",
                                   "var l = workspace.windowList ? workspace.windowList() : workspace.clientList();\n"
                                   "for (var i = 0; i < l.length; i++) if (String(l[i].caption) === '" + panel->caption + "')\n"
                                   "  l[i].frameGeometry = { x: " + std::to_string(taller.x) + ", y: " + std::to_string(taller.y) +
                                       ", width: " + std::to_string(taller.width) + ", height: " + std::to_string(taller.height) + " };\n"));
    const auto after = atRest(panel->caption);
    ASSERT_TRUE(after) << overlaysSeen("");
    EXPECT_EQ(text(*after), text(*still)) << "the panel kept the size KWin gave it\n" << overlaysSeen("") << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

} // namespace
