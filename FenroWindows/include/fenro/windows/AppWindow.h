#pragma once

#include "platform/WindowRef.h"

#include <functional>

namespace fenro {

// Another application's window and the process that owns it. Two handles are the same window
// when their references are the same; the process id takes no part.
struct AppWindow {
    platform::WindowRef ref;
    platform::Pid pid = 0;

    friend bool operator==(const AppWindow& a, const AppWindow& b) { return a.ref == b.ref; }
};

} // namespace fenro

template <>
struct std::hash<fenro::AppWindow> {
    std::size_t operator()(const fenro::AppWindow& w) const noexcept { return std::hash<platform::WindowRef>{}(w.ref); }
};
