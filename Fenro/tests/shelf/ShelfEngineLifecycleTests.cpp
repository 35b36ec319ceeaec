/*
 * Checks how a session file carries the home frames of shelf windows through a stop, a kill and
 * the next start. The engine writes a window's home to the file together with the frame the shelf
 * gave it, and writes an empty session at a stop once the put-back has finished. After a kill,
 * recoverSession or startOnDisplay reads that file back and uses a home where the window still
 * sits at the recorded frame. FakeShelfPort holds the windows and records the calls, so the tests
 * compare calls, file text and log lines. The last tests cover a stopped glide, the shelf plan and
 * command names.
 */
#include "ShelfEngineScene.h"

#include "fenro/shelf/ShelfCommand.h"

#include <wendrix/basics/Json.h>
#include <wendrix/basics/Log.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace fenro {
namespace {

using shelftest::EngineScene;
using Call = FakeShelfPort::Call;
using wendrix::Rect;
namespace fs = std::filesystem;

// A private folder for one test's session file, removed at the end.
struct SessionFolder {
    // Only the path is made here, not the folder on disk. Saving a session has to create the
    // missing folders, and the tests that save straight into a new SessionFolder depend on that.
    fs::path folder;
    SessionFolder() {
        std::random_device r;
        folder = fs::temp_directory_path() / ("fenro-shelf-session-" + std::to_string(r()));
    }
    ~SessionFolder() {
        // With an error code remove_all does not throw on a file system error, which matters in a
        // destructor; a folder that was never created is no error.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The extra "state" level gives the tests a parent folder that the session writer makes
    // itself, so they can check its mode or put a plain file in its place.
    fs::path file() const { return folder / "state" / "shelf-session.json"; }
    std::optional<ShelfSession> read() const { return ShelfEngine::loadSession(file()); }
    // The raw text lets a test prove that the file was not rewritten at all, which comparing
    // parsed sessions could not show. A missing file reads as an empty string.
    std::string text() const {
        std::ifstream in(file());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The key stays unset, because the port hands one out when the window is added.
ShelfWindow window(Rect frame, std::string app = "org.example.app") {
    ShelfWindow w;
    w.frame = frame;
    w.app = std::move(app);
    w.name = "App";
    return w;
}

TEST(ShelfSessionFile, EntriesComeInKeyOrderCountedPerProcessAndOnlyForKnownProcesses) {
    EngineScene s;
    for (int i = 1; i <= 12; ++i) s.port->add(window({10.0 * i, 100, 500, 400}), 500);
    // Set out of order on purpose. The entries must come as 3, 7, 12, so their homes start at x
    // 30, 70 and 120. Sorting keys as text would put 12 first. The nine windows without a home get
    // no entry.
    for (int key : {7, 3, 12}) s.engine->setHome(key, Rect{10.0 * key, 100, 500, 400});
    auto [running, entries] = s.engine->sessionEntries(true);
    EXPECT_TRUE(running);
    ASSERT_EQ(entries.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].order, i);
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].pid, 500);
        EXPECT_FALSE(entries[static_cast<std::size_t>(i)].parked);
    }
    EXPECT_EQ(entries[0].home.x, 30);
    EXPECT_EQ(entries[1].home.x, 70);
    EXPECT_EQ(entries[2].home.x, 120);

    // The engine still holds a home for key 7, but the port no longer knows its process. Key 12
    // then moves up from order 2 to order 1, because the count runs over the entries that are
    // written and leaves no gap.
    s.port->remove(7);
    entries = s.engine->sessionEntries(true).second;
    ASSERT_EQ(entries.size(), 2u) << "a window whose process is no longer known is left out";
    EXPECT_EQ(entries[1].order, 1);
    EXPECT_TRUE(s.engine->sessionEntries(false).second.empty());
}

TEST(ShelfSessionFile, TheFileFollowsTheShelfPrivatelyAndSaysWhereParkedWindowsWait) {
    SessionFolder f;
    EngineScene s(0, f.file());
    s.start(3);
    auto session = f.read();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->running);
    ASSERT_EQ(session->windows.size(), 3u);
    // Key 3 is parked and key 1 is in view. An entry carries its applied frame in one of two
    // fields, parked or shown, and the other stays empty; recovery compares the window with that
    // frame.
    EXPECT_EQ(session->windows[2].parked, s.engine->applied().at(3));
    EXPECT_FALSE(session->windows[2].shown);
    EXPECT_EQ(session->windows[2].app, "org.example.app2");
    EXPECT_FALSE(session->windows[0].parked);
    EXPECT_EQ(session->windows[0].shown, s.engine->applied().at(1)) << "a column in view: where the shelf put it";
    EXPECT_EQ(s.port->homes().size(), 3u) << "the port keeps the homes for the watchdog";

    // The mask 0777 drops the file type bits that st_mode also holds. What is left must give
    // access to the owner alone: 0600 for the file, 0700 for its folder.
    struct stat st{};
    ASSERT_EQ(::stat(f.file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(f.file().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    s.send(ShelfEvent::Stop{"A"});
    // The file is emptied, not deleted, so a read after the stop still has to return a session.
    session = f.read();
    ASSERT_TRUE(session);
    EXPECT_EQ(*session, ShelfSession{}) << "no shelf: running false, no windows";
}

// The desktop after a crash: two windows still at their parked corners, one the user moved.
struct Recovery {
    SessionFolder f;
    FakeShelfPort port;
    std::vector<Display> displays{Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}}};
    int a = 0, b = 0, c = 0;
    Recovery() {
        // The corner at 1439, 899 leaves one point of a window on a 1440 by 900 display. Windows a
        // and b share a process and a corner, so their entries differ in order and width. Window c
        // sits at x 1429, 10 points left of the corner its entry names.
        a = port.add(window({1439, 899, 500, 400}), 700);
        b = port.add(window({1439, 899, 600, 400}), 700);
        c = port.add(window({1429, 899, 500, 400}), 701);
        ShelfSession session;
        session.running = true;
        session.windows = {{700, "org.example.app", 0, {10, 30, 500, 400}, Rect{1439, 899, 500, 400}, std::nullopt},
                           {700, "org.example.app", 1, {40, 60, 600, 400}, Rect{1439, 899, 600, 400}, std::nullopt},
                           {701, std::nullopt, 0, {70, 90, 500, 400}, Rect{1439, 899, 500, 400}, std::nullopt}};
        // saveSession returns something that tests true when it fails, so EXPECT_FALSE here means
        // the file was written.
        EXPECT_FALSE(ShelfEngine::saveSession(f.file(), session));
    }
    // Recovery runs without an engine: the port, the file and the displays are enough, so it can
    // come before a shelf exists.
    int recover() { return ShelfEngine::recoverSession(port, f.file(), displays); }
};

TEST(ShelfSessionRecovery, ParkedWindowsStillAtTheirCornersGoHomeOnce) {
    Recovery r;
    EXPECT_EQ(r.recover(), 2);
    std::map<int, Rect> written;
    for (const auto& call : r.port.calls()) {
        EXPECT_EQ(call.kind, Call::Kind::setFrame);
        // The area passed along is the visible frame, which starts at y 25, and not the full
        // display frame.
        EXPECT_EQ(call.area, (Rect{0, 25, 1440, 875}));
        written[call.key] = call.frame;
    }
    EXPECT_EQ(written, (std::map<int, Rect>{{r.a, {10, 30, 500, 400}}, {r.b, {40, 60, 600, 400}}}))
        << "the window moved 10 points from its corner stays";
    // The emptied file is what makes the recovery happen once: the second run below finds no
    // session to put back and makes no call.
    EXPECT_EQ(r.f.read(), ShelfSession{});
    r.port.clearCalls();
    EXPECT_EQ(r.recover(), 0);
    EXPECT_TRUE(r.port.calls().empty());
}

// The lines the log kept that start with `start`.
int logged(const std::string& start) {
    // The log is shared by the whole test process, so callers take the count before and after and
    // compare the two instead of expecting a fixed number.
    int n = 0;
    for (const auto& e : wendrix::Log::recent())
        if (e.line.starts_with(start)) ++n;
    return n;
}

// Columns in view go home as the parked windows do: a new start never keeps a frame the shelf
// gave; the window the user moved since stays, and the log says so.
TEST(ShelfSessionRecovery, ColumnsInViewGoHomeTooAndWindowsMovedSinceStayWithALine) {
    Recovery r;
    // The entry below says 720 by 869 and the window is 714 by 863. Being 6 points short in both
    // directions still counts as in place, while window c, 10 points off in x, counts as moved.
    const int column = r.port.add(window({0, 31, 714, 863}), 702);
    ShelfSession session = *r.f.read();
    session.windows.push_back({702, std::nullopt, 0, {300, 200, 364, 264}, std::nullopt, Rect{0, 31, 720, 869}});
    ASSERT_FALSE(ShelfEngine::saveSession(r.f.file(), session));
    const int before = logged("shelf session: 1 of 4 windows it names are no longer where the shelf left them; left alone");
    // Windows a, b and the column go home; c is the one of four that the log line counts.
    EXPECT_EQ(r.recover(), 3);
    std::map<int, Rect> written;
    for (const auto& call : r.port.calls()) written[call.key] = call.frame;
    EXPECT_EQ(written.at(column), (Rect{300, 200, 364, 264})) << "a column a few points short of its place is still the shelf's";
    EXPECT_FALSE(written.contains(r.c));
    EXPECT_EQ(logged("shelf session: 1 of 4 windows it names are no longer where the shelf left them; left alone"), before + 1);
    EXPECT_EQ(r.f.read(), ShelfSession{});
}

// A session whose windows are all elsewhere now (the shelf ended but could not say so) moves
// nothing, says so, and ends clean.
TEST(ShelfSessionRecovery, AStaleSessionMovesNothingAndSaysSo) {
    Recovery r;
    // Writing the frame straight into the fake port moves the window without recording a call, so
    // a call seen later can only come from the recovery.
    for (int key : {r.a, r.b, r.c}) r.port.window(key)->window.frame = {100.0 * key, 100, 500, 400};
    const int before = logged("shelf session: 3 of 3 windows it names are no longer where the shelf left them; left alone");
    EXPECT_EQ(r.recover(), 0);
    EXPECT_TRUE(r.port.calls().empty());
    EXPECT_EQ(logged("shelf session: 3 of 3 windows it names are no longer where the shelf left them; left alone"), before + 1);
    // The session ends although nothing moved. If it stayed, the next launch would go through the
    // same stale entries and log the same line again.
    EXPECT_EQ(r.f.read(), ShelfSession{});
}

TEST(ShelfSessionRecovery, WritesThatDoNotFinishLeaveTheFileForTheNextLaunch) {
    Recovery r;
    const std::string before = r.f.text();
    r.port.setWritesFinishInTime(false);
    // The result counts the windows sent home, not the writes that landed, so it is 2 here as
    // well. The unchanged file text is what shows that the put-back is still open.
    EXPECT_EQ(r.recover(), 2);
    EXPECT_EQ(r.f.text(), before);
}

TEST(ShelfSessionRecovery, NothingParkedOrADamagedFileMovesNothingAndChangesNothing) {
    // This entry fits window a of Recovery: process 700, first window, same corner. Each case
    // starts from it or differs in one respect, so that one difference must be what stops the
    // move.
    const ShelfSession::Entry good{700, std::nullopt, 0, {10, 30, 500, 400}, Rect{1439, 899, 500, 400}, std::nullopt};
    auto with = [&](auto change) {
        ShelfSession s{true, {good}};
        change(s.windows[0]);
        return s;
    };
    const std::vector<std::pair<const char*, ShelfSession>> cases = {
        {"running without parked entries", ShelfSession{true, {{700, std::nullopt, 0, {10, 30, 500, 400}, std::nullopt, std::nullopt}}}},
        {"not running", ShelfSession{false, {good}}},
        {"pid 1", with([](ShelfSession::Entry& e) { e.pid = 1; })},
        {"a frame far away", with([](ShelfSession::Entry& e) { e.home.x = 200000; })},
        {"an empty parked frame", with([](ShelfSession::Entry& e) { e.parked->width = 0; })},
    };
    for (const auto& [name, session] : cases) {
        // A fresh Recovery for each case brings its own windows and folder; the valid session it
        // saved is overwritten by the one under test.
        Recovery r;
        ASSERT_FALSE(ShelfEngine::saveSession(r.f.file(), session));
        const std::string before = r.f.text();
        r.port.clearCalls();
        EXPECT_EQ(r.recover(), 0) << name;
        EXPECT_TRUE(r.port.calls().empty()) << name;
        EXPECT_EQ(r.f.text(), before) << name;
    }
    Recovery r;
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before recover reads it.
    std::ofstream(r.f.file()) << "{\"running\": true, \"windows\": [";
    EXPECT_EQ(r.recover(), 0) << "unreadable";
    // Saving does not check the number of entries, loading does: 10001 are written without an
    // error and then refused.
    ShelfSession many{true, std::vector<ShelfSession::Entry>(10001, good)};
    ASSERT_FALSE(ShelfEngine::saveSession(r.f.file(), many));
    EXPECT_FALSE(ShelfEngine::loadSession(r.f.file())) << "too many entries";
}

TEST(ShelfStart, TakesTheWindowsOfTheDisplayThatMayJoinAndNoWindowTwice) {
    EngineScene s;
    s.twoDisplays();
    s.settings.ignored.push_back(IgnoredApp{"org.example.ignored", "Ignored", IgnoreScope::everything});
    ShelfRule floats;
    floats.appId = "org.example.floats";
    floats.floats = true;
    s.settings.shelf.rules.push_back(floats);
    const int joins = s.port->add(window({100, 100, 500, 400}), 600);
    const int ignored = s.port->add(window({200, 100, 500, 400}, "org.example.ignored"), 601);
    const int floated = s.port->add(window({300, 100, 500, 400}, "org.example.floats"), 602);
    const int onB = s.port->add(window({1500, 100, 500, 400}), 603);
    // B starts first, so that onB already belongs to a shelf when A starts and looks for windows
    // to take.
    s.engine->startOnDisplay("B");
    ASSERT_TRUE(s.engine->state().shelfOf(onB));
    // Moved back more than half onto A: still on B's shelf, not taken again.
    s.port->window(onB)->window.frame = {1000, 100, 500, 400};
    s.engine->startOnDisplay("A");
    EXPECT_EQ(s.engine->state().shelfOf(joins)->first, "A");
    EXPECT_EQ(s.engine->state().shelfOf(onB)->first, "B");
    EXPECT_FALSE(s.engine->state().shelfOf(ignored));
    EXPECT_FALSE(s.engine->state().shelfOf(floated));
    // A window that may not join gets no home either, so a later stop has no frame to put it back
    // to.
    EXPECT_FALSE(s.engine->homes().contains(ignored));
    EXPECT_FALSE(s.engine->homes().contains(floated));
    EXPECT_EQ(s.engine->homes().at(joins), (Rect{100, 100, 500, 400}));

    // A copy, so that the two starts below cannot change the value they are compared with.
    const auto state = s.engine->state();
    s.engine->startOnDisplay("A");
    s.engine->startOnDisplay("C");
    EXPECT_EQ(s.engine->state(), state) << "started twice, or on no display: nothing";
}

// A start after a kill whose put-back did not finish in time: the windows still where the old
// shelf left them take their homes from its file, not their frames; one moved since keeps its own.
TEST(ShelfStart, WindowsStillWhereAKilledShelfLeftThemTakeTheirHomesFromItsFile) {
    SessionFolder f;
    EngineScene s(0, f.file());
    const Rect column{5, 30, 710, 865};
    ShelfSession left{true,
                      {{600, std::nullopt, 0, {300, 200, 364, 264}, std::nullopt, column},
                       {601, std::nullopt, 0, {400, 250, 364, 264}, std::nullopt, Rect{725, 30, 710, 865}}}};
    // Saved after the scene was built, so the engine must read the file at the start itself, and
    // before its own first save replaces these homes.
    ASSERT_FALSE(ShelfEngine::saveSession(f.file(), left));
    const int still = s.port->add(window(column), 600);
    const int moved = s.port->add(window({100, 100, 500, 400}), 601);
    s.engine->startOnDisplay("A");
    EXPECT_EQ(s.engine->homes().at(still), (Rect{300, 200, 364, 264}));
    EXPECT_EQ(s.engine->homes().at(moved), (Rect{100, 100, 500, 400}));
    // The new session holds the old homes again. With the column frames in their place, another
    // kill would lose where the windows came from.
    const auto written = f.read();
    ASSERT_TRUE(written && written->running);
    EXPECT_EQ(written->windows.size(), 2u);
    for (const auto& e : written->windows)
        EXPECT_EQ(e.home, (e.pid == 600 ? Rect{300, 200, 364, 264} : Rect{100, 100, 500, 400})) << e.pid;
}

TEST(ShelfStop, EveryWindowGoesHomeAndTheFileEndsClean) {
    SessionFolder f;
    EngineScene s(0, f.file());
    s.twoDisplays();
    s.start(3);
    s.start(3, "B", 1500);
    const auto homes = s.engine->homes();
    s.engine->stop();
    EXPECT_TRUE(s.engine->state().sets.empty());
    // The calls also hold the layout writes from the two starts. Later frames replace earlier ones
    // in the map, so what is compared is the last write to each window.
    std::map<int, Rect> written;
    for (const auto& call : s.port->calls())
        if (call.kind == Call::Kind::setFrame) written[call.key] = call.frame;
    EXPECT_EQ(written.size(), 6u);
    for (const auto& [key, frame] : written) EXPECT_EQ(frame, homes.at(key)) << key;
    EXPECT_FALSE(s.port->observing());
    EXPECT_EQ(f.read(), ShelfSession{});
}

TEST(ShelfStop, WritesThatDoNotFinishLeaveTheParkedWindowsInTheFile) {
    SessionFolder f;
    EngineScene s(0, f.file());
    s.start(3);
    const auto before = f.read();
    // Checked first, because a session with nothing to put back would pass the comparison below
    // without proving anything.
    ASSERT_TRUE(before && before->needsPutBack());
    s.port->setWritesFinishInTime(false);
    s.engine->stop();
    EXPECT_EQ(f.read(), before);
}

// A session that cannot be written is written again on the main queue's timer, the newest one,
// until the folder takes it; the writer outlives the engine, so a shelf stopped meanwhile has its
// end written too. The first failure is logged once, the success after it once.
TEST(ShelfSessionWriting, AFailedWriteIsTriedAgainUntilTheFileSaysWhatTheShelfHolds) {
    SessionFolder f;
    auto s = std::make_unique<EngineScene>(0, f.file());
    s->start(3);
    ASSERT_TRUE(f.read() && f.read()->running);
    const std::shared_ptr<ShelfSessionWriter> writer = s->engine->sessionWriter();
    ASSERT_TRUE(writer);
    const int failedBefore = logged("shelf session not saved: ");
    const int savedBefore = logged("shelf session saved after a failed save");
    // The state folder made a plain file: every write fails.
    fs::remove_all(f.file().parent_path());
    // A plain file where the folder should be makes the save fail whatever rights the test runs
    // with; changed permission bits would not stop an administrator.
    std::ofstream(f.file().parent_path()) << "x";
    s->engine->stop();
    EXPECT_TRUE(writer->failing());
    EXPECT_EQ(logged("shelf session not saved: "), failedBefore + 1);
    s->queue.advance(ShelfSessionWriter::retrySeconds);
    EXPECT_EQ(logged("shelf session not saved: "), failedBefore + 1) << "a retry failing alike logs nothing more";
    // The queue belongs to the scene, not to the engine, so the retry timer can still fire after
    // the engine is destroyed.
    auto& queue = s->queue;
    s->engine.reset();
    fs::remove(f.file().parent_path());
    queue.advance(ShelfSessionWriter::retrySeconds);
    EXPECT_EQ(f.read(), ShelfSession{}) << "the shelf's end, written once the folder takes it";
    EXPECT_FALSE(writer->failing());
    EXPECT_EQ(logged("shelf session saved after a failed save"), savedBefore + 1);
    // Three more intervals pass without a second line, which shows that the timer is not set again
    // after a success.
    queue.advance(ShelfSessionWriter::retrySeconds * 3);
    EXPECT_EQ(logged("shelf session saved after a failed save"), savedBefore + 1) << "no retry after it succeeded";
}

TEST(ShelfStop, AGlideStoppedHalfwayGivesTheShelfItsLookBack) {
    EngineScene s(3);
    s.command(ShelfCommand::lastColumn);
    // The queue is not advanced after the command, so the glide is still under way when the stop
    // comes.
    ASSERT_TRUE(s.engine->linkRunning());
    s.engine->stop();
    EXPECT_FALSE(s.engine->linkRunning());
    ASSERT_FALSE(s.glideTold.empty());
    EXPECT_FALSE(s.glideTold.back());
    EXPECT_FALSE(s.port->gliding());
}

TEST(ShelfPlan, ComesFromTheActiveShelfOnly) {
    EngineScene s(2);
    const auto plan = s.engine->shelfPlan("A", 2);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->display, 2);
    EXPECT_EQ(plan->columns.size(), 2u);
    // The first shelf still holds its two columns; the plan is gone because the shelf now shown
    // has none.
    s.command(ShelfCommand::show2);
    EXPECT_FALSE(s.engine->shelfPlan("A", 2)) << "the shown shelf is empty";
    EXPECT_FALSE(s.engine->shelfPlan("B", std::nullopt));
}

TEST(ShelfCommandNames, OnlyTheExactRawNameReadsAsACommand) {
    EXPECT_EQ(ShelfCommand::fromRaw("fit2x2"), ShelfCommand::fit2x2);
    EXPECT_EQ(ShelfCommand::fromRaw("toggleShelf"), ShelfCommand::toggleShelf);
    for (const char* text : {"Fit2x2", "shelf.cmd.fit2x2", "", "fit2x2 "}) EXPECT_FALSE(ShelfCommand::fromRaw(text)) << text;
    // float is a C++ keyword, so the enumerator needs the trailing underscore, while the raw name
    // goes without it.
    EXPECT_EQ(ShelfCommand::fromRaw("float"), ShelfCommand::float_);
}

} // namespace
} // namespace fenro
