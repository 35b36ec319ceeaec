#include "WindowScene.h"
#include "fenro/windows/WindowLives.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using fenro::AppWindow;
using fenro::WindowLives;
using platform::Pid;
using platform::WindowNotice;
using platform::WindowRef;

namespace {

struct LivesScene : WindowScene {
    std::unique_ptr<WindowLives> lives = std::make_unique<WindowLives>(desk);
    std::vector<AppWindow> ended;
    platform::Subscription listening = lives->onEnded([this](const AppWindow& w) { ended.push_back(w); });
    Pid editor = desk.addApp("org.example.editor", "Editor");
    Pid shell = desk.addApp("org.example.shell", "Shell");
};

} // namespace

// A known window's end is watched on its process's one watch and told once; an unknown window's
// end is not told.
TEST(WindowLives, AKnownWindowsEndIsToldOnceAndAnUnknownOnesNot) {
    LivesScene s;
    const WindowRef known = s.desk.addWindow(s.editor, {0, 0, 300, 200});
    const WindowRef other = s.desk.addWindow(s.editor, {10, 10, 300, 200});
    s.lives->know({known, s.editor});
    s.lives->know({known, s.editor});
    EXPECT_TRUE(s.lives->watched(known));
    EXPECT_EQ(s.desk.observerCount(s.editor), 1u);
    EXPECT_EQ(s.desk.registrations(s.editor), (std::vector<std::pair<WindowRef, WindowNotice>>{{known, WindowNotice::destroyed}}));

    s.desk.closeWindow(other);
    EXPECT_TRUE(s.ended.empty());
    s.desk.closeWindow(known);
    ASSERT_EQ(s.ended.size(), 1u);
    EXPECT_EQ(s.ended[0], (AppWindow{known, s.editor}));
    EXPECT_FALSE(s.lives->known(known));
    s.lives->end(known);
    EXPECT_EQ(s.ended.size(), 1u) << "an end is told once";
}

// Which window a number names: the one known under it, of its process; a process not known (0)
// is learnt, and another known process is a new window whose first is told ended.
TEST(WindowLives, ANumberWithAnotherProcessIsANewLife) {
    LivesScene s;
    const WindowRef w = s.desk.addWindow(s.editor, {0, 0, 300, 200});
    s.lives->know({w, 0});
    EXPECT_FALSE(s.lives->watched(w)) << "no process to watch";
    EXPECT_TRUE(s.lives->same({w, s.editor}));
    s.lives->know({w, s.editor});
    EXPECT_TRUE(s.lives->watched(w));
    EXPECT_TRUE(s.ended.empty());

    EXPECT_FALSE(s.lives->same({w, s.shell}));
    s.lives->know({w, s.shell});
    ASSERT_EQ(s.ended.size(), 1u);
    EXPECT_EQ(s.ended[0].pid, s.editor);
    EXPECT_TRUE(s.lives->same({w, s.shell}));
    EXPECT_EQ(s.lives->size(), 1u);
}

// The X server gives a closed window's number to a later window, and the close may be told after
// the later window is known: that late end is the earlier window's, and the later one lives on.
TEST(WindowLives, AnEarlierWindowsEndToldLateDoesNotEndTheLaterWindowUnderItsNumber) {
    LivesScene s;
    const WindowRef w = s.desk.addWindow(s.editor, {0, 0, 300, 200});
    s.lives->know({w, s.editor});
    s.desk.window(w).vanished = true; // closed, not told yet
    s.desk.reuseWindow(w, s.shell, {10, 10, 300, 200});
    s.lives->know({w, s.shell});
    ASSERT_EQ(s.ended.size(), 1u);
    EXPECT_EQ(s.ended[0].pid, s.editor);

    s.desk.tellClosedLate(w, s.editor);
    EXPECT_EQ(s.ended.size(), 1u) << "the later window was taken for the one closed";
    EXPECT_TRUE(s.lives->same({w, s.shell}));
    s.desk.closeWindow(w);
    ASSERT_EQ(s.ended.size(), 2u);
    EXPECT_EQ(s.ended[1], (AppWindow{w, s.shell}));
}

// Where no watch can be made, a read after a change of the window list finds a window gone; the
// end of a process ends each of its windows.
TEST(WindowLives, UnwatchedWindowsAreFoundGoneAndAProcessEndEndsItsWindows) {
    LivesScene s;
    s.desk.refuseObservers(s.editor, -1);
    const WindowRef a = s.desk.addWindow(s.editor, {0, 0, 300, 200});
    const WindowRef b = s.desk.addWindow(s.editor, {10, 10, 300, 200});
    const WindowRef c = s.desk.addWindow(s.shell, {20, 20, 300, 200});
    for (const AppWindow w : {AppWindow{a, s.editor}, AppWindow{b, s.editor}, AppWindow{c, s.shell}}) s.lives->know(w);
    EXPECT_FALSE(s.lives->watched(a));
    EXPECT_TRUE(s.lives->watched(c));

    s.lives->checkUnwatched();
    EXPECT_TRUE(s.ended.empty()) << "windows still there";
    s.desk.closeWindow(a);
    EXPECT_TRUE(s.ended.empty()) << "unwatched: told by no watch";
    s.lives->checkUnwatched();
    EXPECT_EQ(s.ended, (std::vector<AppWindow>{AppWindow{a, s.editor}}));

    // A window that names no process is judged by its frame alone.
    const WindowRef d = s.desk.addWindow(s.shell, {30, 30, 300, 200});
    s.desk.refuseObservers(s.shell, -1);
    s.lives->know({d, 0});
    s.lives->checkUnwatched();
    EXPECT_TRUE(s.lives->known(d));
    s.desk.closeWindow(d);
    s.lives->checkUnwatched();
    EXPECT_FALSE(s.lives->known(d));
    s.ended.pop_back();

    s.lives->endProcess(s.editor);
    EXPECT_EQ(s.ended, (std::vector<AppWindow>{AppWindow{a, s.editor}, AppWindow{b, s.editor}}));
    EXPECT_TRUE(s.lives->known(c));
}

// A listener dropped while another is told is not told; a subscription outliving the lives is
// dropped safely.
TEST(WindowLives, ListenersDroppedMidTellAndAfterTheLivesAreGoneAreSafe) {
    LivesScene s;
    const WindowRef w = s.desk.addWindow(s.editor, {0, 0, 300, 200});
    s.lives->know({w, s.editor});
    int later = 0;
    platform::Subscription second;
    platform::Subscription first = s.lives->onEnded([&](const AppWindow&) { second.cancel(); });
    second = s.lives->onEnded([&](const AppWindow&) { ++later; });
    s.desk.closeWindow(w);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(s.ended.size(), 1u);

    s.lives.reset();
    first.cancel();
    s.listening.cancel();
}
