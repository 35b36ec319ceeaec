// The states a connection keeps of the windows it read, on a bare server (no window manager).

#include "ReusedId.h"
#include "X11Connection.h"
#include "XvfbSession.h"

#include <xcb/xcb_icccm.h>

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// A client with a window the test frames itself, as a window manager that reparents would: a
// frame (with a border of its own) as a child of the root, the client (with a border too) in it,
// or (`nested`) in a window of the frame's, as some window managers keep it.
class FramedClient {
public:
    FramedClient(XvfbSession& session, bool nested) : c_(session.connect()) {
        if (!c_) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        frame_ = xcb_generate_id(c_);
        client_ = xcb_generate_id(c_);
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, frame_, root_, 100, 80, 420, 330, 2, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, client_, root_, 0, 0, 400, 300, 1, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        parent_ = frame_;
        if (nested) {
            parent_ = xcb_generate_id(c_);
            xcb_create_window(c_, XCB_COPY_FROM_PARENT, parent_, frame_, 3, 11, 410, 310, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                              XCB_COPY_FROM_PARENT, 0, nullptr);
            xcb_map_window(c_, parent_);
        }
        xcb_reparent_window(c_, client_, parent_, 9, 19);
        xcb_map_window(c_, client_);
        xcb_map_window(c_, frame_);
        setCardinals("WM_STATE", "WM_STATE", {XCB_ICCCM_WM_STATE_NORMAL, 0});
        setCardinals("_NET_FRAME_EXTENTS", "CARDINAL", {12, 12, 22, 12});
        roundTrip(c_);
    }
    ~FramedClient() {
        if (c_) xcb_disconnect(c_);
    }
    bool connected() const { return c_ != nullptr; }
    xcb_window_t id() const { return client_; }

    void configure(xcb_window_t w, std::uint16_t mask, std::vector<std::uint32_t> values) {
        xcb_configure_window(c_, w, mask, values.data());
        roundTrip(c_);
    }
    void moveFrame(int x, int y) { configure(frame_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {std::uint32_t(x), std::uint32_t(y)}); }
    void resizeFrame(int w, int h) {
        configure(frame_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, {std::uint32_t(w), std::uint32_t(h)});
    }
    void placeClient(int x, int y, int w, int h) {
        configure(client_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                  {std::uint32_t(x), std::uint32_t(y), std::uint32_t(w), std::uint32_t(h)});
    }
    void setBorder(int border) { configure(client_, XCB_CONFIG_WINDOW_BORDER_WIDTH, {std::uint32_t(border)}); }
    // What a window manager sends a client it moved by its frame: where it is now, on the root.
    void tellClient(int x, int y) {
        xcb_configure_notify_event_t e{};
        e.response_type = XCB_CONFIGURE_NOTIFY;
        e.event = e.window = client_;
        e.x = static_cast<std::int16_t>(x);
        e.y = static_cast<std::int16_t>(y);
        e.width = 400;
        e.height = 300;
        char bytes[32] = {};
        std::memcpy(bytes, &e, sizeof e);
        xcb_send_event(c_, 0, client_, XCB_EVENT_MASK_STRUCTURE_NOTIFY, bytes);
        roundTrip(c_);
    }
    void setCardinals(const std::string& property, const std::string& type, const std::vector<std::uint32_t>& values) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, client_, atom(property), atom(type), 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
        roundTrip(c_);
    }
    void setAtoms(const std::string& property, const std::vector<std::string>& names) {
        std::vector<std::uint32_t> values;
        for (const auto& n : names) values.push_back(atom(n));
        setCardinals(property, "ATOM", values);
    }
    void setText(const std::string& property, const std::string& text) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, client_, atom(property), atom("UTF8_STRING"), 8,
                            static_cast<std::uint32_t>(text.size()), text.data());
        roundTrip(c_);
    }
    void remove(const std::string& property) {
        xcb_delete_property(c_, client_, atom(property));
        roundTrip(c_);
    }
    // Out of its frame, onto the root, and back.
    void unframe() {
        xcb_reparent_window(c_, client_, root_, 50, 60);
        roundTrip(c_);
    }
    void reframe() {
        xcb_reparent_window(c_, client_, parent_, 7, 21);
        roundTrip(c_);
    }
    void unmap() {
        xcb_unmap_window(c_, frame_);
        roundTrip(c_);
    }
    void destroy() {
        xcb_destroy_window(c_, frame_);
        roundTrip(c_);
    }

private:
    xcb_atom_t atom(const std::string& name) {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        std::free(r);
        return a;
    }
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0, frame_ = 0, parent_ = 0, client_ = 0;
};

// Every field of two states, each named where they differ.
void expectSame(const x11::WindowState& kept, const x11::WindowState& read, const std::string& after) {
    EXPECT_EQ(kept.client, read.client) << after;
    EXPECT_EQ(kept.border, read.border) << after;
    EXPECT_EQ(kept.decorations, read.decorations) << after;
    EXPECT_EQ(kept.shadow, read.shadow) << after;
    EXPECT_EQ(kept.managed, read.managed) << after;
    EXPECT_EQ(kept.iconic, read.iconic) << after;
    EXPECT_EQ(kept.fullScreen, read.fullScreen) << after;
    EXPECT_EQ(kept.maximized, read.maximized) << after;
    EXPECT_EQ(kept.maximizedHorizontally, read.maximizedHorizontally) << after;
    EXPECT_EQ(kept.maximizedVertically, read.maximizedVertically) << after;
    EXPECT_EQ(kept.skipTaskbar, read.skipTaskbar) << after;
    EXPECT_EQ(kept.types, read.types) << after;
    EXPECT_EQ(kept.transient, read.transient) << after;
    EXPECT_EQ(kept.allowedActions, read.allowedActions) << after;
    EXPECT_EQ(kept.asksNotToMove, read.asksNotToMove) << after;
    EXPECT_EQ(kept.pid, read.pid) << after;
    EXPECT_EQ(kept.hints, read.hints) << after;
    EXPECT_EQ(kept.desktop, read.desktop) << after;
    EXPECT_EQ(kept.opacity, read.opacity) << after;
    EXPECT_EQ(kept.floatingMark, read.floatingMark) << after;
    EXPECT_EQ(kept.parent, read.parent) << after;
}

// The sequence number of a request sent now: two of them tell how many requests went in between.
unsigned sequenceNow(x11::X11Connection& x) { return xcb_no_operation(x.c()).sequence; }

// Between commands the kept state is brought up to date as the program's loop does at each wake
// of the connection: until no question is out. Bounded.
bool refreshed(x11::X11Connection& x) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!x.refreshKept()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd p{xcb_get_file_descriptor(x.c()), POLLIN, 0};
        ::poll(&p, 1, 100);
    }
    return true;
}

// Each change is taken in between commands: the kept state is then what a read afresh finds,
// a read of it asks the server nothing, and the change cost the requests of what it can change
// only: none for a move, a size or a border of a client in its frame or for a move of the frame
// (the events say it all), the geometry's two for a client whose parent's moves are not heard or
// whose frame was sized anew (its own report may not be in yet), none for a property the
// state does not hold, one for one it holds (each with the request that tells the batch answered),
// and for a new frame what depends on it, read with the frame by the read that needs them.
TEST(X11Connection, AKeptStateFollowsEachChangeAskingOnlyWhatTheChangeCanChange) {
    std::string why;
    const auto session = bareServer(&why);
    if (!session) GTEST_SKIP() << why;
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "in a window of its frame's" : "in its frame");
        const auto x = x11::X11Connection::open(session->display());
        const auto fresh = x11::X11Connection::open(session->display());
        ASSERT_TRUE(x && fresh);
        x->keepWhatIsRead();
        FramedClient w(*session, nested);
        ASSERT_TRUE(w.connected());
        ASSERT_TRUE(x->read(w.id()));
        ASSERT_TRUE(refreshed(*x)); // its frame's moves are heard once the server has its selection
        // The frame's size is known from its first report, which cannot tell a move from a size.
        w.moveFrame(101, 80);
        ASSERT_TRUE(refreshed(*x));

        const unsigned oneProperty = 2, geometry = nested ? 3 : 0, geometryAsked = 3;
        struct Change {
            std::string name;
            std::function<void()> make;
            unsigned requests;
            unsigned waits = 0; // a new frame is found by the read that needs it: a wait for each level climbed
        };
        const std::vector<Change> changes = {
            {"the frame moved", [&] { w.moveFrame(300, 200); }, geometry},
            {"the frame moved, the client told so", [&] { w.moveFrame(310, 190); w.tellClient(323, 211); }, geometry},
            {"the client resized in its frame", [&] { w.placeClient(9, 19, 380, 260); }, geometry},
            {"the frame resized", [&] { w.resizeFrame(500, 400); }, geometryAsked},
            {"the client moved and resized in its frame", [&] { w.placeClient(4, 30, 350, 250); }, geometry},
            {"the client's border", [&] { w.setBorder(0); }, geometry},
            {"the frame moved twice", [&] { w.moveFrame(0, 0); w.moveFrame(640, 480); }, geometry},
            {"the title", [&] { w.setText("_NET_WM_NAME", "another title"); }, 0},
            {"maximized", [&] { w.setAtoms("_NET_WM_STATE", {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}); },
             oneProperty},
            {"hidden", [&] { w.setAtoms("_NET_WM_STATE", {"_NET_WM_STATE_HIDDEN"}); }, oneProperty},
            {"iconic", [&] { w.setCardinals("WM_STATE", "WM_STATE", {XCB_ICCCM_WM_STATE_ICONIC, 0}); }, oneProperty},
            {"no state", [&] { w.remove("_NET_WM_STATE"); w.setCardinals("WM_STATE", "WM_STATE", {1, 0}); }, 2 * oneProperty},
            {"the frame's extents", [&] { w.setCardinals("_NET_FRAME_EXTENTS", "CARDINAL", {4, 4, 30, 4}); }, oneProperty},
            {"the shadow", [&] { w.setCardinals("_GTK_FRAME_EXTENTS", "CARDINAL", {8, 8, 8, 8}); }, oneProperty},
            {"the type", [&] { w.setAtoms("_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DIALOG"}); }, oneProperty},
            {"the desktop and the process", [&] { w.setCardinals("_NET_WM_DESKTOP", "CARDINAL", {1}); w.setCardinals("_NET_WM_PID", "CARDINAL", {4242}); },
             2 * oneProperty},
            {"the state changed twice", [&] { w.setAtoms("_NET_WM_STATE", {"_NET_WM_STATE_FULLSCREEN"}); w.remove("_NET_WM_STATE"); },
             2 * oneProperty},
            // Its place, its parent and its frame's extents, and the frame found.
            {"taken out of its frame", [&] { w.unframe(); }, 4, 1},
            {"framed again", [&] { w.reframe(); }, nested ? 6u : 5u, nested ? 3u : 2u},
            {"the frame moved once framed again", [&] { w.moveFrame(200, 100); }, geometry},
            {"the frame hidden", [&] { w.unmap(); }, 0},
        };
        for (const Change& change : changes) {
            change.make();
            const unsigned from = sequenceNow(*x);
            const auto trips = x->roundTrips();
            ASSERT_TRUE(refreshed(*x)) << change.name;
            const auto kept = x->read(w.id());
            const unsigned requests = sequenceNow(*x) - from - 1;
            EXPECT_LE(x->roundTrips() - trips, change.waits) << change.name << ": waited for the server";
            const auto read = fresh->read(w.id());
            ASSERT_TRUE(kept && read) << change.name;
            expectSame(*kept, *read, change.name);
            EXPECT_LE(requests, change.requests) << change.name;
        }

        w.destroy();
        ASSERT_TRUE(refreshed(*x));
        EXPECT_FALSE(x->read(w.id())) << "the destroyed window is found gone";
    }
}

// A client in a frame of the test's own on a bare server, read by a connection that keeps what it
// reads and brought current, beside a connection that reads afresh.
class KeptFramedClient : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        session = bareServer(&why);
        if (!session) GTEST_SKIP() << why;
        x = x11::X11Connection::open(session->display());
        fresh = x11::X11Connection::open(session->display());
        ASSERT_TRUE(x && fresh);
        x->keepWhatIsRead();
        client.emplace(*session, false);
        ASSERT_TRUE(client->connected());
        ASSERT_TRUE(x->read(client->id()));
        ASSERT_TRUE(refreshed(*x));
    }
    FramedClient& w() { return *client; }

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<x11::X11Connection> x, fresh;
    std::optional<FramedClient> client;
};

// A change that comes after a part was asked for again, before its answer is taken in: the
// answer is dropped, the part asked for once more, and the kept state ends as the server has it.
TEST_F(KeptFramedClient, AnAnswerAskedForBeforeALaterChangeIsDropped) {
    for (int round = 0; round < 3; ++round) {
        w().setAtoms("_NET_WM_STATE", {"_NET_WM_STATE_FULLSCREEN"});
        EXPECT_FALSE(x->refreshKept()) << "the state is asked for";
        roundTrip(x->c()); // the question answered before the next change, its answer not taken in
        w().remove("_NET_WM_STATE");
        w().moveFrame(50 + round, 60);
        w().setAtoms("_NET_WM_STATE", {"_NET_WM_STATE_SKIP_TASKBAR"});
        ASSERT_TRUE(refreshed(*x));
        const auto kept = x->read(w().id());
        const auto read = fresh->read(w().id());
        ASSERT_TRUE(kept && read);
        expectSame(*kept, *read, "round " + std::to_string(round));
        EXPECT_TRUE(kept->skipTaskbar);
        EXPECT_FALSE(kept->fullScreen);
    }
}

// A window manager sizes a frame and then its client, each by a request of its own, and the
// server may hold the client's report back from one connection (while it has requests of that
// one to read) after the others, the writer's among them, saw it. A read that has taken in the
// frame's report alone gives the client as it is, not its old size at the frame's new place:
// within a command only the first read looks at the socket, which keeps the client's report
// out as a held-back one would be.
TEST_F(KeptFramedClient, AFrameSizedAnewHasItsClientsGeometryAskedFor) {
    w().moveFrame(101, 80); // its size told
    ASSERT_TRUE(refreshed(*x));

    x->beginCommand();
    ASSERT_TRUE(x->read(w().id()));
    w().resizeFrame(600, 450);
    roundTrip(x->c()); // the frame's report in hand, not taken in yet
    w().placeClient(9, 19, 570, 400);
    const auto kept = x->read(w().id());
    x->endCommand();
    const auto read = fresh->read(w().id());
    ASSERT_TRUE(kept && read);
    expectSame(*kept, *read, "the frame and then the client sized");
    EXPECT_EQ(kept->client.width, 570);
}

} // namespace
} // namespace platform::testing
