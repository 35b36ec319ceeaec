#pragma once

// Waiting for the running program as a user waits for the desktop before the next step: at rest
// (none of its threads busy) and answering. A program at rest by its threads' states may still be
// waiting on the window manager on its main thread (after a drop the window manager took while
// its own move ended, say), not free for the next step: a query on the session bus that changes
// nothing, which the main thread answers, tells.

#include "ProgramProcess.h"
#include "XvfbSession.h"

#include <string>

namespace fenro::testing {

// Whether the running program answers that query within `seconds`.
inline bool programAnswers(double seconds = 30.0) {
    return platform::testing::runToEnd({"dbus-send", "--session", "--print-reply",
                                        "--reply-timeout=" + std::to_string(static_cast<int>(seconds * 1000)),
                                        "--dest=app.fenro.Fenro", "/app/fenro/Fenro", "app.fenro.Fenro.Actions.ShelfActions",
                                        "string:all", "array:string:"},
                                       platform::testing::environment({}, {}), seconds + 5);
}

// Waits for `program` to come to rest, then (while it runs) for its answer; whether it answered.
inline bool settled(platform::testing::ProgramProcess& program, double seconds = 30.0) {
    program.settle(seconds);
    return program.running() && programAnswers(seconds);
}

} // namespace fenro::testing
