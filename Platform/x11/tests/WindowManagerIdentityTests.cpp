#include "DesktopReader.h"
#include "RoundTrip.h"
#include "WindowManagerIdentity.h"
#include "X11Connection.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {
namespace {

using platform::testing::XvfbSession;
using Known = WindowManagerIdentity::Known;
using Facts = WindowManagerIdentity::Facts;

// The identity watched on a connection of its own, as the desktop's notice thread watches it:
// the root's property changes and its children's ends selected, each event taken in.
struct Watch {
    std::unique_ptr<X11Connection> x;
    WindowManagerIdentity identity;
    int managerChanges = 0, rootChanges = 0, announcements = 0;

    explicit Watch(const std::string& display) : x(X11Connection::open(display)) {
        if (!x) return;
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(x->c(), x->root(), XCB_CW_EVENT_MASK, &mask);
        identity.begin(*x);
        xcb_flush(x->c());
    }
    void takeEvents() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(x->c())) {
            const auto change = identity.take(e);
            managerChanges += change.manager;
            rootChanges += change.rootWord;
            announcements += change.keysAnnounced;
            std::free(e);
        }
        xcb_flush(x->c());
    }
    // Whether `condition` comes to hold of what is known, the events taken in meanwhile.
    bool until(const std::function<bool(const Known&)>& condition, double seconds = 5.0) {
        return XvfbSession::waitFor([&] {
            takeEvents();
            return condition(identity.known());
        }, seconds);
    }
};

// A private server without a window manager: the test's own connection plays one on the root,
// as a window manager writes it.
class WindowManagerIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        XvfbSession::Options options;
        options.windowManager = false;
        session = XvfbSession::start(options, &why);
        if (!session) GTEST_SKIP() << why;
        play = session->connect();
        ASSERT_NE(play, nullptr);
        platform::testing::DesktopReader look(play);
        root = look.root();
        checkAtom = look.atom("_NET_SUPPORTING_WM_CHECK");
        listAtom = look.atom("_NET_CLIENT_LIST");
        nameAtom = look.atom("_NET_WM_NAME");
        utf8 = look.atom("UTF8_STRING");
    }
    void TearDown() override {
        if (play) xcb_disconnect(play);
    }

    std::unique_ptr<Watch> watch() {
        auto w = std::make_unique<Watch>(session->display());
        EXPECT_TRUE(w->x);
        return w;
    }
    xcb_window_t newWindow() {
        const xcb_window_t w = xcb_generate_id(play);
        xcb_create_window(play, XCB_COPY_FROM_PARENT, w, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        return w;
    }
    void setWindows(xcb_window_t on, xcb_atom_t property, const std::vector<xcb_window_t>& windows) {
        xcb_change_property(play, XCB_PROP_MODE_REPLACE, on, property, XCB_ATOM_WINDOW, 32, static_cast<std::uint32_t>(windows.size()),
                            windows.data());
    }
    void destroy(xcb_window_t w) {
        xcb_destroy_window(play, w);
        platform::testing::roundTrip(play);
    }
    // A window manager's check window, named on the root: naming itself, or not (`self` false),
    // with its name in UTF-8 if it has one.
    xcb_window_t startManager(const std::optional<std::string>& name, bool self = true) {
        const xcb_window_t check = newWindow();
        if (self) setWindows(check, checkAtom, {check});
        if (name)
            xcb_change_property(play, XCB_PROP_MODE_REPLACE, check, nameAtom, utf8, 8, static_cast<std::uint32_t>(name->size()),
                                name->data());
        setWindows(root, checkAtom, {check});
        platform::testing::roundTrip(play);
        return check;
    }
    // A list of windows destroyed since, as a window manager killed leaves it.
    void staleList() {
        const std::vector<xcb_window_t> closed{newWindow(), newWindow()};
        setWindows(root, listAtom, closed);
        for (const xcb_window_t w : closed) xcb_destroy_window(play, w);
        platform::testing::roundTrip(play);
    }
    void clearRoot() {
        xcb_delete_property(play, root, checkAtom);
        xcb_delete_property(play, root, listAtom);
        platform::testing::roundTrip(play);
    }

    std::unique_ptr<XvfbSession> session;
    xcb_connection_t* play = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t checkAtom = 0, listAtom = 0, nameAtom = 0, utf8 = 0;
};

Facts factsOf(std::function<void(Facts&)> set) {
    Facts f;
    set(f);
    return f;
}

// What the root says of the window manager as the watch begins, and as a thread reads it on its
// own connection: the check window only when it names itself, its name as written (UTF-8), and
// what that window manager is known to do.
TEST_F(WindowManagerIdentityTest, TheCheckWindowCountsOnlyWhenItNamesItself) {
    enum class Root { nothing, gone, notSelf, valid };
    struct Case {
        const char* name;
        Root root;
        std::optional<std::string> managerName;
        Facts facts;
    };
    const Case cases[] = {
        {"no check window", Root::nothing, std::nullopt, {}},
        {"a stale one: the window named is gone", Root::gone, "Openbox", {}},
        {"a stale one: the window named does not name itself", Root::notSelf, "Openbox", {}},
        {"openbox", Root::valid, "Openbox", factsOf([](Facts& f) { f.configureRequestIsQuicker = true; })},
        {"i3", Root::valid, "i3", factsOf([](Facts& f) {
             f.tilesWindows = f.keepsDocksUnlisted = f.placesTheClientWhereAsked = f.givesAnySizeAsked = true;
         })},
        {"fluxbox", Root::valid, "Fluxbox", factsOf([](Facts& f) {
             f.listsTheStacking = false;
             f.givesAnySizeAsked = true;
         })},
        {"xfwm4", Root::valid, "Xfwm4", factsOf([](Facts& f) { f.leavesIncrementsOut = true; })},
        {"metacity", Root::valid, "Metacity", factsOf([](Facts& f) { f.holdsSideTiling = true; })},
        {"marco, which does not hold its side tiling so", Root::valid, "Metacity (Marco)", {}},
        {"a name in UTF-8", Root::valid, "Fenrø Ωmega ✓", {}},
        {"one without a name", Root::valid, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRoot();
        xcb_window_t check = 0;
        if (c.root != Root::nothing) check = startManager(c.managerName, c.root != Root::notSelf);
        if (c.root == Root::gone) destroy(check);
        const bool valid = c.root == Root::valid;
        const auto w = watch();
        ASSERT_TRUE(w->x);
        auto reader = X11Connection::open(session->display());
        ASSERT_TRUE(reader);
        for (const Known& k : {w->identity.known(), w->identity.readNow(*reader)}) {
            EXPECT_EQ(k.check, valid ? check : 0);
            EXPECT_EQ(k.name, valid ? std::optional<std::string>(c.managerName.value_or("")) : std::nullopt);
            EXPECT_EQ(k.facts, c.facts);
        }
        if (check && c.root != Root::gone) destroy(check);
    }
}

// One window manager replaced by another while watched, then killed: each change is read as it
// comes, the end of the check window too (a killed window manager leaves its property behind).
TEST_F(WindowManagerIdentityTest, AChangeOfWindowManagerIsReadAsItComes) {
    const xcb_window_t first = startManager("i3");
    const auto w = watch();
    ASSERT_TRUE(w->x);
    EXPECT_TRUE(w->identity.known().facts.tilesWindows);

    const xcb_window_t second = startManager("Openbox");
    destroy(first);
    EXPECT_TRUE(w->until([&](const Known& k) { return k.check == second && k.name == "Openbox"; }));
    EXPECT_EQ(w->identity.known().facts, factsOf([](Facts& f) { f.configureRequestIsQuicker = true; }));
    EXPECT_GE(w->managerChanges, 1);

    const int before = w->managerChanges;
    destroy(second);
    EXPECT_TRUE(w->until([&](const Known& k) { return k.check == 0 && !k.name; }));
    EXPECT_GT(w->managerChanges, before) << "the check window's end";
    EXPECT_EQ(w->identity.known().facts, Facts{});
}

// A window manager takes its keys between naming its check window on the root and writing its
// client list there, and one that quit leaves its list behind: empty when it let go of every
// window before it went, or naming windows that closed since when it was killed. The list counts
// as the window manager's only once written after its check window appeared, or, when both were
// on the root before the watch began, while it names windows and only live ones.
class ClientListTest : public WindowManagerIdentityTest {
protected:
    enum class Step {
        watch,      // the watch begins (the root read at once)
        staleList,  // a list of windows destroyed since
        emptyList,  // a list of no windows
        liveList,   // a list of a live window
        newCheck,   // a new check window, named on the root
        checkGone,  // the check window destroyed (its window manager killed)
    };
    // What the root says after a step: the check window the root names last (or none), and
    // whether the list counts.
    struct After {
        Step step;
        bool check;
        bool clientList;
    };
    struct Case {
        const char* name;
        std::vector<Step> before; // done before the watch begins
        std::vector<After> steps; // from the watch on
    };

    void run(Step step) {
        switch (step) {
        case Step::watch: watched = watch(); break;
        case Step::staleList: staleList(); break;
        case Step::emptyList: setWindows(root, listAtom, {}); break;
        case Step::liveList: setWindows(root, listAtom, {live}); break;
        case Step::newCheck: check = startManager("Openbox"); break;
        case Step::checkGone: xcb_destroy_window(play, check); break;
        }
        platform::testing::roundTrip(play);
    }
    // After a step from the watch on: told of the change (the watch's own first read needs no
    // telling), and what the root says then read.
    void expectAfter(const After& after) {
        static const char* const names[] = {"the watch began", "a stale list", "an empty list", "a list of a live window",
                                            "a new check window", "the check window destroyed"};
        const int before = watched ? watched->rootChanges : 0;
        run(after.step);
        ASSERT_TRUE(watched);
        const xcb_window_t want = after.check ? check : 0;
        const bool told = watched->until([&](const Known& k) {
            return (after.step == Step::watch || watched->rootChanges > before) && k.check == want && k.clientList == after.clientList;
        });
        const Known k = watched->identity.known();
        EXPECT_TRUE(told) << "after " << names[int(after.step)] << ": check " << k.check << " (wanted " << want << "), client list "
                          << k.clientList << " (wanted " << after.clientList << ")";
    }
    void playCase(const Case& c) {
        SCOPED_TRACE(c.name);
        clearRoot();
        watched.reset();
        check = 0;
        live = newWindow();
        for (const Step step : c.before) run(step);
        for (const auto& after : c.steps) expectAfter(after);
        watched.reset();
        if (check) xcb_destroy_window(play, check);
        xcb_destroy_window(play, live);
    }

    std::unique_ptr<Watch> watched;
    xcb_window_t check = 0, live = 0;
};

TEST_F(ClientListTest, CountsOnlyOnceTheWindowManagerNamedOnTheRootWroteIt) {
    const Case cases[] = {
        {"a window manager up before the watch, its list of live windows", {Step::newCheck, Step::liveList},
         {{Step::watch, true, true}}},
        {"one just started beside a stale list before the watch", {Step::staleList, Step::newCheck},
         {{Step::watch, true, false}, {Step::liveList, true, true}}},
        {"one just started beside the empty list the one before it left", {Step::emptyList, Step::newCheck},
         {{Step::watch, true, false}, {Step::liveList, true, true}}},
        {"one starting beside a stale list while watched", {Step::staleList},
         {{Step::watch, false, false}, {Step::newCheck, true, false}, {Step::liveList, true, true}}},
        {"one replacing the window manager while watched, the list still the one before's", {Step::newCheck, Step::liveList},
         {{Step::watch, true, true}, {Step::newCheck, true, false}, {Step::liveList, true, true}}},
        {"what a killed window manager left behind", {Step::newCheck, Step::staleList, Step::checkGone},
         {{Step::watch, false, false}}},
        {"one killed while watched", {Step::newCheck, Step::liveList}, {{Step::watch, true, true}, {Step::checkGone, false, true}}},
    };
    for (const auto& c : cases) playCase(c);
}

// openbox, reconfigured, reads its key bindings again and marks it on the root: the mark is
// announced; another property of the root's is not.
TEST(WindowManagerIdentityBesideOpenbox, ItsReconfigureIsAnnounced) {
    if (std::system("command -v openbox >/dev/null 2>&1") != 0) GTEST_SKIP() << "openbox is not installed";
    std::string why;
    const auto session = XvfbSession::start(XvfbSession::Options{}, &why);
    if (!session) GTEST_SKIP() << why;
    Watch w(session->display());
    ASSERT_TRUE(w.x);
    EXPECT_EQ(w.identity.known().name, "Openbox");

    xcb_connection_t* other = session->connect();
    ASSERT_NE(other, nullptr);
    platform::testing::DesktopReader look(other);
    xcb_change_property(other, XCB_PROP_MODE_REPLACE, look.root(), look.atom("_FENRO_TEST_OTHER"), XCB_ATOM_STRING, 8, 2, "on");
    platform::testing::roundTrip(other);
    xcb_disconnect(other);
    EXPECT_FALSE(XvfbSession::waitFor([&] {
        w.takeEvents();
        return w.announcements > 0;
    }, 0.3)) << "another property of the root's";

    ASSERT_TRUE(platform::testing::runToEnd({"openbox", "--reconfigure"}, {"DISPLAY=" + session->display()}, 10.0));
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        w.takeEvents();
        return w.announcements > 0;
    }, 10.0));
}

} // namespace
} // namespace platform::x11
