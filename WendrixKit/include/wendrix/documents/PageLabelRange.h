#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/basics/RawValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// One range of page labels, as a PDF page-label dictionary gives it: from the page at index
// `startPage` (0-based) on, pages show `prefix` and a number in `style`, the first one
// `firstNumber` and the next ones counting on by one.
struct PageLabelRange {
    WENDRIX_RAW_MEMBER_ENUM(Style, numbers, romanUpper, romanLower, lettersUpper, lettersLower, none);

    std::int64_t startPage = 0;
    Style style = Style::numbers;
    std::string prefix;
    std::int64_t firstNumber = 1;

    // A first number below 1 is stored as 1. Fields assigned later, and ranges read from JSON,
    // keep their values as they are.
    PageLabelRange(std::int64_t startPage, Style style, std::string prefix = {}, std::int64_t firstNumber = 1);

    // The PDF style code: "D", "R", "r", "A", "a", or nothing for `none`.
    static std::optional<std::string_view> code(Style style);

    // {"startPage", "style", "prefix", "firstNumber"} in that order.
    nlohmann::ordered_json toJson() const;
    // All four keys are required with their types; the style must be a case name.
    static std::optional<PageLabelRange> fromJson(const json::Json& value);

    friend bool operator==(const PageLabelRange&, const PageLabelRange&) = default;
};

} // namespace wendrix

template <>
struct std::hash<wendrix::PageLabelRange> {
    std::size_t operator()(const wendrix::PageLabelRange& r) const noexcept {
        std::size_t h = std::hash<std::int64_t>{}(r.startPage);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(static_cast<std::size_t>(r.style));
        mix(std::hash<std::string>{}(r.prefix));
        mix(std::hash<std::int64_t>{}(r.firstNumber));
        return h;
    }
};
