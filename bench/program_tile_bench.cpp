// Tiling eight windows with the whole program, beside openbox, fluxbox and xfwm4 (each a private
// desktop of its own, see ProgramDesk.h), eight xterms open. Each round:
//   1. `fenroctl tile grid` (the built fenroctl over the desktop's bus):
//      from its start to the last frame change of any of the eight xterms (none for 100 ms after
//      all eight changed);
//   2. `fenroctl move leftHalf` (or rightHalf) on the front xterm: from its start to that frame's
//      last change: one window's placement, what the tile is measured against;
//   3. the tile in rows (so every frame changes again) as a bus call of our own, among the
//      pings below and with a query sent right behind it on the same connection: the tile's time
//      from the call, and the time the query takes to be answered;
//   4. the same placement as a bus call of our own;
//   5. the tile in columns (every frame changes again) and the placement as calls on their own, nothing else asked of
//      the program meanwhile (as a script makes them): the pair the goal compares;
//   6. the floor under 5.: the xterms put back where they were before each call (not timed),
//      then the bench's own configure requests for where the call left them, in one flush: the
//      same frames changed the same way, the window manager alone between the ask and the
//      change.
// During the tiles of 1. and 3. another connection asks the same query every 5 ms: the longest answer
// to a ping sent before the tile ended (its last frame change or its answer) is the longest the
// program's main thread was held while the tile ran (it answers that query); before
// each round the same pinging for 400 ms while nothing runs tells what the machine's load alone
// makes of the answers. The program's log is read for the main thread's stall watch
// (`stall: <ms> ms in <what>`) over the tiles too. Before the rounds, with nothing else running,
// the query as a caller's first call (a new connection each time, whose user the program asks of
// the bus before it answers) against the same query of a known caller. Reports medians and 95th
// percentiles per window manager, then the table of them all. FENRO_BENCH_ROUNDS sets the rounds (10 unless told);
// FENRO_BENCH_VERBOSE prints every sample.

#include "FrameWatch.h"
#include "Measures.h"
#include "ProgramDesk.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using fenro::bench::FrameWatch;
using fenro::bench::percentile;
using Steady = std::chrono::steady_clock;

double msBetween(Steady::time_point a, Steady::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Qt's D-Bus wants an application object in the process; no event loop runs (every call here
// blocks on its own or waits on its pending reply).
void qtApplication() {
    static int argc = 1;
    static char name[] = "program_tile_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// A connection of our own to the desktop's bus, calling the program's automation methods.
class BusCaller {
public:
    BusCaller(const std::string& address, const QString& name)
        : c_(QDBusConnection::connectToBus(QString::fromStdString(address), name)), name_(name) {}
    ~BusCaller() { QDBusConnection::disconnectFromBus(name_); }
    BusCaller(const BusCaller&) = delete;
    BusCaller& operator=(const BusCaller&) = delete;

    bool connected() const { return c_.isConnected(); }
    // The query the main thread answers and that changes nothing (the tests' readiness check);
    // whether it was answered without an error.
    bool query(int timeoutMs = 30000) {
        const QDBusMessage reply = c_.call(message("ShelfActions", {QStringLiteral("all"), QStringList{}}), QDBus::Block, timeoutMs);
        return reply.type() == QDBusMessage::ReplyMessage;
    }
    QDBusPendingCall tile(const QString& layout) { return c_.asyncCall(message("TileWindows", {layout}), 30000); }
    QDBusPendingCall move(const QString& layout) { return c_.asyncCall(message("MoveWindow", {layout, QStringLiteral("front")}), 30000); }

private:
    static QDBusMessage message(const char* method, const QVariantList& arguments) {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("app.fenro.Fenro"), QStringLiteral("/app/fenro/Fenro"),
                                                        QStringLiteral("app.fenro.Fenro.Actions"), QString::fromLatin1(method));
        m.setArguments(arguments);
        return m;
    }
    QDBusConnection c_;
    QString name_;
};

// Asks the query every 5 ms on `bus` (a connection of its own) from a thread of its own while it
// lives; the longest time an answer took, of the pings sent until a time (the end of what was
// pinged: the frames' waits go on for a while after it, and what the program does then, such as
// its idle work, is no part of it).
class Pinger {
public:
    explicit Pinger(BusCaller& bus) : thread_([this, &bus] { run(bus); }) {}
    ~Pinger() { stop(); }
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;
    double stop(Steady::time_point until = Steady::time_point::max()) {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        double longest = 0;
        for (const auto& [sent, took] : samples_)
            if (sent <= until && took > longest) {
                longest = took;
                longestSent_ = sent;
            }
        return longest;
    }
    // When the ping that took longest was sent (after `stop`).
    Steady::time_point longestSent() const { return longestSent_; }

private:
    void run(BusCaller& bus) {
        auto next = Steady::now();
        while (!stop_) {
            const auto sent = Steady::now();
            bus.query(10000);
            samples_.emplace_back(sent, msBetween(sent, Steady::now()));
            next = std::max(next + std::chrono::milliseconds(5), Steady::now());
            std::this_thread::sleep_until(next);
        }
    }
    std::atomic<bool> stop_{false};
    std::vector<std::pair<Steady::time_point, double>> samples_; // read once the thread has ended
    Steady::time_point longestSent_;
    std::thread thread_;
};

// Every xterm's frame watched, each on a connection of its own.
class FramesWatch {
public:
    FramesWatch(platform::testing::XvfbSession& session, const std::vector<fenro::bench::Xterm>& xterms) {
        for (const auto& x : xterms) {
            connections_.push_back(session.connect());
            watches_.push_back(std::make_unique<FrameWatch>(connections_.back(), x.frame));
        }
    }
    ~FramesWatch() {
        watches_.clear();
        for (auto* c : connections_) xcb_disconnect(c);
    }
    void reset() {
        for (auto& w : watches_) w->reset();
    }
    struct Seen {
        int windows = 0; // that changed
        int changes = 0;
        Steady::time_point last;
    };
    Seen seen() {
        Seen s;
        for (auto& w : watches_)
            if (const int n = w->changes()) {
                ++s.windows;
                s.changes += n;
                s.last = std::max(s.last, w->lastAt());
            }
        return s;
    }
    // Each frame's changes since the reset, in the xterms' order.
    std::string perWindow() {
        std::string out;
        for (auto& w : watches_) out += " " + std::to_string(w->changes());
        return out;
    }
    // The earliest last change among the frames that changed: when the first window was done.
    Steady::time_point first() {
        Steady::time_point out = Steady::time_point::max();
        for (auto& w : watches_)
            if (w->changes()) out = std::min(out, w->lastAt());
        return out == Steady::time_point::max() ? Steady::time_point{} : out;
    }
    // Waits until `expect` frames changed and none for `quiet` (or some did and none for a
    // second, or the deadline passed); reaps `child` meanwhile, noting when it ended.
    Seen settled(int expect, std::chrono::milliseconds quiet, Steady::time_point deadline, pid_t child,
                 std::optional<Steady::time_point>* childEnded) {
        for (;;) {
            if (child > 0 && childEnded && !*childEnded && ::waitpid(child, nullptr, WNOHANG) == child) *childEnded = Steady::now();
            const auto now = Steady::now();
            const Seen s = seen();
            if (s.windows >= expect && now - s.last >= quiet) return s;
            if (s.windows > 0 && now - s.last >= std::chrono::seconds(1)) return s;
            if (now >= deadline) return s;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    std::vector<xcb_connection_t*> connections_;
    std::vector<std::unique_ptr<FrameWatch>> watches_;
};

// The largest figure of the stall watch's lines in `text` ("stall: <ms> ms in <what>"), and how many.
std::pair<double, int> stalls(const std::string& text, std::string* worst) {
    static const std::regex line(R"(stall: ([0-9.]+) ms in ([^\n]*))");
    double most = 0;
    int count = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
        ++count;
        const double ms = std::atof((*it)[1].str().c_str());
        if (ms > most) {
            most = ms;
            if (worst) *worst = (*it)[2].str();
        }
    }
    return {most, count};
}

struct Line {
    std::string wm, skipped;
    int rounds = 0;
    std::vector<double> tileCtl, moveCtl, tileBus, moveBus, query, idleQuery, firstQuery, longestAnswer, idleLongestAnswer, ctlAnswer, windowsChanged;
    std::vector<double> longestAnswerAt, tileCallFirstChange; // ms after the tile's start
    std::vector<double> tileCallAnswered, moveCallAnswered;     // from the call to its answer
    std::vector<double> tileBusPinged, tileCallAnsweredPinged; // the tile call among the pings, with the query behind it
    std::vector<double> tileRaw, moveRaw; // the same changes by the bench's own requests (`TileRounds::replay`)
    int fewestWindows = 8, stallLines = 0;
    double worstStall = 0;
    std::string worstStallWhat, load;
};
std::vector<Line>& lines() {
    static std::vector<Line> all;
    return all;
}

constexpr int kXterms = 8;

// One window manager's desk with the program answering on its bus, and the commands timed on it
// into `line`.
class TileRounds {
public:
    TileRounds(fenro::bench::ProgramDesk& desk, BusCaller& bus, BusCaller& pings, Line& line)
        : desk_(desk), bus_(bus), pings_(pings), line_(line), frames_(*desk.session, desk.xterms), env_(desk.clientEnvironment()) {}

    // The first commands pay for first reads.
    void warmUp() {
        ctl({"tile", "grid"}, kXterms, nullptr);
        ctl({"move", "leftHalf"}, 1, nullptr);
        call(true, QStringLiteral("rows"), nullptr);
        call(false, QStringLiteral("rightHalf"), nullptr);
        line_.windowsChanged.clear();
        line_.tileCallAnswered.clear();
        line_.moveCallAnswered.clear();
    }
    // The query's time when nothing else runs, to read the others against; and the same query as
    // the first call of a new caller: from the call to its answer, the connection made beforehand.
    void idleQueries() {
        for (int i = 0; i < 20; ++i) {
            const auto sent = Steady::now();
            bus_.query();
            line_.idleQuery.push_back(msBetween(sent, Steady::now()));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (int i = 0; i < 20; ++i) {
            BusCaller fresh(desk_.bus->address, QStringLiteral("first-%1").arg(i));
            if (!fresh.connected()) continue;
            const auto sent = Steady::now();
            if (fresh.query()) line_.firstQuery.push_back(msBetween(sent, Steady::now()));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Grid through fenroctl, rows as a call (every tile changes every frame), each followed by a
    // placement the same way; what the program logged during the tiles is added to `tileLogs`.
    void round(int r, std::string& tileLogs) {
        const bool left = r % 2 == 0;
        {
            // The same pinging while nothing runs, as long as a tile takes: what the machine's
            // load alone makes of the answers.
            Pinger idle(pings_);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            line_.idleLongestAnswer.push_back(idle.stop());
        }
        {
            const std::size_t logBefore = desk_.log().size();
            Pinger pinger(pings_);
            double answered = 0;
            const auto ms = ctl({"tile", "grid"}, kXterms, &answered);
            line_.longestAnswer.push_back(pinger.stop(ended(ms, answered)));
            line_.longestAnswerAt.push_back(msBetween(commandStart_, pinger.longestSent()));
            tileLogs += desk_.log().substr(logBefore);
            if (ms) line_.tileCtl.push_back(*ms);
            line_.ctlAnswer.push_back(answered);
        }
        if (const auto ms = ctl({"move", left ? "leftHalf" : "rightHalf"}, 1, nullptr)) line_.moveCtl.push_back(*ms);
        {
            const std::size_t logBefore = desk_.log().size();
            Pinger pinger(pings_);
            double queryMs = 0;
            const auto ms = call(true, QStringLiteral("rows"), &queryMs);
            line_.longestAnswer.push_back(pinger.stop(ended(ms, line_.tileCallAnswered.back())));
            line_.longestAnswerAt.push_back(msBetween(commandStart_, pinger.longestSent()));
            line_.tileCallFirstChange.push_back(msBetween(commandStart_, frames_.first()));
            tileLogs += desk_.log().substr(logBefore);
            if (ms) line_.tileBusPinged.push_back(*ms);
            line_.tileCallAnsweredPinged.push_back(line_.tileCallAnswered.back());
            line_.tileCallAnswered.pop_back();
            line_.query.push_back(queryMs);
        }
        if (const auto ms = call(false, left ? QStringLiteral("rightHalf") : QStringLiteral("leftHalf"), nullptr))
            line_.moveBus.push_back(*ms);
        // The tile and the placement as calls on their own, as a script makes them: what the one
        // is measured against the other by.
        const Frames beforeTile = frames();
        if (const auto ms = call(true, QStringLiteral("columns"), nullptr)) line_.tileBus.push_back(*ms);
        const Frames afterTile = frames();
        const Frames beforeMove = afterTile;
        if (const auto ms = call(false, left ? QStringLiteral("leftHalf") : QStringLiteral("rightHalf"), nullptr))
            line_.moveBus.push_back(*ms);
        const Frames afterMove = frames();
        // The same changes again by the bench's own requests: the tile's eight frames from where
        // they were to where the call put them, and the placement's one.
        if (const auto ms = replay(beforeTile, afterTile)) line_.tileRaw.push_back(*ms);
        if (const auto ms = replay(beforeMove, afterMove)) line_.moveRaw.push_back(*ms);
        // Back in rows, so the next round's grid (the columns here) changes every frame again.
        putBack(beforeTile);
    }
    // Every sample, the last command's changes by frame and where the frames are, and what the
    // program said of its tiles.
    void printEverySample() {
        auto show = [](const char* what, const std::vector<double>& v) {
            std::printf("  %s:", what);
            for (double x : v) std::printf(" %.0f", x);
            std::printf("\n");
        };
        show("tile via fenroctl", line_.tileCtl);
        show("fenroctl tile ended", line_.ctlAnswer);
        show("placement via fenroctl", line_.moveCtl);
        show("tile call", line_.tileBus);
        show("tile call among the pings", line_.tileBusPinged);
        show("tile call among the pings answered", line_.tileCallAnsweredPinged);
        show("placement call", line_.moveBus);
        show("query with the tile", line_.query);
        show("query as a new caller's first call", line_.firstQuery);
        show("longest ping answer", line_.longestAnswer);
        show("longest ping answer, idle", line_.idleLongestAnswer);
        show("longest ping sent, after the tile's start", line_.longestAnswerAt);
        show("tile call: first window done", line_.tileCallFirstChange);
        show("tile call answered", line_.tileCallAnswered);
        show("placement call answered", line_.moveCallAnswered);
        show("tile by the bench's own requests", line_.tileRaw);
        show("placement by the bench's own requests", line_.moveRaw);
        show("frames a tile changed", line_.windowsChanged);
        std::printf("  changes by frame in the last command:%s\n", frames_.perWindow().c_str());
        for (const auto& x : desk_.xterms) {
            auto* g = xcb_get_geometry_reply(desk_.inject, xcb_get_geometry(desk_.inject, x.frame), nullptr);
            if (g) std::printf("  xterm %u frame %u at %d,%d %ux%u\n", x.window, x.frame, g->x, g->y, g->width, g->height);
            std::free(g);
        }
        std::istringstream said(desk_.log());
        for (std::string l; std::getline(said, l);)
            if (l.find("tile") != std::string::npos) std::printf("  said: %s\n", l.c_str());
    }

private:
    // When the last command ended: its frames' last change or its answer, whichever came later.
    Steady::time_point ended(std::optional<double> lastChangeMs, double answeredMs) const {
        const double ms = std::max(lastChangeMs.value_or(0.0), answeredMs);
        return commandStart_ + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double, std::milli>(ms));
    }
    // `fenroctl <words>` from its start to the last change of the frames (`expect` of them); when
    // it ended, in `answeredMs`.
    std::optional<double> ctl(const std::vector<std::string>& words, int expect, double* answeredMs) {
        frames_.reset();
        std::vector<std::string> argv{FENROCTL};
        argv.insert(argv.end(), words.begin(), words.end());
        const auto start = Steady::now();
        commandStart_ = start;
        const pid_t child = fenro::bench::ProgramDesk::spawnLogged(argv, env_);
        std::optional<Steady::time_point> ended;
        const auto s = frames_.settled(expect, quiet_, start + std::chrono::seconds(15), child, &ended);
        if (child > 0 && !ended) {
            ::waitpid(child, nullptr, 0);
            ended = Steady::now();
        }
        if (answeredMs) *answeredMs = msBetween(start, *ended);
        if (expect > 1) line_.windowsChanged.push_back(s.windows);
        if (!s.windows) return std::nullopt;
        return msBetween(start, s.last);
    }
    // The tile (or the placement) as a bus call of our own, from the call to the frames' last
    // change; with `queryMs`, a query sent right behind it and how long its answer took.
    std::optional<double> call(bool tile, const QString& layout, double* queryMs) {
        frames_.reset();
        const auto start = Steady::now();
        commandStart_ = start;
        QDBusPendingCall pending = tile ? bus_.tile(layout) : bus_.move(layout);
        // When the answer came in, heard on a thread of its own while this one waits on the frames.
        Steady::time_point answered;
        std::thread hear([&pending, &answered] {
            pending.waitForFinished();
            answered = Steady::now();
        });
        if (queryMs) {
            bus_.query(30000);
            *queryMs = msBetween(start, Steady::now());
        }
        const auto s = frames_.settled(tile ? kXterms : 1, quiet_, start + std::chrono::seconds(15), 0, nullptr);
        hear.join();
        (tile ? line_.tileCallAnswered : line_.moveCallAnswered).push_back(msBetween(start, answered));
        if (tile) line_.windowsChanged.push_back(s.windows);
        if (!s.windows) return std::nullopt;
        return msBetween(start, s.last);
    }

    // Where each xterm lies: its frame's top-left (root coordinates) and the client's size,
    // what a configure request on the client asks for (north-west gravity: the frame's corner).
    using Frame = std::array<std::uint32_t, 4>;
    using Frames = std::vector<Frame>;
    Frames frames() {
        std::vector<xcb_get_geometry_cookie_t> frameAsks, clientAsks;
        for (const auto& x : desk_.xterms) {
            frameAsks.push_back(xcb_get_geometry(desk_.inject, x.frame));
            clientAsks.push_back(xcb_get_geometry(desk_.inject, x.window));
        }
        Frames out;
        for (std::size_t i = 0; i < frameAsks.size(); ++i) {
            auto* f = xcb_get_geometry_reply(desk_.inject, frameAsks[i], nullptr);
            auto* c = xcb_get_geometry_reply(desk_.inject, clientAsks[i], nullptr);
            Frame at{};
            if (f && c)
                at = {static_cast<std::uint32_t>(static_cast<std::int32_t>(f->x)), static_cast<std::uint32_t>(static_cast<std::int32_t>(f->y)),
                      c->width, c->height};
            std::free(f);
            std::free(c);
            out.push_back(at);
        }
        return out;
    }
    // Asks the window manager, by configure requests on the xterms sent in one flush, for the
    // frames in `to` of those that differ from `from`: the changes a command of the program made.
    int ask(const Frames& from, const Frames& to) {
        const std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
        int asked = 0;
        for (std::size_t i = 0; i < desk_.xterms.size() && i < from.size() && i < to.size(); ++i) {
            if (from[i] == to[i] || to[i] == Frame{}) continue;
            xcb_configure_window(desk_.inject, desk_.xterms[i].window, mask, to[i].data());
            ++asked;
        }
        xcb_flush(desk_.inject);
        return asked;
    }
    // The xterms put where `to` says by the bench's own requests, once they are there (not timed).
    void putBack(const Frames& to) {
        frames_.reset();
        if (const int asked = ask(frames(), to)) frames_.settled(asked, quiet_, Steady::now() + std::chrono::seconds(5), 0, nullptr);
    }
    // The floor under the program: the bench itself puts the xterms back where they were before
    // a command (`from`, not timed), then asks for where the command left them (`to`) in one
    // flush: the same frames changed the same way, with nothing of the program's between the ask
    // and the window manager. From the flush to the frames' last change.
    std::optional<double> replay(const Frames& from, const Frames& to) {
        putBack(from);
        frames_.reset();
        const auto start = Steady::now();
        const int asked = ask(from, to);
        if (!asked) return std::nullopt;
        const auto s = frames_.settled(asked, quiet_, start + std::chrono::seconds(15), 0, nullptr);
        if (!s.windows) return std::nullopt;
        return msBetween(start, s.last);
    }

    fenro::bench::ProgramDesk& desk_;
    BusCaller& bus_;
    BusCaller& pings_;
    Line& line_;
    FramesWatch frames_;
    std::vector<std::string> env_;
    const std::chrono::milliseconds quiet_{100};
    Steady::time_point commandStart_; // of the last command sent
};

// The medians as the benchmark's counters, and the window manager's line of figures.
void report(benchmark::State& state, const Line& line) {
    state.counters["tile_fenroctl_median_ms"] = percentile(line.tileCtl, 0.5);
    state.counters["move_fenroctl_median_ms"] = percentile(line.moveCtl, 0.5);
    state.counters["tile_call_median_ms"] = percentile(line.tileBus, 0.5);
    state.counters["move_call_median_ms"] = percentile(line.moveBus, 0.5);
    state.counters["query_at_tile_median_ms"] = percentile(line.query, 0.5);
    state.counters["first_call_median_ms"] = percentile(line.firstQuery, 0.5);
    state.counters["longest_answer_in_tile_ms"] = percentile(line.longestAnswer, 1.0);
    state.counters["stall_lines"] = line.stallLines;
    std::printf("%s, %d rounds: tile via fenroctl median %.1f p95 %.1f ms, placement via fenroctl median %.1f p95 %.1f ms "
                "(ratio %.2f, goal 1.5); tile call median %.1f p95 %.1f ms, placement call median %.1f p95 %.1f ms (ratio %.2f); "
                "query sent with the tile answered median %.1f p95 %.1f ms (goal 20; idle median %.1f; a new caller's first median %.1f p95 %.1f); longest answer to a 5 ms ping during a tile "
                "median %.1f p95 %.1f max %.1f ms (idle 400 ms: median %.1f max %.1f); stall lines %d (worst %.0f ms in %s); fewest frames changed by a tile %d; "
                "fenroctl tile answered median %.1f ms; tile call answered median %.1f ms, placement call answered median %.1f ms; the same changes by the bench's own requests: tile median %.1f, placement median %.1f ms (ratio %.2f); load %s\n",
                line.wm.c_str(), line.rounds, percentile(line.tileCtl, 0.5), percentile(line.tileCtl, 0.95), percentile(line.moveCtl, 0.5),
                percentile(line.moveCtl, 0.95), percentile(line.tileCtl, 0.5) / percentile(line.moveCtl, 0.5),
                percentile(line.tileBus, 0.5), percentile(line.tileBus, 0.95), percentile(line.moveBus, 0.5),
                percentile(line.moveBus, 0.95), percentile(line.tileBus, 0.5) / percentile(line.moveBus, 0.5),
                percentile(line.query, 0.5), percentile(line.query, 0.95), percentile(line.idleQuery, 0.5),
                percentile(line.firstQuery, 0.5), percentile(line.firstQuery, 0.95), percentile(line.longestAnswer, 0.5),
                percentile(line.longestAnswer, 0.95), percentile(line.longestAnswer, 1.0), percentile(line.idleLongestAnswer, 0.5),
                percentile(line.idleLongestAnswer, 1.0), line.stallLines, line.worstStall,
                line.worstStallWhat.c_str(), line.fewestWindows, percentile(line.ctlAnswer, 0.5),
                percentile(line.tileCallAnswered, 0.5), percentile(line.moveCallAnswered, 0.5), percentile(line.tileRaw, 0.5),
                percentile(line.moveRaw, 0.5), percentile(line.tileRaw, 0.5) / percentile(line.moveRaw, 0.5), line.load.c_str());
}

void BM_TileEightXterms(benchmark::State& state, const char* wm) {
    qtApplication();
    Line line;
    line.wm = wm;
    const std::string loadBefore = fenro::bench::loadAverage();
    fenro::bench::ProgramDesk desk;
    auto skip = [&](const std::string& why) {
        line.skipped = why;
        lines().push_back(line);
        std::printf("%s: skipped: %s\n", wm, why.c_str());
        state.SkipWithError(why.c_str());
    };
    if (const auto why = desk.start({wm, kXterms})) return skip(*why);
    BusCaller bus(desk.bus->address, QStringLiteral("caller"));
    BusCaller pings(desk.bus->address, QStringLiteral("pinger"));
    if (!bus.connected() || !pings.connected()) return skip("no connection to the desktop's bus");
    // Ready once the program answers on the bus.
    const auto ready = Steady::now() + std::chrono::seconds(60);
    while (!bus.query(2000)) {
        if (Steady::now() > ready || !desk.running()) return skip("the program did not answer on the bus; it said:\n" + desk.log());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    TileRounds tiles(desk, bus, pings, line);
    tiles.warmUp();
    tiles.idleQueries();
    const char* roundsText = std::getenv("FENRO_BENCH_ROUNDS");
    const int rounds = roundsText && std::atoi(roundsText) > 0 ? std::atoi(roundsText) : static_cast<int>(state.range(0));
    std::string tileLogs;
    for (auto _ : state) {
        for (int r = 0; r < rounds; ++r) tiles.round(r, tileLogs);
    }
    line.rounds = rounds;
    for (double n : line.windowsChanged) line.fewestWindows = std::min(line.fewestWindows, static_cast<int>(n));
    if (std::getenv("FENRO_BENCH_VERBOSE")) tiles.printEverySample();
    const auto [worst, count] = stalls(tileLogs, &line.worstStallWhat);
    line.worstStall = worst;
    line.stallLines = count;
    line.load = loadBefore + " / " + fenro::bench::loadAverage();
    if (line.tileCtl.empty() || line.moveCtl.empty() || line.tileBus.empty() || line.moveBus.empty())
        return skip("a tile or a placement moved nothing; the program said:\n" + desk.log());
    report(state, line);
    lines().push_back(line);
}

constexpr int kRounds = 10;
BENCHMARK_CAPTURE(BM_TileEightXterms, openbox, "openbox")->Arg(kRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TileEightXterms, fluxbox, "fluxbox")->Arg(kRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TileEightXterms, xfwm4, "xfwm4")->Arg(kRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TileEightXtermsTable(benchmark::State& state) {
    for (auto _ : state) {
    }
    auto goal = [](bool met) { return met ? "met" : "MISSED"; };
    std::printf("\ntile of 8 xterms (ms; median / p95), goals: tile <= 1.5 x one placement by fenroctl, <= 2 x as a call, query sent with the tile answered "
                "< 20 ms, main thread held < 16 ms (stall lines over 50 ms: none)\n");
    for (const auto& l : lines()) {
        if (!l.skipped.empty()) {
            std::printf("%-8s skipped: %s\n", l.wm.c_str(), l.skipped.substr(0, 200).c_str());
            continue;
        }
        const double ctlRatio = percentile(l.tileCtl, 0.5) / percentile(l.moveCtl, 0.5);
        const double busRatio = percentile(l.tileBus, 0.5) / percentile(l.moveBus, 0.5);
        std::printf("%-8s fenroctl: tile %.0f / %.0f, placement %.0f / %.0f, ratio %.2f (%s) | call: tile %.0f / %.0f, placement "
                    "%.0f / %.0f, ratio %.2f (%s)\n",
                    l.wm.c_str(), percentile(l.tileCtl, 0.5), percentile(l.tileCtl, 0.95), percentile(l.moveCtl, 0.5),
                    percentile(l.moveCtl, 0.95), ctlRatio, goal(ctlRatio <= 1.5), percentile(l.tileBus, 0.5),
                    percentile(l.tileBus, 0.95), percentile(l.moveBus, 0.5), percentile(l.moveBus, 0.95), busRatio,
                    goal(busRatio <= 2));
        std::printf("%-8s query with the tile %.1f / %.1f (%s; idle %.1f; a new caller's first %.1f / %.1f) | longest ping answer in a tile %.1f / %.1f, max %.1f (%s; idle %.1f / %.1f) | "
                    "stall lines %d%s | rounds %d, fewest frames a tile changed %d | load %s\n",
                    "", percentile(l.query, 0.5), percentile(l.query, 0.95), goal(percentile(l.query, 0.95) < 20),
                    percentile(l.idleQuery, 0.5), percentile(l.firstQuery, 0.5), percentile(l.firstQuery, 0.95),
                    percentile(l.longestAnswer, 0.5), percentile(l.longestAnswer, 0.95), percentile(l.longestAnswer, 1.0),
                    goal(percentile(l.longestAnswer, 1.0) < 16), percentile(l.idleLongestAnswer, 0.5),
                    percentile(l.idleLongestAnswer, 0.95), l.stallLines,
                    l.stallLines ? (" (worst " + std::to_string(int(l.worstStall)) + " ms in " + l.worstStallWhat + ")").c_str()
                                 : " (none over 50 ms)",
                    l.rounds, l.fewestWindows, l.load.c_str());
        // The window manager's own time for each window beyond the first, and the least ratio
        // the call could reach were the program's own part nothing.
        const double rawTile = percentile(l.tileRaw, 0.5), rawMove = percentile(l.moveRaw, 0.5);
        std::printf("%-8s tile call among the pings, the query behind it: %.0f / %.0f, answered %.1f\n", "", percentile(l.tileBusPinged, 0.5),
                    percentile(l.tileBusPinged, 0.95), percentile(l.tileCallAnsweredPinged, 0.5));
        std::printf("%-8s answers: tile call %.1f, placement call %.1f | the same changes by the bench's own requests: tile %.1f / %.1f, "
                    "placement %.1f / %.1f, ratio %.2f; the window manager alone %.1f ms a window beyond the first\n",
                    "", percentile(l.tileCallAnswered, 0.5), percentile(l.moveCallAnswered, 0.5), rawTile,
                    percentile(l.tileRaw, 0.95), rawMove, percentile(l.moveRaw, 0.95), rawTile / rawMove,
                    (rawTile - rawMove) / (kXterms - 1));
    }
}
BENCHMARK(BM_TileEightXtermsTable)->Iterations(1);

} // namespace
