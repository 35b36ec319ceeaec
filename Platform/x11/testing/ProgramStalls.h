#pragma once

// The stall watch's check at the end of a test that drove the built program: a stall line the
// program logged during the test (see ProgramProcess::takeStalls) in which the main thread waited
// on something else for more than the watch's limit (the stall less the time it worked and the
// time it waited for a processor: another program's answer, a lock, a sleep) fails the test, unless
// the test said why it expects one (ProgramProcess::allowStalls). A stall that was the machine
// being busy (working or queued for a processor) is written to the test's output and fails
// nothing. FENRO_STALLS_FAIL=0 in the environment only writes the lines out, for looking into a
// stall by hand.

#include "ProgramProcess.h"

#include "platform/StallWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace platform::testing {

inline bool failOnStall() {
    const char* v = std::getenv("FENRO_STALLS_FAIL");
    return !(v && std::string(v) == "0");
}

// Whether a stall line shows the main thread waiting on something else past the watch's limit.
inline bool waitedOnSomething(const std::string& line) {
    const auto read = StallWatch::read(line);
    return read && read->waited() > StallWatch::limit.count();
}

// Checks the stall lines `program` logged since the last check, then forgets the test's reason.
// Outside a test (a suite's program stopped at its end) the lines are only written out.
inline void expectNoStalls(ProgramProcess& program) {
    const auto lines = program.takeStalls();
    const std::string allowed = program.stallsAllowed();
    program.allowStalls({});
    if (lines.empty()) return;
    std::string waits, busy;
    for (const auto& line : lines) (waitedOnSomething(line) ? waits : busy) += "  " + line + "\n";
    const bool inTest = ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    if (!busy.empty()) std::cerr << "[stalls] the machine was busy (the main thread worked or waited for a processor):\n" << busy;
    if (waits.empty()) return;
    if (!allowed.empty()) {
        std::cerr << "[stalls allowed: " << allowed << "]\n" << waits;
    } else if (failOnStall() && inTest) {
        ADD_FAILURE() << "the program's main thread waited on something else during the test:\n" << waits;
    } else {
        std::cerr << "[stalls] the program's main thread waited on something else:\n" << waits;
    }
}

} // namespace platform::testing
