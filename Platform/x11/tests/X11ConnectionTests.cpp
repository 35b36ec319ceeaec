// The states a connection keeps of the windows it read, on a bare server (no window manager).

#include "ReusedId.h"
#include "X11Connection.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace platform::testing {
namespace {

// A window read (and so watched) is destroyed; a read after that (a client list read before its
// end still names it) finds it gone. A new window that comes with its id is a window of its own:
// watched and read afresh, its moves seen.
TEST(X11Connection, ANewWindowWithTheIdOfAGoneOneIsWatchedAfresh) {
    std::string why;
    const auto session = bareServer(&why);
    if (!session) GTEST_SKIP() << why;
    const auto x = x11::X11Connection::open(session->display());
    ASSERT_TRUE(x);
    x->keepWhatIsRead();
    ReusedId client(*session);
    ASSERT_TRUE(client.connected());

    client.create({10, 10, 200, 100});
    ASSERT_TRUE(x->read(client.id()));
    client.destroy();
    EXPECT_FALSE(x->read(client.id())) << "the destroyed window is found gone";

    client.create({20, 30, 300, 150});
    const auto opened = x->read(client.id());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->client, (wendrix::Rect{20, 30, 300, 150}));
    client.moveTo({400, 250});
    const auto moved = x->read(client.id());
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->client, (wendrix::Rect{400, 250, 300, 150})) << "the new window's move was not heard";
}

} // namespace
} // namespace platform::testing
