#include "fenro/shelf/ShelfSession.h"

#include <gtest/gtest.h>

using namespace fenro;
using wendrix::Rect;
using Entry = ShelfSession::Entry;
using Live = ShelfSession::Live;

namespace {
const Rect parkedSpot{2559, 1439, 800, 600};

Entry entry(int pid, int order, Rect home, std::optional<Rect> parked = parkedSpot) {
    return Entry{pid, std::nullopt, order, home, parked, std::nullopt};
}

Entry inView(int pid, int order, Rect home, Rect shown) { return Entry{pid, std::nullopt, order, home, std::nullopt, shown}; }
} // namespace

TEST(ShelfSession, NeedsPutBackOnlyWhenRunningWithWindowsTheShelfPlaced) {
    EXPECT_FALSE(ShelfSession::needsPutBack(false, {entry(1, 0, {})}));
    EXPECT_FALSE(ShelfSession::needsPutBack(true, {entry(1, 0, {}, std::nullopt)}));
    EXPECT_TRUE(ShelfSession::needsPutBack(true, {entry(1, 0, {}, std::nullopt), entry(1, 1, {})}));
    EXPECT_TRUE(ShelfSession::needsPutBack(true, {inView(1, 0, {}, {0, 6, 958, 1018})}));
    EXPECT_EQ((ShelfSession{true, {entry(1, 0, {}), entry(1, 1, {}, std::nullopt), inView(2, 0, {}, {0, 6, 958, 1018})}}.placedEntries()), 2u);
}

// A column in view is recognised by the origin the shelf gave it, give or take what a window
// manager makes of it, with the size an application of whole steps keeps a little short of (or
// beyond) the one asked; a column moved since, or another process's window there, is not.
TEST(ShelfSession, PutBackMatchesColumnsInViewByTheirPlace) {
    const Rect home{60, 120, 364, 264};
    const Rect column{0, 6, 958, 1018};
    const ShelfSession s{true, {inView(7, 0, home, column)}};
    struct Case {
        const char* name;
        Live live;
        bool matches;
    };
    for (const Case& c : std::vector<Case>{
             {"where the shelf put it", {7, column}, true},
             {"a cell narrower and shorter", {7, {0, 6, 952, 1005}}, true},
             {"two points off and wider", {7, {2, 4, 960, 1018}}, true},
             {"four points lower, as a window manager left it", {7, {0, 10, 958, 1011}}, true},
             {"moved ten points", {7, {10, 6, 958, 1018}}, false},
             {"its own size again", {7, {0, 6, 364, 264}}, false},
             {"another process", {8, column}, false},
         }) {
        SCOPED_TRACE(c.name);
        const auto moves = ShelfSession::putBackMoves({c.live}, s);
        EXPECT_EQ(moves.size(), c.matches ? 1u : 0u);
        if (!moves.empty()) EXPECT_EQ(moves[0], (ShelfSession::Move{0, home}));
    }
}

TEST(ShelfSession, PutBackMatchesParkedWindowsInOrder) {
    const Rect homeA{0, 0, 500, 400};
    const Rect homeB{500, 0, 500, 400};
    // Listed out of order: the entry with the smaller order serves the first live window.
    ShelfSession s{true, {entry(7, 1, homeB), entry(7, 0, homeA), entry(9, 0, {1, 1, 1, 1}, std::nullopt)}};
    const std::vector<Live> live = {
        {9, parkedSpot},                                   // its entry is on view: nothing
        {7, parkedSpot},                                   // first match: order 0
        {8, parkedSpot},                                   // not in the session
        {7, {2561, 1441, 800, 600}},                       // 2 points off on every edge: still a match
    };
    EXPECT_EQ(ShelfSession::putBackMoves(live, s), (std::vector<ShelfSession::Move>{{1, homeA}, {3, homeB}}));

    // 2.5 points off is a window that was moved since.
    EXPECT_TRUE(ShelfSession::putBackMoves({{7, {2561.5, 1439, 800, 600}}}, s).empty());
    // Each entry serves one window only.
    EXPECT_EQ(ShelfSession::putBackMoves({{7, parkedSpot}, {7, parkedSpot}, {7, parkedSpot}}, s).size(), 2u);
}

TEST(ShelfSession, CodesStrictly) {
    ShelfSession s{true, {Entry{42, std::string("org.example.a"), 0, {10, 20, 300, 400}, parkedSpot, std::nullopt},
                          Entry{42, std::nullopt, 1, {0, 0, 1.5, 2}, std::nullopt, Rect{0, 6, 958, 1018}}}};
    const auto j = s.toJson();
    EXPECT_EQ(wendrix::json::encode(j["windows"][0]["home"]), "[[10,20],[300,400]]");
    EXPECT_FALSE(j["windows"][0].contains("shown"));
    EXPECT_FALSE(j["windows"][1].contains("parked"));
    EXPECT_EQ(wendrix::json::encode(j["windows"][1]["shown"]), "[[0,6],[958,1018]]");
    EXPECT_FALSE(j["windows"][1].contains("app"));
    EXPECT_EQ(ShelfSession::fromJson(*wendrix::json::parse(wendrix::json::encode(j))), s);

    struct Bad {
        const char* name;
        const char* text;
    };
    for (const Bad& b : std::vector<Bad>{
             {"no running", R"({"windows":[]})"},
             {"no windows", R"({"running":true})"},
             {"entry without home", R"({"running":true,"windows":[{"pid":1,"order":0}]})"},
             {"pid not whole", R"({"running":true,"windows":[{"pid":1.5,"order":0,"home":[[0,0],[1,1]]}]})"},
             {"pid beyond 32 bits", R"({"running":true,"windows":[{"pid":4294967296,"order":0,"home":[[0,0],[1,1]]}]})"},
             {"damaged parked", R"({"running":true,"windows":[{"pid":1,"order":0,"home":[[0,0],[1,1]],"parked":[0,0]}]})"},
             {"damaged shown", R"({"running":true,"windows":[{"pid":1,"order":0,"home":[[0,0],[1,1]],"shown":"left"}]})"},
             {"frame not finite", R"({"running":true,"windows":[{"pid":1,"order":0,"home":[[0,0],[1e999,1]]}]})"},
         }) {
        SCOPED_TRACE(b.name);
        auto parsed = wendrix::json::parse(b.text);
        EXPECT_FALSE(parsed && ShelfSession::fromJson(*parsed));
    }
}
