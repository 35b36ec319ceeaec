/*
 * Checks how a saved workspace is matched against open windows, captured from them, chosen by the
 * connected displays, and written to or read from a file. Windows and desks are plain values, so a
 * plan is compared as data and no live window is needed. The planning tests pass entries, running
 * applications and a desk to one call, then compare the moves and skips it returns. Entries count
 * displays from 1, while frame calculations and shelf sets count them from 0, so the expected
 * values switch between the two.
 */
#include "fenro/layouts/Layout.h"
#include "fenro/workspace/WorkspaceAuto.h"
#include "fenro/files/WorkspaceFile.h"
#include "fenro/workspace/Workspaces.h"
#include "fenro/words/Words.h"

#include "DeskFixtures.h"

#include <gtest/gtest.h>

using namespace fenro;
using Workspaces::Skip;
using R = Workspaces::Skip::Reason;
using wendrix::Rect;

namespace {

// The one string fills both the id and the name, so the expected skips and launches read the same
// whichever of the two the plan reports. Leaving out the display lets the window's own display
// decide.
Workspace::Entry planEntry(std::string app, LayoutRef place, std::optional<int> display = std::nullopt) {
    return Workspace::Entry{app, app, std::move(place), display};
}
LayoutRef cmd(Command c) { return LayoutRef::command(c); }

// Gives the expected target by asking the layout code itself, so the tests do not depend on the
// margins or strip it may take into account. The display index starts at 0: an entry for display 2
// corresponds to index 1 here. The result is dereferenced unchecked, so the index must be one the
// desk has.
Rect leftHalf(const Desk& desk, std::size_t display = 0) {
    return *Layout::frameOnDisplay(Command::leftHalf, display, desk.displays, desk.stageStrip, Options{}, Rect{100, 100, 300, 200});
}

// Folds both outcomes into one string so that a table row can state either. The problem's text
// includes its detail, such as the version in "newer(2)".
std::string describe(const WorkspaceFile::Result& r) {
    if (std::holds_alternative<Workspace>(r)) return "workspace";
    return std::get<SettingsFile::Problem>(r).description();
}

} // namespace

// Entry 0 asks for display 3 of two and is skipped without using up A's only window. Entry 1
// therefore gets window 0, and entry 2 finds none left. B is not running, so entries 3 and 4
// depend on the launch flag.
TEST(WorkspacePlan, MovesSkipsAndLaunches) {
    const Desk desk = fixtures::pair();
    const Rect w{100, 100, 300, 200};
    Workspace ws = Workspace::make("0000abcd", "Work", std::nullopt,
                                   {planEntry("A", cmd(Command::leftHalf), 3), planEntry("A", cmd(Command::leftHalf)),
                                    planEntry("A", cmd(Command::rightHalf)), planEntry("B", cmd(Command::center)),
                                    planEntry("B", cmd(Command::center))});
    ws.launch = true;
    const std::vector<Workspaces::AppWindows> running{{"A", {w}, 0}};
    const auto plan = Workspaces::plan(ws, running, desk, Options{}, {}, {}, [](std::string_view) { return true; });
    Workspaces::Plan expected;
    // The 1 is the entry's index and the 0 is the window's position in A's list; the two
    // rectangles are where the window is and where it goes.
    expected.moves = {Workspaces::Move{1, "A", 0, w, leftHalf(desk)}};
    expected.skips = {Skip::make(R::noDisplay, "A", 3), Skip::make(R::noWindow, "A")};
    expected.launches = {"B"};
    // Both B entries wait, by index, although B is launched just once.
    expected.waiting = {3, 4};
    EXPECT_EQ(plan, expected);

    ws.launch = false;
    // With launching off, the same B entries give a single notOpen skip. The empty predicate does
    // not exclude A, which is still reported as having no window rather than as ignored.
    const auto closed = Workspaces::plan(ws, running, desk, Options{}, {}, {}, {});
    EXPECT_EQ(closed.skips, (std::vector<Skip>{Skip::make(R::noDisplay, "A", 3), Skip::make(R::noWindow, "A"),
                                                Skip::make(R::notOpen, "B")}));
    EXPECT_TRUE(closed.launches.empty() && closed.waiting.empty());
}

TEST(WorkspacePlan, SkipReasons) {
    const Desk desk = fixtures::pair();
    const Rect onA{100, 100, 300, 200};
    // At x 1100 this window lies on the second display, index 1, while the one at x 100 lies on
    // the first.
    const Rect onB{1100, 100, 300, 200};
    // Two rows turn on the shelf at index 1. In "shelf uses up a window" the first entry takes
    // window 0, which is on that display, and is skipped; the window is still spent, so the second
    // entry moves window 1. In "sent to a shelf display" the window is elsewhere, but the entry's
    // display 2 is index 1, so the target alone causes the skip.
    const struct {
        const char* name;
        std::vector<Workspace::Entry> entries;
        // The number after the windows counts those in full screen. The fullScreen reason appears
        // when there is no ordinary window at all; once an ordinary one has been taken, the next
        // entry gets noWindow even with two in full screen.
        std::vector<Workspaces::AppWindows> running;
        std::set<std::size_t> shelves;
        std::vector<std::size_t> movedWindows;  // window positions of the moves, in order
        // Repeated reasons for one application are merged: two entries for X give one ignored
        // skip.
        std::vector<Skip> skips;
    } cases[] = {
        {"full screen only", {planEntry("A", cmd(Command::leftHalf))}, {{"A", {}, 1}}, {}, {}, {Skip::make(R::fullScreen, "A")}},
        {"window taken, full screen too", {planEntry("A", cmd(Command::leftHalf)), planEntry("A", cmd(Command::rightHalf))},
         {{"A", {onA}, 2}}, {}, {0}, {Skip::make(R::noWindow, "A")}},
        {"missing layout keeps the window", {planEntry("A", LayoutRef::custom("deadbeef")), planEntry("A", cmd(Command::leftHalf))},
         {{"A", {onA}, 0}}, {}, {0}, {Skip::make(R::noWindow, "A")}},
        {"user layout", {planEntry("A", LayoutRef::custom("0000000a"))}, {{"A", {onA}, 0}}, {}, {0}, {}},
        {"shelf uses up a window", {planEntry("A", cmd(Command::leftHalf)), planEntry("A", cmd(Command::leftHalf))},
         {{"A", {onB, onA}, 0}}, {1}, {1}, {Skip::make(R::shelf, "A")}},
        {"sent to a shelf display", {planEntry("A", cmd(Command::leftHalf), 2)}, {{"A", {onA}, 0}}, {1}, {}, {Skip::make(R::shelf, "A")}},
        {"ignored once", {planEntry("X", cmd(Command::leftHalf)), planEntry("X", cmd(Command::rightHalf))}, {{"X", {onA}, 0}}, {}, {},
         {Skip::make(R::ignored, "X")}},
    };
    // The only custom layout these cases know, so "0000000a" resolves and "deadbeef" does not.
    const std::vector<CustomLayout> layouts{{"0000000a", "Mine", *LayoutShape::parse("grid(2,1,0,0,1,1)"), std::nullopt}};
    for (const auto& c : cases) {
        Workspace ws = Workspace::make("0000abcd", "Work", std::nullopt, c.entries);
        const auto plan = Workspaces::plan(ws, c.running, desk, Options{}, layouts, c.shelves,
                                           [](std::string_view id) { return id != "X"; });
        std::vector<std::size_t> moved;
        // Only window positions are collected here; target frames are compared in the first test.
        for (const auto& m : plan.moves) moved.push_back(m.window);
        EXPECT_EQ(moved, c.movedWindows) << c.name;
        EXPECT_EQ(plan.skips, c.skips) << c.name;
    }
}

// Covers a window that turns up after the plan was made, placed by its entry alone.
TEST(WorkspacePlan, TargetOfALateWindow) {
    const Desk desk = fixtures::pair();
    const Rect onB{1100, 100, 300, 200};
    // The entry names no display, so the window's current one is used: onB gives the left half of
    // index 1. An entry naming an absent display is refused below instead of falling back in this
    // way.
    const auto own = Workspaces::target(planEntry("A", cmd(Command::leftHalf)), desk, Options{}, {}, onB);
    ASSERT_TRUE(std::holds_alternative<Rect>(own));
    EXPECT_EQ(std::get<Rect>(own), leftHalf(desk, 1));
    const auto missing = Workspaces::target(planEntry("A", cmd(Command::leftHalf), 3), desk, Options{}, {}, onB);
    ASSERT_TRUE(std::holds_alternative<Skip>(missing));
    EXPECT_EQ(std::get<Skip>(missing), Skip::make(R::noDisplay, "A", 3));
}

TEST(WorkspacePlan, Capture) {
    const Desk desk = fixtures::pair();
    const Rect half = leftHalf(desk);
    std::vector<Workspaces::OnScreen> windows{
        {"A", "Alpha", {half.x + 2, half.y, half.width - 2, half.height}},
        {"B", "Beta", {1200, 150, 333, 222}},
    };
    // Makes 20 windows in all, of which 16 are kept. Two come before the C windows, so the last
    // kept, at index 15, is C13.
    for (int i = 0; i < 18; ++i) windows.push_back({"C" + std::to_string(i), "C", {100, 100, 300, 200}});
    const auto entries = Workspaces::capture(windows, desk, Options{});
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries[0], (Workspace::Entry{"A", "Alpha", cmd(Command::leftHalf), 1}));
    EXPECT_EQ(entries[1].display, 2);
    ASSERT_NE(entries[1].place.asShape(), nullptr);
    // A frame that fits no command is stored as a shape, which must give back the same rectangle.
    // Display 2 in the entry is index 1 here.
    EXPECT_EQ(entries[1].place.asShape()->frameOnDisplay(1, desk.displays, false, Options{}), (Rect{1200, 150, 333, 222}));
    EXPECT_EQ(entries[15].appId, "C13");

    // On a desk with one display the entry records no display number.
    const auto single = Workspaces::capture(std::span(windows).first(1), fixtures::single(), Options{});
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].display, std::nullopt);
}

TEST(WorkspaceAuto, SignatureAndMatching) {
    const std::vector<Display> displays{fixtures::screen(0, 0, 2560, 1440), fixtures::screen(2560, 0, 1512.5, 982)};
    // Sizes are sorted as text and lose their fraction: 1512.5 becomes 1512. Sorting makes the
    // order of the displays irrelevant, and as text "2560x1440" comes before "800x600".
    const std::vector<std::string> sig{"1512x982", "2560x1440"};
    EXPECT_EQ(WorkspaceAuto::signature(displays), sig);
    EXPECT_EQ(WorkspaceAuto::signature(std::vector<Display>{displays[1], displays[0]}), sig);
    EXPECT_EQ(WorkspaceAuto::signature(std::vector<Display>{fixtures::screen(0, 0, 800, 600), displays[0]}),
              (std::vector<std::string>{"2560x1440", "800x600"}));

    Workspace plain = Workspace::make("00000001", "Plain", std::nullopt, {});
    Workspace desk1 = Workspace::make("00000002", "Desk", std::nullopt, {});
    desk1.displays = sig;
    // Shares the first one's displays, so a match has to settle on the earlier workspace in the
    // list.
    Workspace desk2 = desk1;
    desk2.id = "00000003";
    const std::vector<Workspace> all{plain, desk1, desk2};
    EXPECT_FALSE(WorkspaceAuto::anyAutoRun(std::vector<Workspace>{plain}));
    EXPECT_TRUE(WorkspaceAuto::anyAutoRun(all));

    // A match needs a change from the last signature. The first call differs and gives desk1;
    // repeating it gives nothing. "1920x1080" matches no workspace but is still remembered, so
    // going back to the first set counts as a change and runs desk1 again.
    WorkspaceAuto autoRun{{"1512x982"}};
    EXPECT_EQ(autoRun.match(sig, all), desk1);
    EXPECT_EQ(autoRun.match(sig, all), std::nullopt);
    EXPECT_EQ(autoRun.match({"1920x1080"}, all), std::nullopt);
    EXPECT_EQ(autoRun.last, std::vector<std::string>{"1920x1080"});
    EXPECT_EQ(autoRun.match(sig, all), desk1);
}

TEST(WorkspaceFile, WritesAndReads) {
    Workspace ws = Workspace::make("0000abcd", "Work", std::nullopt, {planEntry("A", cmd(Command::leftHalf), 2)});
    ws.launch = true;
    const std::string bytes = WorkspaceFile::encode(ws, "1.0");
    // Members must be written in the order app, kind, version, workspace. A text that is not found
    // yields npos, the largest position, so its absence on the left side fails the comparison.
    EXPECT_LT(bytes.find("\"app\""), bytes.find("\"kind\": \"fenro-workspace\""));
    EXPECT_LT(bytes.find("\"kind\""), bytes.find("\"version\": 1"));
    EXPECT_LT(bytes.find("\"version\""), bytes.find("\"workspace\": {\n"));
    const auto back = WorkspaceFile::decode(bytes);
    ASSERT_TRUE(std::holds_alternative<Workspace>(back));
    EXPECT_EQ(std::get<Workspace>(back), ws);

    // This file has no version member and still reads. Its 20 entries are cut to the first 16, a0
    // to a15.
    std::string many = R"({"kind":"fenro-workspace","workspace":{"id":"0000abcd","name":"W","entries":[)";
    for (int i = 0; i < 20; ++i) many += std::string(i ? "," : "") + R"({"bundleId":"a)" + std::to_string(i) + R"(","name":"A","place":"leftHalf"})";
    many += "]}}";
    const auto read = WorkspaceFile::decode(many);
    ASSERT_TRUE(std::holds_alternative<Workspace>(read));
    EXPECT_EQ(std::get<Workspace>(read).entries.size(), 16u);
    EXPECT_EQ(std::get<Workspace>(read).entries.back().appId, "a15");
}

TEST(WorkspaceFile, Refusals) {
    // A valid body shared by the rows that vary only kind and version, so the outcome depends on
    // those two.
    const std::string ok = R"("workspace":{"id":"0000abcd","name":"W","entries":[]})";
    // The kind must match exactly, case included, and is judged before the version:
    // "Fenro-Workspace" with version 2 is notFenro, not newer. An absent workspace member also
    // outranks a newer version. Version 0 and the text "2" do not block reading. Input that is not
    // a JSON object, or a workspace with an invalid id or blank name, is damaged.
    const struct {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"{\"kind\":\"fenro-workspace\"," + ok + "}", "workspace"},
        {"{\"kind\":\"fenro-workspace\",\"version\":1," + ok + "}", "workspace"},
        {"{\"kind\":\"fenro-workspace\",\"version\":0," + ok + "}", "workspace"},
        {"{\"kind\":\"fenro-workspace\",\"version\":\"2\"," + ok + "}", "workspace"},
        {"{\"kind\":\"fenro-workspace\",\"version\":2," + ok + "}", "newer(2)"},
        {"{\"kind\":\"Fenro-Workspace\",\"version\":2," + ok + "}", "notFenro"},
        {"{\"kind\":7," + ok + "}", "notFenro"},
        {"{" + ok + "}", "notFenro"},
        {R"({"kind":"fenro-workspace","version":2})", "notFenro"},
        {"", "damaged"},
        {"plain", "damaged"},
        {"[]", "damaged"},
        {R"({"kind":"fenro-workspace","workspace":"W"})", "damaged"},
        {R"({"kind":"fenro-workspace","workspace":{"id":"XYZ","name":"W"}})", "damaged"},
        {R"({"kind":"fenro-workspace","workspace":{"id":"0000abcd","name":"  "}})", "damaged"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(WorkspaceFile::decode(c.bytes)), c.expected) << c.bytes;
}

TEST(WorkspacePlan, SkipSentences) {
    // This sentence uses the display number and leaves out the application, unlike the other two.
    EXPECT_EQ(Words::wsSkip(Skip::make(R::noDisplay, "Mail", 3)), "Display 3 isn't connected.");
    EXPECT_EQ(Words::wsSkip(Skip::make(R::shelf, "Mail")), "Mail is on a shelf, so it stayed.");
    EXPECT_EQ(Words::wsSkip(Skip::make(R::notOpen, "Mail")), "Mail isn't open.");
}
