// The roads from outside the program: fenro:// addresses handed over by a second start, with the
// question answered both ways, and every verb of fenroctl over the session bus.

#include "RoadTest.h"
#include "fenro/app/sheet/ShortcutSheet.h"

#include <algorithm>
#include <functional>

#include <ostream>

namespace fenro::roads {
namespace {

// A workspace that puts xterm into the right half, run by Control+Alt+Super+W.
constexpr const char* addressSettings = R"({"workspaces": [{"id": "0000abcd", "name": "Terminal", "launch": false,
    "shortcut": {"keyCode": 13, "modifiers": 11},
    "entries": [{"bundleId": "debian-xterm", "name": "XTerm", "place": "rightHalf"}]}]})";

class AddressRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(addressSettings); }

    // The question the program asks about an address, once it shows.
    std::optional<xcb_window_t> question() {
        std::optional<xcb_window_t> asked;
        RoadDesktop::waitFor([&] {
            const auto own = desk().ownWindows();
            if (!own.empty()) asked = own.front();
            return asked.has_value();
        });
        return asked;
    }
    // Answers the question with a key: Return allows, Escape denies.
    bool answer(const std::string& key) {
        const auto asked = question();
        if (!asked || !desk().bringToFront(*asked)) return false;
        desk().press(key);
        return RoadDesktop::waitFor([&] { return desk().ownWindows().empty(); });
    }
};

TEST_F(AddressRoad, ASecondStartsAddressRunsOnlyWhenTheQuestionIsAnsweredYes) {
    const auto xterm = desk().openXterm("80x24+300+200");
    ASSERT_TRUE(xterm) << "no xterm";
    const Frame before = *desk().frame(*xterm);

    // Denied: nothing moves.
    auto second = desk().launch("second-denied", {"fenro://do/rightHalf"});
    EXPECT_EQ(second->exitWithin(RoadDesktop::patience), 0) << second->log();
    EXPECT_TRUE(second->logHas("already running")) << second->log();
    ASSERT_TRUE(question()) << "no question\n" << log();
    EXPECT_FALSE(fenro().logHas("url from")) << "nothing runs before the answer";
    desk().shot("address-question");
    ASSERT_TRUE(answer("Escape")) << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("url not allowed by the user"); })) << log();
    desktopAtRest();
    EXPECT_EQ(desk().frame(*xterm), before) << "a denied address moves nothing";
    EXPECT_FALSE(fenro().logHas("url from")) << "a denied address runs nothing\n" << log();

    // Allowed: the xterm goes to the right half.
    ASSERT_TRUE(desk().bringToFront(*xterm));
    settle();
    auto again = desk().launch("second-allowed", {"fenro://do/rightHalf"});
    EXPECT_EQ(again->exitWithin(RoadDesktop::patience), 0) << again->log();
    ASSERT_TRUE(answer("Return")) << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("url from an unnamed app: fenro://do/rightHalf"); })) << log();
    const Frame u = desk().usable();
    landsIn(*xterm, Frame{u.x + u.width / 2, u.y, u.width - u.width / 2, u.height});
    desk().shot("address-allowed");
}

// What a verb acts on: two xterms, the second in front, and where the front one opened.
struct Scene {
    RoadDesktop& d;
    Program& p;
    xcb_window_t front;
    xcb_window_t back;
    Frame opened;
    const ToolRun& run;
};

// One verb of fenroctl: its arguments and what it leaves on the desktop, checked against the
// windows, the program's settings file, its log and fenroctl's output.
struct Verb {
    const char* name;
    std::vector<std::string> args;
    // Returns an empty text when the result is right, else what is wrong.
    std::function<std::string(const Scene&)> check;
};

std::string frameIs(RoadDesktop& d, xcb_window_t w, const Frame& target) {
    std::optional<Frame> now;
    if (d.lands(w, target, &now)) return {};
    return "frame " + text(now) + ", wanted " + text(target);
}

std::string settingHas(RoadDesktop& d, const std::string& pointer, const std::string& part, bool has = true) {
    std::string value;
    if (RoadDesktop::waitFor([&] {
            value = d.setting(pointer);
            return (value.find(part) != std::string::npos) == has;
        }))
        return {};
    return pointer + " is " + value + (has ? ", wanted it to hold " : ", wanted it without ") + part;
}

std::string printed(const ToolRun& run, const std::string& line) {
    return run.out.find(line) != std::string::npos ? std::string() : "printed: " + run.out + run.err;
}

std::string logged(Program& p, const std::string& line) {
    return RoadDesktop::waitFor([&] { return p.logHas(line); }) ? std::string() : "not logged: " + line;
}

const std::vector<Verb>& verbs() {
    static const std::vector<Verb> all{
        {"move", {"move", "leftHalf"},
         [](const Scene& s) {
             const Frame u = s.d.usable();
             return frameIs(s.d, s.front, Frame{u.x, u.y, u.width / 2, u.height});
         }},
        {"moveUnderPointer", {"move", "rightHalf", "underPointer"},
         [](const Scene& s) {
             // The pointer rests on the back xterm's visible part (see the test).
             const Frame u = s.d.usable();
             return frameIs(s.d, s.back, Frame{u.x + u.width / 2, u.y, u.width - u.width / 2, u.height});
         }},
        {"restore", {"restore"},
         [](const Scene& s) {
             // Moved to the left half first (see the test); back where it opened.
             return frameIs(s.d, s.front, s.opened);
         }},
        {"tile", {"tile", "columns"},
         [](const Scene& s) {
             const Frame u = s.d.usable();
             std::optional<Frame> a, b;
             if (RoadDesktop::waitFor([&] {
                     a = s.d.frame(s.front);
                     b = s.d.frame(s.back);
                     return a && b && a->height > u.height - 40 && b->height > u.height - 40 &&
                            (a->right() <= b->x + 2 || b->right() <= a->x + 2);
                 }))
                 return logged(s.p, "tile");
             return "two columns wanted: " + text(a) + " and " + text(b);
         }},
        {"side", {"side", "left"},
         [](const Scene& s) { return settingHas(s.d, "/layout/sideApp", "debian-xterm");
         }},
        {"ignore", {"ignore", "yes"},
         [](const Scene& s) { return settingHas(s.d, "/ignored", "debian-xterm");
         }},
        {"shortcuts", {"shortcuts"},
         [](const Scene& s) {
             std::optional<Frame> sheet;
             if (RoadDesktop::waitFor([&] {
                     for (const auto w : s.d.ownWindows())
                         if (const auto f = s.d.inner(w); f && f->width == fenro::ShortcutSheet::width) sheet = f;
                     return sheet.has_value();
                 }))
                 return std::string();
             return std::string("no shortcut sheet shows");
         }},
        {"workspace", {"workspace", "0000abcd"},
         [](const Scene& s) {
             // One of the two xterms (the workspace names the application, not the window).
             const Frame u = s.d.usable();
             const Frame right{u.x + u.width / 2, u.y, u.width - u.width / 2, u.height};
             const bool placed = RoadDesktop::waitFor([&] {
                 for (const auto w : {s.front, s.back})
                     if (const auto f = s.d.frame(w); f && RoadDesktop::fills(*f, right, s.d.steps(w))) return true;
                 return false;
             });
             return placed ? logged(s.p, "workspace workspace.0000abcd") : "no xterm in the right half " + text(right);
         }},
        {"shelf", {"shelf", "toggleShelf"},
         [](const Scene& s) { return logged(s.p, "shelf on"); }},
        {"column", {"column", "1"},
         [](const Scene& s) {
             // With the shelf on (see the test) the first column is the xterm opened first.
             return RoadDesktop::waitFor([&] { return s.d.active() == s.back; }) ? std::string()
                                                                                  : std::string("the first column did not come to the front");
         }},
        {"layouts", {"layouts"},
         [](const Scene& s) { return printed(s.run, "leftHalf\t"); }},
        {"workspaces", {"workspaces"},
         [](const Scene& s) { return printed(s.run, "0000abcd\tTerminal");
         }},
        {"shelfActions", {"shelf-actions"},
         [](const Scene& s) { return printed(s.run, "focusLeft\t"); }},
    };
    return all;
}

class FenroctlRoad : public AddressRoad, public ::testing::WithParamInterface<Verb> {
protected:
    static void SetUpTestSuite() { openDesktop(addressSettings); }
};

TEST_P(FenroctlRoad, EachVerbDoesWhatItSays) {
    const Verb& verb = GetParam();
    const std::string name = verb.name;
    const auto back = desk().openXterm("60x20+100+300");
    const auto front = desk().openXterm("80x24+560+300");
    ASSERT_TRUE(back && front) << "no xterms";
    const Frame opened = *desk().frame(*front);
    // The program knows which is in front.
    settle();
    // What some verbs need first: the pointer over the back xterm, a move to undo, the shelf on.
    if (name == "moveUnderPointer") desk().moveTo(200, 400);
    if (name == "restore") {
        ASSERT_TRUE(desk().fenroctl({"move", "leftHalf"}).ok()) << log();
        const Frame u = desk().usable();
        ASSERT_EQ(frameIs(desk(), *front, Frame{u.x, u.y, u.width / 2, u.height}), "") << log();
    }
    if (name == "column") {
        ASSERT_TRUE(desk().fenroctl({"shelf", "toggleShelf"}).ok()) << log();
        ASSERT_TRUE(RoadDesktop::waitFor([&] { return fenro().logHas("shelf on"); })) << log();
    }

    const ToolRun run = desk().fenroctl(verb.args);
    EXPECT_TRUE(run.ok()) << run.err << "\n" << log();
    EXPECT_EQ(verb.check(Scene{desk(), fenro(), *front, *back, opened, run}), "") << log();
    desk().shot("fenroctl-" + name);

    // What a verb changed in the program goes back for the next one.
    if (name == "shortcuts") desk().press("Escape");
    if (name == "side" || name == "ignore" || name == "shelf" || name == "column") {
        if (name == "shelf" || name == "column") desk().fenroctl({"shelf", "toggleShelf"});
        ASSERT_TRUE(restart(addressSettings)) << log();
    }
}

// Names the case in GoogleTest's output.
void PrintTo(const Verb& v, std::ostream* out) { *out << v.name; }

INSTANTIATE_TEST_SUITE_P(Verbs, FenroctlRoad, ::testing::ValuesIn(verbs()),
                         [](const ::testing::TestParamInfo<Verb>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fenro::roads
