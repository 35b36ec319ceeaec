#pragma once

#include <functional>
#include <optional>

namespace platform {

// What the desktop reports to the calling thread's own connection, for a thread that writes to
// windows and waits between its jobs: `descriptor` is readable when the desktop has reported
// something, and `take` takes that in without waiting, asking again at once for what changed of
// the windows read on this thread, so that the thread's next job finds their states current
// without a round trip. The desktop sets them for a thread as it opens the thread's connection;
// a thread with none set (the simulated desktop's, one that never reached the desktop) waits for
// its jobs alone.
struct ThreadReports {
    // What `take` found: every change reported so far in (`current`), some asked for again and
    // not answered yet (`asked`: their answers make the descriptor readable), or the desktop gone
    // (nothing is taken then, and the reports are not looked at again).
    enum class Taken { current, asked, gone };
    int descriptor = -1;
    std::function<Taken()> take;

    // The calling thread's.
    static std::optional<ThreadReports>& current() {
        thread_local std::optional<ThreadReports> reports;
        return reports;
    }
};

} // namespace platform
