#pragma once

#include <functional>

namespace platform::x11 {

// Runs `work` on the calling thread when that thread ends, after work registered before it.
void atThreadEnd(std::function<void()> work);

} // namespace platform::x11
