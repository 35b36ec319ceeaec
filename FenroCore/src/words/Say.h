#pragma once

// Compile-time checked look-ups for the members of the catalog. `say<"panel.columnsGrid">(3)`
// finds the key in the generated table while compiling: a key that is not in english.txt, or
// values that do not match the default's placeholders (count or kind), stop the build.

#include "WordsTable.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace fenro::Words::detail {

template <std::size_t N>
struct Key {
    char chars[N]{};
    consteval Key(const char (&s)[N]) { std::copy_n(s, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
};

// Throwing during constant evaluation is what turns a missing key into a build error.
consteval std::size_t indexOf(std::string_view key) {
    std::size_t low = 0, high = table.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (table[mid].key < key) low = mid + 1;
        else high = mid;
    }
    if (low == table.size() || table[low].key != key) throw "key not in words/english.txt";
    return low;
}

// '@' for a text value, 'l' for a whole number.
template <class T>
consteval char kindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::integral<U>) return 'l';
    else {
        static_assert(std::convertible_to<U, std::string_view>, "catalog values are texts or whole numbers");
        return '@';
    }
}

// True when the placeholders of `format` use exactly the values whose kinds are given, each at
// least once and each as its own kind.
template <std::size_t M>
consteval bool fits(std::string_view format, std::array<char, M> kinds) {
    std::array<bool, M + 1> used{};
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        std::size_t j = i + 1, number = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') number = number * 10 + (format[j++] - '0');
        std::size_t index;
        if (j > i + 1) {
            if (j >= format.size() || format[j] != '$' || number == 0) continue;
            index = number - 1;
            ++j;
        } else {
            index = next;
        }
        char kind;
        if (format.substr(j, 1) == "@") kind = '@';
        else if (format.substr(j, 3) == "lld") kind = 'l';
        else continue;
        if (j == i + 1) ++next;
        if (index >= M || kinds[index] != kind) return false;
        used[index] = true;
    }
    for (std::size_t k = 0; k < M; ++k)
        if (!used[k]) return false;
    return true;
}

inline wendrix::FormatArg value(std::string_view s) { return std::string(s); }
inline wendrix::FormatArg value(std::int64_t n) { return n; }

template <Key K, class... Values>
std::string say(const Values&... values) {
    constexpr Entry entry = table[indexOf(K.view())];
    static_assert(fits(entry.english, std::array<char, sizeof...(Values)>{kindOf<Values>()...}),
                  "the values do not match the placeholders of this text");
    if constexpr (sizeof...(Values) == 0) return text(entry.key, entry.english);
    else return text(entry.key, entry.english, {value(values)...});
}

} // namespace fenro::Words::detail
