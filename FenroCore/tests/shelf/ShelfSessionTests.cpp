#include "fenro/shelf/ShelfSession.h"

#include <gtest/gtest.h>

using namespace fenro;
using wendrix::Rect;
using Entry = ShelfSession::Entry;
using Live = ShelfSession::Live;

namespace {
const Rect parkedSpot{2559, 1439, 800, 600};

Entry entry(int pid, int order, Rect home, std::optional<Rect> parked = parkedSpot) {
    return Entry{pid, std::nullopt, order, home, parked};
}
} // namespace

TEST(ShelfSession, NeedsPutBackOnlyWhenRunningWithParkedWindows) {
    EXPECT_FALSE(ShelfSession::needsPutBack(false, {entry(1, 0, {})}));
    EXPECT_FALSE(ShelfSession::needsPutBack(true, {entry(1, 0, {}, std::nullopt)}));
    EXPECT_TRUE(ShelfSession::needsPutBack(true, {entry(1, 0, {}, std::nullopt), entry(1, 1, {})}));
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
    ShelfSession s{true, {Entry{42, std::string("org.example.a"), 0, {10, 20, 300, 400}, parkedSpot},
                          Entry{42, std::nullopt, 1, {0, 0, 1.5, 2}, std::nullopt}}};
    const auto j = s.toJson();
    EXPECT_EQ(wendrix::json::encode(j["windows"][0]["home"]), "[[10,20],[300,400]]");
    EXPECT_FALSE(j["windows"][1].contains("parked"));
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
             {"frame not finite", R"({"running":true,"windows":[{"pid":1,"order":0,"home":[[0,0],[1e999,1]]}]})"},
         }) {
        SCOPED_TRACE(b.name);
        auto parsed = wendrix::json::parse(b.text);
        EXPECT_FALSE(parsed && ShelfSession::fromJson(*parsed));
    }
}
