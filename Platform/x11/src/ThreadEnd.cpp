/*
 * Keeps callbacks in a thread-local list whose destructor runs them in registration order as the
 * thread ends.
 */
#include "ThreadEnd.h"

#include <vector>

namespace platform::x11 {

namespace {

struct EndOfThread {
    std::vector<std::function<void()>> work;
    ~EndOfThread() {
        for (auto& w : work) w();
    }
};

} // namespace

void atThreadEnd(std::function<void()> work) {
    thread_local EndOfThread end;
    end.work.push_back(std::move(work));
}

} // namespace platform::x11
