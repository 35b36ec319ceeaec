/*
 * Works out the label of a page from a list of ranges, with pages counted from 0. The range with
 * the greatest start not after the page applies; its first number plus the distance from its start
 * is formatted in its style and put behind its prefix. Normalizing a list leaves one range per
 * start, in page order and beginning at page 0, but the lookup scans the whole list and does not
 * rely on that order.
 */
#include "wendrix/documents/PageLabels.h"

#include "WideInteger.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

namespace wendrix {

namespace {

// Bounds the length of a letter label: above 26 * 1000 = 26000 the number is written in digits.
constexpr std::int64_t mostLetters = 1000;

std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::string PageLabels::roman(std::int64_t n) {
    if (n < 1 || n > 3999) return std::to_string(n);
    static constexpr std::array<std::pair<std::int64_t, std::string_view>, 13> pairs{{
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"},
    }};
    std::string out;
    // Values fall and include the subtractive pairs, so taking the largest that fits is enough:
    // 1994 gives M, CM, XC, IV.
    for (const auto& [value, text] : pairs) {
        while (n >= value) {
            out += text;
            n -= value;
        }
    }
    return out;
}

std::string PageLabels::letters(std::int64_t n) {
    if (n < 1) return {};
    if (n > 26 * mostLetters) return std::to_string(n);
    // Letters repeat instead of carrying: 26 is Z, 27 is AA and 28 is BB.
    const char letter = static_cast<char>('A' + (n - 1) % 26);
    return std::string(static_cast<std::size_t>((n - 1) / 26 + 1), letter);
}

std::string PageLabels::number(std::int64_t n, PageLabelRange::Style style) {
    using Style = PageLabelRange::Style;
    switch (style) {
    case Style::numbers: return std::to_string(n);
    case Style::romanUpper: return roman(n);
    case Style::romanLower: return lowered(roman(n));
    case Style::lettersUpper: return letters(n);
    case Style::lettersLower: return lowered(letters(n));
    case Style::none: return {};
    }
    return {};
}

std::vector<PageLabelRange> PageLabels::normalized(const std::vector<PageLabelRange>& ranges, std::int64_t pageCount) {
    std::map<std::int64_t, const PageLabelRange*> byStart;
    for (const auto& range : ranges) {
        const bool inside = pageCount >= 1 ? range.startPage >= 0 && range.startPage < pageCount : range.startPage == 0;
        // A later range replaces an earlier one with the same start. The pointers refer into
        // `ranges`, which outlives the map.
        if (inside) byStart[range.startPage] = &range;
    }
    std::vector<PageLabelRange> out;
    out.reserve(byStart.size() + 1);
    // Pages before the first given range need a label too, so they are numbered from 1.
    if (!byStart.contains(0)) out.emplace_back(0, PageLabelRange::Style::numbers, "", 1);
    for (const auto& [start, range] : byStart) out.push_back(*range);
    return out;
}

std::optional<std::string> PageLabels::label(std::int64_t page, const std::vector<PageLabelRange>& ranges) {
    const PageLabelRange* applies = nullptr;
    for (const auto& range : ranges) {
        if (range.startPage <= page && (!applies || range.startPage > applies->startPage)) applies = &range;
    }
    if (!applies) return std::nullopt;
    // Done in the wider type because a first number near the 64-bit limit would overflow. With
    // first number 5 and start 10, page 12 gives 5 + (12 - 10) = 7.
    const detail::WideInteger n = detail::WideInteger(applies->firstNumber) + (detail::WideInteger(page) - applies->startPage);
    if (!detail::fitsInt64(n)) return std::nullopt;
    return applies->prefix + number(static_cast<std::int64_t>(n), applies->style);
}

} // namespace wendrix
