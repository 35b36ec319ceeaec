/*
 * Covers what lies behind a panel at the notch: message names and sender text, panel sizes, a
 * pacer that spaces out changes, and the holder of a claim. The pacer is handed the time with each
 * request or flush, so the tests step through its one-second interval without sleeping. The holder
 * returns its effects as a list, and `carryOut` then performs them on a centre, here one that
 * writes its calls down.
 */
#include "wendrix/looks/NotchClaim.h"
#include "wendrix/looks/NotchHold.h"
#include "wendrix/looks/NotchLayout.h"
#include "wendrix/looks/NotchPace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using wendrix::NotchHold;
using wendrix::NotchLayout;
using wendrix::NotchPace;
using wendrix::Size;

namespace {

const NotchPace::Instant t0{100s};

} // namespace

TEST(NotchClaim, NamesAndSenderCoding) {
    EXPECT_EQ(wendrix::NotchClaim::claim, "org.wendrix.pellucor.notch.claim");
    EXPECT_EQ(wendrix::NotchClaim::release, "org.wendrix.pellucor.notch.release");
    EXPECT_EQ(wendrix::NotchClaim::query, "org.wendrix.pellucor.notch.query");
    EXPECT_EQ(wendrix::NotchClaim::sender(4242), "4242");

    struct Case { const char* object; std::optional<std::int32_t> pid; };
    // Text is taken only in plain decimal form. 2147483648 is one past the 32-bit maximum, and a
    // plus sign, a leading zero or "-0" is refused although a lenient parser would read a number
    // there.
    for (const Case c : {Case{"4242", 4242}, {"-1", -1}, {"0", 0}, {"2147483647", 2147483647},
                         {"2147483648", std::nullopt}, {"", std::nullopt}, {"42x", std::nullopt},
                         {" 42", std::nullopt}, {"+42", std::nullopt}, {"042", std::nullopt},
                         {"-0", std::nullopt}})
        EXPECT_EQ(wendrix::NotchClaim::senderOf(c.object), c.pid) << '"' << c.object << '"';
}

TEST(NotchLayout, PanelSizesAroundTheNotch) {
    const NotchLayout l{{180, 32}};
    // The width grows by twice the argument, 180 + 2 * 10 = 200, and the height stays that of the
    // notch.
    EXPECT_EQ(l.closedSize(10), (Size{200, 32}));
    EXPECT_EQ(l.openSize(true), (Size{400, 62}));
    EXPECT_EQ(l.openSize(false), (Size{336, 62}));
    // Three rows add 3 * 20 to a base height of 100. A negative count is treated as zero, and the
    // width is the notch's plus 200.
    EXPECT_EQ(l.listSize(3), (Size{380, 160}));
    EXPECT_EQ(l.listSize(-4), (Size{380, 100}));
    EXPECT_EQ((NotchLayout{{200, 32}}).listSize(0), (Size{400, 100}));

    struct Case { double height, bar; };
    // The result is the height plus 14, rounded and held to 40 through 48: 31.5 gives 45.5 and so
    // 46, while 37.2 gives 51.2 and so 48. NaN takes the lower end.
    for (const Case c : {Case{32, 46}, {20, 40}, {37.2, 48}, {31.5, 46}, {26, 40}, {34, 48},
                         {std::numeric_limits<double>::quiet_NaN(), 40},
                         {std::numeric_limits<double>::infinity(), 48}})
        EXPECT_EQ(NotchLayout::barHeight(c.height), c.bar) << c.height;

    EXPECT_TRUE(wendrix::NotchRule::allows(true, true));
    EXPECT_FALSE(wendrix::NotchRule::allows(true, false));
    EXPECT_FALSE(wendrix::NotchRule::allows(false, true));
}

TEST(NotchPace, QuickRequestsWaitAndTheLatestOneWins) {
    NotchPace p;
    // The returned value is the one to show now; nullopt means that what is shown stays.
    EXPECT_EQ(p.request(1, t0), 1);
    EXPECT_EQ(p.request(2, t0 + 100ms), std::nullopt);
    EXPECT_EQ(p.request(3, t0 + 200ms), std::nullopt);
    EXPECT_EQ(p.shown(), 1);
    EXPECT_EQ(p.pending(), 3);
    // The deadline counts from the last show at t0, not from the latest request, so a run of
    // requests cannot keep pushing it back.
    EXPECT_EQ(p.deadline(), t0 + 1s);

    EXPECT_EQ(p.flush(t0 + 999ms), std::nullopt);  // still too soon: nothing changes
    EXPECT_EQ(p.pending(), 3);
    EXPECT_EQ(p.flush(t0 + 1s), 3);
    EXPECT_EQ(p.shown(), 3);
    EXPECT_EQ(p.at(), t0 + 1s);
    EXPECT_EQ(p.pending(), std::nullopt);
    EXPECT_EQ(p.deadline(), std::nullopt);  // something shown, nothing waiting
    EXPECT_EQ(p.flush(t0 + 5s), std::nullopt);
}

TEST(NotchPace, RequestingWhatIsShownDropsTheWaitingOne) {
    NotchPace p;
    p.request(1, t0);
    p.request(2, t0 + 300ms);
    // Going back to the value already shown cancels the waiting 2, so no later flush brings it up.
    EXPECT_EQ(p.request(1, t0 + 500ms), std::nullopt);
    EXPECT_EQ(p.pending(), std::nullopt);
    EXPECT_EQ(p.at(), t0);  // the show time does not move
    EXPECT_EQ(p.request(1, t0 + 5s), std::nullopt);
    EXPECT_EQ(p.at(), t0);
}

TEST(NotchPace, ARequestOneIntervalLaterShowsAtOnce) {
    NotchPace p;
    p.request(1, t0);
    EXPECT_EQ(p.request(2, t0 + 1s), 2);
    // The interval now runs from the show at t0 + 1s, which makes this request one millisecond
    // early.
    EXPECT_EQ(p.request(3, t0 + 1s + 999ms), std::nullopt);
    EXPECT_EQ(p.request(4, t0 + 3s), 4);  // replaces the waiting 3 and shows at once
    EXPECT_EQ(p.pending(), std::nullopt);

    p.reset();
    EXPECT_EQ(p, NotchPace());
    EXPECT_EQ(p.request(4, t0 + 3s + 1ms), 4);  // after a reset the first request shows at once
}

namespace {

// Keeps the calls as text in the order they arrive, so one comparison checks names, senders and
// sequence together.
struct RecordingCenter : wendrix::NotchCenter {
    std::vector<std::string> calls;
    void post(std::string_view name, std::string_view object) override {
        calls.push_back("post " + std::string(name) + " " + std::string(object));
    }
    void observe(std::string_view name) override { calls.push_back("observe " + std::string(name)); }
    void stopObserving(std::string_view name) override { calls.push_back("stop " + std::string(name)); }
};

} // namespace

TEST(NotchHold, ClaimAnswerQueriesAndRelease) {
    NotchHold hold(4242);
    RecordingCenter center;
    auto run = [&](const std::vector<NotchHold::Effect>& e) { NotchHold::carryOut(e, center); };

    run(hold.queried());  // not holding: a query is not answered
    run(hold.setClaimed(false));
    EXPECT_TRUE(center.calls.empty());

    run(hold.setClaimed(true));
    run(hold.setClaimed(true));  // already held: nothing more
    run(hold.queried());
    run(hold.setClaimed(false));
    run(hold.queried());
    // The order is part of the check: the claim is posted before queries are observed, and
    // observing stops before the release is posted. The second claim line is the answer to the
    // query.
    const std::vector<std::string> expected{
        "post org.wendrix.pellucor.notch.claim 4242",
        "observe org.wendrix.pellucor.notch.query",
        "post org.wendrix.pellucor.notch.claim 4242",
        "stop org.wendrix.pellucor.notch.query",
        "post org.wendrix.pellucor.notch.release 4242",
    };
    EXPECT_EQ(center.calls, expected);
    EXPECT_FALSE(hold.claimed());
}
