/*
 * Ends the process with a message when a live call is reached inside a test host; elsewhere
 * `check` does nothing.
 */
#include "wendrix/system/LiveGuard.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wendrix {

void LiveGuard::check(std::string_view call, bool testHost) {
    if (!testHost) return;
    std::string message(call);
    message.append(reached);
    stop(message);
}

void LiveGuard::stop(std::string_view message) {
    // A string view need not end in a zero, so its length is passed along.
    std::fprintf(stderr, "Fatal error: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace wendrix
