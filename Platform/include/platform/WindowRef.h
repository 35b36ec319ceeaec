#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A process id.
using Pid = std::int32_t;

// An opaque reference to another application's top-level window as the desktop hands it out.
// Two references are the same window when their ids are equal; an id of 0 refers to nothing.
// The X server gives a closed window's number to a later window, so a reference kept past the
// window's end may come to name another one: its `destroyed` notice is the moment to drop it.
struct WindowRef {
    std::uint64_t id = 0;

    friend bool operator==(const WindowRef&, const WindowRef&) = default;
    explicit operator bool() const { return id != 0; }
};

} // namespace platform

template <>
struct std::hash<platform::WindowRef> {
    std::size_t operator()(const platform::WindowRef& w) const noexcept { return std::hash<std::uint64_t>{}(w.id); }
};
