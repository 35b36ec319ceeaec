#pragma once

// The stall watch's check at the end of a test that drove the built program, over the stall lines
// the program logged during the test (see ProgramProcess::takeStalls). What counts is the part of
// a stall in which the main thread waited on something else: the stall less the time it worked
// and the time it waited for a processor. A stall that was the machine being busy (working, or
// queued for a processor) is written to the test's output and fails nothing. One that waited
// over the watch's limit while the window layer waited on the window manager fails the test,
// unless the test said why it expects one (ProgramProcess::allowStalls). One that waited on
// something else (the X server's answer to a read, a lock) is written out; FENRO_STALLS_FAIL=all
// makes those fail too, FENRO_STALLS_FAIL=0 makes nothing fail (for looking into a stall by
// hand).

#include "ProgramProcess.h"

#include "platform/StallWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace platform::testing {

// Which waiting stalls fail a test: none, those on the window manager (the default), or all.
enum class StallsFail { none, windowManager, all };

inline StallsFail stallsFail() {
    const char* v = std::getenv("FENRO_STALLS_FAIL");
    const std::string s = v ? v : "";
    return s == "0" ? StallsFail::none : s == "all" ? StallsFail::all : StallsFail::windowManager;
}

// How a stall line reads to the check.
enum class StallKind { busy, waitedOnWindowManager, waitedOnSomethingElse };

inline StallKind stallKind(const std::string& line) {
    const auto read = StallWatch::read(line);
    if (!read || read->waited() <= StallWatch::limit.count()) return StallKind::busy;
    return line.find(StallWatch::windowManagerWait) != std::string::npos ? StallKind::waitedOnWindowManager
                                                                        : StallKind::waitedOnSomethingElse;
}

// Checks the stall lines `program` logged since the last check, then forgets the test's reason.
// Outside a test (a suite's program stopped at its end) the lines are only written out.
inline void expectNoStalls(ProgramProcess& program) {
    const auto lines = program.takeStalls();
    const std::string allowed = program.stallsAllowed();
    program.allowStalls({});
    if (lines.empty()) return;
    const StallsFail fail = stallsFail();
    std::string failing, other, busy;
    for (const auto& line : lines) {
        const StallKind kind = stallKind(line);
        std::string& into = kind == StallKind::busy ? busy
                            : kind == StallKind::waitedOnWindowManager || fail == StallsFail::all ? failing
                                                                                                   : other;
        into += "  " + line + "\n";
    }
    if (!busy.empty()) std::cerr << "[stalls] the machine was busy (the main thread worked or waited for a processor):\n" << busy;
    if (!other.empty()) std::cerr << "[stalls] the main thread waited on something other than the window manager:\n" << other;
    if (failing.empty()) return;
    const bool inTest = ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    if (!allowed.empty()) {
        std::cerr << "[stalls allowed: " << allowed << "]\n" << failing;
    } else if (fail != StallsFail::none && inTest) {
        ADD_FAILURE() << "the program's main thread waited during the test:\n" << failing;
    } else {
        std::cerr << "[stalls] the program's main thread waited:\n" << failing;
    }
}

} // namespace platform::testing
