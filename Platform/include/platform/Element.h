#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A process id.
using Pid = std::int32_t;

// An opaque reference to an accessibility element: an application, one of its windows, or a
// part of a window (a title-bar button). Two references are the same element when their ids
// are equal; an id of 0 refers to nothing.
struct Element {
    std::uint64_t id = 0;

    friend bool operator==(const Element&, const Element&) = default;
    explicit operator bool() const { return id != 0; }
};

} // namespace platform

template <>
struct std::hash<platform::Element> {
    std::size_t operator()(const platform::Element& e) const noexcept { return std::hash<std::uint64_t>{}(e.id); }
};
