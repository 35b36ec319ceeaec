#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Enumerations stored by raw value.
//
// An enumeration whose cases run 0, 1, 2, ... in declaration order specializes `RawNames` with
// its names in that order:
//
//     template <> struct wendrix::RawNames<Fraction> {
//         static constexpr std::array<std::string_view, 5> names{"quarter", ...};
//     };
//
// and gets `rawValue(e)`, `fromRaw<E>(text)` (exact match, letter case matters) and
// `allCases<E>()` from that single table.
namespace wendrix {

template <class E>
struct RawNames;

template <class E>
constexpr std::string_view rawValue(E e) {
    return RawNames<E>::names[static_cast<std::size_t>(e)];
}

template <class E>
constexpr std::optional<E> fromRaw(std::string_view text) {
    const auto& names = RawNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <class E>
constexpr auto allCases() {
    constexpr std::size_t n = RawNames<E>::names.size();
    std::array<E, n> cases{};
    for (std::size_t i = 0; i < n; ++i) cases[i] = static_cast<E>(i);
    return cases;
}

} // namespace wendrix
