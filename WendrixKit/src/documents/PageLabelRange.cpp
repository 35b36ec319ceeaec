/*
 * Describes one run of page labels and converts it to and from JSON. Reading needs all four
 * members, each of the right type, and a known style name; otherwise there is no value.
 */
#include "wendrix/documents/PageLabelRange.h"

#include <utility>

namespace wendrix {

PageLabelRange::PageLabelRange(std::int64_t startPage, Style style, std::string prefix, std::int64_t firstNumber)
    : startPage(startPage), style(style), prefix(std::move(prefix)), firstNumber(firstNumber < 1 ? 1 : firstNumber) {}

// These are the numbering style names of PDF page label dictionaries; a range without a number has
// no such name.
std::optional<std::string_view> PageLabelRange::code(Style style) {
    switch (style) {
    case Style::numbers: return "D";
    case Style::romanUpper: return "R";
    case Style::romanLower: return "r";
    case Style::lettersUpper: return "A";
    case Style::lettersLower: return "a";
    case Style::none: return std::nullopt;
    }
    return std::nullopt;
}

nlohmann::ordered_json PageLabelRange::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["startPage"] = startPage;
    out["style"] = std::string(rawValue(style));
    out["prefix"] = prefix;
    out["firstNumber"] = firstNumber;
    return out;
}

std::optional<PageLabelRange> PageLabelRange::fromJson(const json::Json& value) {
    const auto start = json::integer(value, "startPage");
    const auto styleName = json::string(value, "style");
    const auto prefix = json::string(value, "prefix");
    const auto first = json::integer(value, "firstNumber");
    if (!start || !styleName || !prefix || !first) return std::nullopt;
    const auto style = fromRaw<Style>(*styleName);
    if (!style) return std::nullopt;
    PageLabelRange range(*start, *style, *prefix);
    // Assigned after construction because the constructor raises anything below 1 to 1; a stored 0
    // is therefore read back as 0.
    range.firstNumber = *first;
    return range;
}

} // namespace wendrix
