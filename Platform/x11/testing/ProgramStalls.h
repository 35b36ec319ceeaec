#pragma once

// The stall watch's check at the end of a test that drove the built program: the stall lines the
// program logged during the test (see ProgramProcess::takeStalls) fail it, unless the test said
// why it expects them (ProgramProcess::allowStalls). While the program still waits on the window
// manager on its main thread, the check fails a test only with FENRO_FAIL_ON_STALL=1 in the
// environment; without it the lines are written to the test's output.

#include "ProgramProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace platform::testing {

inline bool failOnStall() {
    const char* v = std::getenv("FENRO_FAIL_ON_STALL");
    return v && std::string(v) == "1";
}

// Checks the stall lines `program` logged since the last check, then forgets the test's reason.
// Outside a test (a suite's program stopped at its end) the lines are only written out.
inline void expectNoStalls(ProgramProcess& program) {
    const auto lines = program.takeStalls();
    const std::string allowed = program.stallsAllowed();
    program.allowStalls({});
    if (lines.empty()) return;
    std::string text;
    for (const auto& line : lines) text += "  " + line + "\n";
    const bool inTest = ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    if (!allowed.empty()) {
        std::cerr << "[stalls allowed: " << allowed << "]\n" << text;
    } else if (failOnStall() && inTest) {
        ADD_FAILURE() << "the program's main thread stalled during the test:\n" << text;
    } else {
        std::cerr << "[stalls] the program's main thread stalled (FENRO_FAIL_ON_STALL=1 fails the test):\n" << text;
    }
}

} // namespace platform::testing
