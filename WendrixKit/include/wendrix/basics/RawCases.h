#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// The table behind a case type stored by raw value (see `RawEnum.h`, which keeps one for each
// such type, and `RawValue.h` for plain enumerations): a class or struct over an enumeration whose
// cases run 0, 1, 2, ... in declaration order, with its cases' raw names in that order
//
//     constexpr wendrix::RawCases<SideChoice, 2> sideNames{{"left", "right"}};
//
// answering `allCases`, `rawValue` and `fromRaw` from that single table. A type converts to its
// enumeration `Value` or holds it in a public member `value`, and is made from a `Value`.
namespace wendrix {

template <class T, std::size_t N>
class RawCases {
public:
    using Value = typename T::Value;

    constexpr explicit RawCases(std::array<std::string_view, N> names)
        : names_(names), cases_(make(std::make_index_sequence<N>{})), byName_(sortedByName(names)) {}

    // Every case, in case order.
    constexpr std::span<const T> all() const { return cases_; }
    constexpr std::string_view rawValue(const T& c) const { return names_[index(c)]; }
    // The case with exactly this raw name (letter case matters); none for any other text.
    constexpr std::optional<T> fromRaw(std::string_view text) const {
        const auto at = std::lower_bound(byName_.begin(), byName_.end(), text,
                                         [this](std::size_t i, std::string_view t) { return names_[i] < t; });
        if (at == byName_.end() || names_[*at] != text) return std::nullopt;
        return cases_[*at];
    }

private:
    static constexpr std::size_t index(const T& c) {
        if constexpr (requires { c.value; }) {
            return static_cast<std::size_t>(c.value);
        } else {
            return static_cast<std::size_t>(static_cast<Value>(c));
        }
    }

    template <std::size_t... I>
    static constexpr std::array<T, N> make(std::index_sequence<I...>) {
        return {T{static_cast<Value>(I)}...};
    }

    static constexpr std::array<std::size_t, N> sortedByName(const std::array<std::string_view, N>& names) {
        std::array<std::size_t, N> order{};
        for (std::size_t i = 0; i < N; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&names](std::size_t a, std::size_t b) { return names[a] < names[b]; });
        return order;
    }

    std::array<std::string_view, N> names_;
    std::array<T, N> cases_;
    std::array<std::size_t, N> byName_;
};

} // namespace wendrix
