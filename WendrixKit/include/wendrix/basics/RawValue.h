#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Enumerations stored by raw value, with their cases stated once.
//
// At namespace scope, `WENDRIX_RAW_ENUM(Fraction, quarter, third, half)` declares
// `enum class Fraction { quarter, third, half }` (cases 0, 1, 2, ... in the order written, no
// initializers) and beside it the list of its cases as written, which `RawNames<Fraction>`
// reads; inside a class, `WENDRIX_RAW_MEMBER_ENUM(Style, numbers, none)` does the same for the
// class's enumeration. A case's raw name is its name; a case named after a keyword carries a
// trailing underscore its raw name leaves out (`float_` is "float"). Comments between the cases
// are allowed. Every such enumeration gets `rawValue(e)`, `fromRaw<E>(text)` (exact match, letter
// case matters) and `allCases<E>()` from that single list.
//
// The list is found by argument-dependent lookup of `wendrixRawCaseList(E*)`, which the macros
// define beside the enumeration: a function of its namespace, or a friend of its class.
#define WENDRIX_RAW_ENUM(Name, ...)                                                                                    \
    enum class Name;                                                                                                   \
    constexpr std::string_view wendrixRawCaseList(Name*) { return #__VA_ARGS__; }                                      \
    enum class Name { __VA_ARGS__ }

#define WENDRIX_RAW_MEMBER_ENUM(Name, ...)                                                                             \
    enum class Name;                                                                                                   \
    friend constexpr std::string_view wendrixRawCaseList(Name*) { return #__VA_ARGS__; }                               \
    enum class Name { __VA_ARGS__ }

namespace wendrix {

namespace detail {

// Calls `take` with each case name in a list of cases as written (commas between, spaces and a
// trailing comma allowed), a trailing underscore left out.
template <class F>
constexpr void eachCaseName(std::string_view list, F take) {
    constexpr auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        while (!name.empty() && blank(name.front())) name.remove_prefix(1);
        while (!name.empty() && blank(name.back())) name.remove_suffix(1);
        if (name.ends_with('_')) name.remove_suffix(1);
        if (!name.empty()) take(name);
    }
}

// Whether every case in the list is a bare name: no initializer, so the cases run 0, 1, 2, ...
constexpr bool bareNames(std::string_view list) {
    bool bare = true;
    eachCaseName(list, [&bare](std::string_view name) {
        for (const char c : name) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) bare = false;
        }
    });
    return bare;
}

constexpr std::size_t caseCount(std::string_view list) {
    std::size_t n = 0;
    eachCaseName(list, [&n](std::string_view) { ++n; });
    return n;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> caseNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t i = 0;
    eachCaseName(list, [&](std::string_view name) { names[i++] = name; });
    return names;
}

// The list as written with a NUL after each case name, so that each name read from it in place
// (`namesIn`) ends as a C string too, as a name written out on its own does.
template <std::size_t Size>
constexpr std::array<char, Size + 1> endedNames(std::string_view list) {
    std::array<char, Size + 1> text{};
    for (std::size_t i = 0; i < Size; ++i) text[i] = list[i];
    eachCaseName(list, [&](std::string_view name) { text[std::size_t(name.data() - list.data()) + name.size()] = '\0'; });
    return text;
}

// The case names of `list`, read at the same places in `text` (a copy of it).
template <std::size_t N>
constexpr std::array<std::string_view, N> namesIn(const char* text, std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t i = 0;
    eachCaseName(list, [&](std::string_view name) {
        names[i++] = std::string_view(text + (name.data() - list.data()), name.size());
    });
    return names;
}

} // namespace detail

// The raw names of an enumeration declared by `WENDRIX_RAW_ENUM` or `WENDRIX_RAW_MEMBER_ENUM`, in
// case order.
template <class E>
struct RawNames {
private:
    static constexpr std::string_view list = wendrixRawCaseList(static_cast<E*>(nullptr));
    static_assert(detail::bareNames(list), "the cases of a raw enumeration take no initializers");
    static constexpr auto text = detail::endedNames<list.size()>(list);

public:
    // Each name is followed by a NUL, as a string literal is.
    static constexpr std::array<std::string_view, detail::caseCount(list)> names =
        detail::namesIn<detail::caseCount(list)>(text.data(), list);
};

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
