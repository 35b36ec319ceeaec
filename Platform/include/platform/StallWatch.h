#pragma once

// The watch on the program's main thread: a stretch of work there that holds the event loop up for
// more than `limit` (an event's handler, a timer, a posted call, the work the loop does between
// events) is a stall, logged when it ends as one line, "stall: <ms> ms in <what ran>", followed, where
// that is known, by how much of it the thread worked and how much it waited for a processor. The loop's side (the
// watch's thread, the hooks around each event) is Qt's (platform::qt::MainThreadWatch); this header
// holds what the rest of the program shares with it: the markers that name the work
// the program does (a command by its name, a bus method, the hot keys' dispatch), and the pure
// part, which decides a stall from the times and words the line.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

class StallWatch {
public:
    // Work on the main thread that runs longer than this is a stall.
    static constexpr std::chrono::milliseconds limit{50};
    // The name the window layer gives its waits on the window manager (a write's outcome, a
    // barrier's answer), so that a stall during one says so.
    static constexpr std::string_view windowManagerWait = "waiting on the window manager";
    // The name of a wait for the X server's answer to a read (a round trip, no window manager
    // involved).
    static constexpr std::string_view serverWait = "waiting on the X server";

    // Names the work the main thread does while it lives, so a stall during it is logged with the
    // name: `StallWatch::Doing doing("tile");`. It costs a few loads and stores and a read of the clock as it ends; the name is copied
    // only when a stall is under way as the marker ends (each name once). Off the main thread, or while no watch
    // runs, it does nothing.
    class Doing {
    public:
        explicit Doing(std::string_view name) noexcept : name_(name) {
            Shared& s = shared();
            if (!s.on.load(std::memory_order_relaxed) || s.mainThread.load(std::memory_order_relaxed) != std::this_thread::get_id())
                return;
            outer_ = s.innermost;
            depth_ = outer_ ? outer_->depth_ + 1 : 0;
            s.innermost = this;
            active_ = true;
        }
        ~Doing() {
            if (!active_) return;
            Shared& s = shared();
            // Named once the stretch that holds it is a stall: seen by the watch's thread, or past
            // the limit by this thread's own clock (the watch's thread may not have looked yet on a
            // busy machine).
            if ((s.stalled.load(std::memory_order_relaxed) || (s.begun != 0 && stalled(std::chrono::nanoseconds(s.begun), std::chrono::nanoseconds(clock())))) &&
                std::none_of(s.ended.begin(), s.ended.end(), [this](const Shared::Ended& e) { return e.name == name_; }))
                s.ended.push_back({depth_, std::string(name_)});
            s.innermost = outer_;
        }
        Doing(const Doing&) = delete;
        Doing& operator=(const Doing&) = delete;

    private:
        friend class StallWatch;
        std::string_view name_;
        const Doing* outer_ = nullptr;
        int depth_ = 0;
        bool active_ = false;
    };

    // ---- the pure part ----

    // Whether a stretch begun at `began` and still running, or ended, at `now` is a stall.
    static bool stalled(std::chrono::nanoseconds began, std::chrono::nanoseconds now) { return now - began > limit; }

    // The watch's clock, in nanoseconds.
    static std::int64_t clock() noexcept {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // A stretch of the main thread's work as the watch saw it end.
    struct Stretch {
        std::chrono::nanoseconds took{0};
        // The Qt event whose handling it was ("Timer to QTimer of fenro::Toast"), empty for the
        // loop's own work between events.
        std::string event;
        // The names the program gave the work (see Doing), outer first.
        std::vector<std::string> doing;
        // How much of the time the thread spent on a processor, and how much it waited for one
        // (ready to run on a busy machine), where known; the rest it waited on something else
        // (another program's answer, a lock, a sleep).
        std::optional<std::chrono::nanoseconds> working;
        std::optional<std::chrono::nanoseconds> queued;
    };

    static long long millis(std::chrono::nanoseconds t) {
        return static_cast<long long>(std::llround(std::chrono::duration<double, std::milli>(t).count()));
    }

    // The log line of a stretch that stalled; nothing for one within the limit.
    static std::optional<std::string> line(const Stretch& stretch) {
        if (stretch.took <= limit) return std::nullopt;
        const long long ms = millis(stretch.took);
        std::string what;
        for (const auto& name : stretch.doing) {
            if (name.empty()) continue;
            if (!what.empty()) what += " > ";
            what += name;
        }
        const std::string event = stretch.event.empty() ? std::string("the event loop between events") : stretch.event;
        what = what.empty() ? event : what + " (" + event + ")";
        std::string out = "stall: " + std::to_string(ms) + " ms in " + what;
        auto part = [ms](std::chrono::nanoseconds t) { return std::to_string(std::clamp(millis(t), 0LL, ms)) + " ms"; };
        if (stretch.working) out += "; " + part(*stretch.working) + " of it working";
        if (stretch.queued) out += std::string(stretch.working ? ", " : "; ") + part(*stretch.queued) + " waiting for a processor";
        return out;
    }

    // A stall line read back: the whole stall, and the parts the line gives of it (working, and
    // waiting for a processor; zero where the line does not say). What is left is the time the
    // main thread waited on something else: another program's answer, a lock, a sleep.
    struct Read {
        long long took = 0, working = 0, queued = 0;
        long long waited() const { return std::max(0LL, took - working - queued); }
    };
    // Nothing for a line that is not a stall line.
    static std::optional<Read> read(std::string_view line) {
        static constexpr std::string_view head = "stall: ";
        const auto at = line.find(head);
        if (at == std::string_view::npos) return std::nullopt;
        line.remove_prefix(at + head.size());
        auto number = [](std::string_view text) -> std::optional<long long> {
            long long n = 0;
            std::size_t i = 0;
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + (text[i] - '0');
            if (i == 0 || i > 12) return std::nullopt;
            return n;
        };
        const auto took = number(line);
        if (!took || line.find(" ms in ") == std::string_view::npos) return std::nullopt;
        Read out{*took, 0, 0};
        // The parts follow the last "; " (a name of the work may hold one, the parts never do).
        const auto tail = line.rfind("; ");
        if (tail == std::string_view::npos) return out;
        std::string_view parts = line.substr(tail + 2);
        auto part = [&](std::string_view words) -> long long {
            const auto end = parts.find(words);
            if (end == std::string_view::npos || end == 0) return 0;
            auto begin = parts.find_last_not_of("0123456789", end - 1);
            begin = begin == std::string_view::npos ? 0 : begin + 1;
            return number(parts.substr(begin, end - begin)).value_or(0);
        };
        out.working = part(" ms of it working");
        out.queued = part(" ms waiting for a processor");
        return out;
    }

    // ---- the watch's looks ----

    // A thread's time on a processor and its time waiting for one, in nanoseconds, as the kernel
    // counts them; -1 each where unknown.
    struct Run {
        std::int64_t working = -1;
        std::int64_t queued = -1;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // What the watch's thread makes of its looks at the main thread's heartbeat (see
    // platform::qt::MainThreadWatch): each look gives the heartbeat, when the stretch it names
    // began by the main thread's clock, and the time of the look.
    class Looks {
    public:
        // The look the watch takes as it starts, on the main thread, before its first stretch
        // begins: the watch's thread may get its first processor only well into that stretch (on
        // a busy machine), and the stretch is timed from its beginning all the same.
        explicit Looks(std::int64_t at) : lastLook_(at) {}

        // A stretch seen running for more than the limit: its heartbeat and when it began.
        struct Stall {
            std::uint64_t beat = 0;
            std::int64_t since = 0;
            friend bool operator==(const Stall&, const Stall&) = default;
        };

        // A look at `now`: the heartbeat `beat` (odd while a stretch runs), the time `begun` its
        // stretch (or a later one) began. The stall it found, once for each stretch: one this look
        // sees running more than the limit after it began (on a busy machine the looks may come
        // far apart, the first late in the stretch).
        std::optional<Stall> look(std::uint64_t beat, std::int64_t begun, std::int64_t now) {
            if (beat != seen_) {
                // Begun since the last look, at the time the main thread noted (a later
                // stretch's, if one began meanwhile: the stall is then timed from there, and
                // never from before the last look, so it is never longer than it was).
                seen_ = beat;
                since_ = std::clamp(begun, lastLook_, std::max(lastLook_, now));
            }
            lastLook_ = now;
            if ((beat & 1) == 0 || beat == marked_ || !stalled(std::chrono::nanoseconds(since_), std::chrono::nanoseconds(now)))
                return std::nullopt;
            marked_ = beat;
            return Stall{beat, since_};
        }

        // What the looks so far tell the main thread, for a stretch it finds stalled as it ends
        // that no look saw stall (the watch's thread may not have run during it).
        struct Seen {
            std::uint64_t beat = 0;    // the heartbeat the last look saw
            std::int64_t lastLook = 0; // when the last look was
            friend bool operator==(const Seen&, const Seen&) = default;
        };
        Seen seen() const { return Seen{seen_, lastLook_}; }
        // Whether a stretch begun at `begun` that ends at `now` is a stall the looks missed because
        // none came in time: it ran past the limit, and so long has passed since the last look (a
        // stall the looks came too seldom to see, a few milliseconds past the limit, is not one).
        static bool missed(std::int64_t begun, std::int64_t now, const Seen& seen) {
            return StallWatch::stalled(std::chrono::nanoseconds(begun), std::chrono::nanoseconds(now)) &&
                   StallWatch::stalled(std::chrono::nanoseconds(seen.lastLook), std::chrono::nanoseconds(now));
        }

    private:
        std::uint64_t seen_ = 0; // no heartbeat: the first look sees the stretch under way as new
        std::uint64_t marked_ = 0;
        std::int64_t since_ = 0;
        std::int64_t lastLook_;
    };

    // A reading of the main thread's run, and when it was taken.
    struct Reading {
        std::int64_t at = 0;
        Run run;
    };
    // The parts of a stall from `since` to `end` (its time working and waiting for a processor),
    // from the main thread's run read at its end (`atEnd`), by the look that found it (`found`,
    // where one did) and last before it began (`before`: as the watch started, or where an
    // earlier stall ended). The kernel's counts are read only where a stall is found and where it
    // ends, never as a stretch begins, so nothing counts the stall's first part exactly:
    // - the counts since `before` hold the stall's and more: upper bounds of its parts;
    // - the counts between the look that found it and its end are exact, and the part before that
    //   look is taken to have gone as the counted part did (the same shares of work and of waiting
    //   for a processor). Each part is the lesser of the two.
    // Where no look found it (the watch's thread got no processor in time) the upper bounds are
    // all there is, so what the line leaves to waiting on something else is never more than there
    // was. Each part is unknown where a reading of it is; StallWatch::line keeps each within the
    // stall.
    struct Parts {
        std::optional<std::chrono::nanoseconds> working, queued;
        friend bool operator==(const Parts&, const Parts&) = default;
    };
    static Parts parts(std::int64_t since, std::int64_t end, Run atEnd, std::optional<Reading> found, Reading before) {
        auto part = [&](std::int64_t Run::* of) -> std::optional<std::chrono::nanoseconds> {
            if (atEnd.*of < 0 || before.run.*of < 0) return std::nullopt;
            double out = double(std::max<std::int64_t>(atEnd.*of - before.run.*of, 0));
            if (found && found->run.*of >= 0 && end > found->at) {
                const double counted = double(std::max<std::int64_t>(atEnd.*of - found->run.*of, 0));
                out = std::min(out, counted * double(end - since) / double(end - found->at));
            }
            return std::chrono::nanoseconds(std::llround(out));
        };
        return Parts{part(&Run::working), part(&Run::queued)};
    }

    // ---- shared with the watch ----

    // What the markers and the watch share. `on`, `mainThread` and `stalled` are read on any
    // thread; the rest only on the main thread.
    struct Shared {
        std::atomic<bool> on{false};
        std::atomic<std::thread::id> mainThread{};
        // Set by the watch's thread once the stretch under way has run past the limit; cleared
        // when it ends.
        std::atomic<bool> stalled{false};
        // When the stretch under way began, by `clock()`; 0 while no watch runs.
        std::int64_t begun = 0;
        const Doing* innermost = nullptr;
        struct Ended {
            int depth = 0;
            std::string name;
        };
        std::vector<Ended> ended;
    };
    static Shared& shared() { return shared_; }

    // The names of the work a stalled stretch did, outer first: the markers that ended while it
    // was seen stalled and those still open; each name once. Empties the list of ended ones.
    static std::vector<std::string> takeNames() {
        Shared& s = shared();
        std::vector<Shared::Ended> all = std::move(s.ended);
        s.ended.clear();
        std::vector<Shared::Ended> open;
        for (const Doing* d = s.innermost; d; d = d->outer_) open.push_back({d->depth_, std::string(d->name_)});
        all.insert(all.end(), open.rbegin(), open.rend());
        std::stable_sort(all.begin(), all.end(), [](const Shared::Ended& a, const Shared::Ended& b) { return a.depth < b.depth; });
        std::vector<std::string> out;
        for (auto& e : all)
            if (std::find(out.begin(), out.end(), e.name) == out.end()) out.push_back(std::move(e.name));
        return out;
    }

private:
    static Shared shared_;
};

inline StallWatch::Shared StallWatch::shared_;

} // namespace platform
