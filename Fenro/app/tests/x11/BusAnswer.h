#pragma once

// Waiting for a program just started to be up, as a script waits for it: at rest (none of its
// threads busy) and answering on the session bus a query that changes nothing. Only for the
// start: between steps a test waits for what a user sees (a frame changing, a window showing, a
// log line), or for the program to come to rest (ProgramProcess::settle), never for a bus answer.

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

// Waits for `program`, just started, to come to rest and to say in its log that it has its name on
// the bus, then (while it runs) for its first answer; whether it answered. At rest alone is not
// up: on a busy machine a program still starting can wait on the X server or the bus long enough
// to look at rest, and a query before it has its name finds no one to answer.
inline bool started(platform::testing::ProgramProcess& program, double seconds = 30.0) {
    program.settle(seconds);
    const bool named = platform::testing::XvfbSession::waitFor(
        [&] { return !program.running() || program.logHas("automation on the session bus as "); }, seconds);
    return named && program.running() && programAnswers(seconds);
}

} // namespace fenro::testing
