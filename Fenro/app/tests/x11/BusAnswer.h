#pragma once

// Whether the running program answers a query on the session bus in time. The query changes
// nothing and the program's main thread answers it: a program at rest by its threads' states may
// still be waiting on the window manager there, not free for the user's next step.

#include "ProgramProcess.h"
#include "XvfbSession.h"

#include <string>

namespace fenro::testing {

inline bool programAnswers(double seconds = 30.0) {
    return platform::testing::runToEnd({"dbus-send", "--session", "--print-reply",
                                        "--reply-timeout=" + std::to_string(static_cast<int>(seconds * 1000)),
                                        "--dest=app.fenro.Fenro", "/app/fenro/Fenro", "app.fenro.Fenro.Actions.ShelfActions",
                                        "string:all", "array:string:"},
                                       platform::testing::environment({}, {}), seconds + 5);
}

} // namespace fenro::testing
