#pragma once

#include "platform/Element.h"

#include <functional>

namespace fenro {

// Another application's window: its accessibility element and the owning process. Two handles
// are the same window when their elements are the same; the process id takes no part.
struct AppWindow {
    platform::Element element;
    platform::Pid pid = 0;

    friend bool operator==(const AppWindow& a, const AppWindow& b) { return a.element == b.element; }
};

} // namespace fenro

template <>
struct std::hash<fenro::AppWindow> {
    std::size_t operator()(const fenro::AppWindow& w) const noexcept { return std::hash<platform::Element>{}(w.element); }
};
