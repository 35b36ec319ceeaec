#pragma once

#include "wendrix/documents/PageLabelRange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// Page labels: the page names a document viewer shows (i, ii, iii, then 1, 2, 3, or ).
struct PageLabels {
    // n in a style: decimal, Roman, letters (lower-case styles lower the text), none = "".
    static std::string number(std::int64_t n, PageLabelRange::Style style);
    // The upper-case Roman numeral of n; its decimal text outside 1…3999.
    static std::string roman(std::int64_t n);
    // A…Z, then AA, BB, … ZZ, then AAA: the letter of (n − 1) mod 26 repeated (n − 1) div 26 + 1
    // times; "" below 1. Past 1,000 letters (n > 26,000) the label is n's decimal text, so a
    // stored range cannot ask for a label of any size.
    static std::string letters(std::int64_t n);
    // The ranges fit for a document of `pageCount` pages: starts outside the document dropped
    // (only start 0 is kept when the count is below 1), the last of ranges with one start wins,
    // a default decimal range at page 0 added when none starts there, sorted by start.
    static std::vector<PageLabelRange> normalized(const std::vector<PageLabelRange>& ranges, std::int64_t pageCount);
    // The label of the page at 0-based index `page`, from the range with the greatest start at
    // or before it (the first such in the list); nothing when no range starts at or before the
    // page, or when the page's number leaves int64.
    static std::optional<std::string> label(std::int64_t page, const std::vector<PageLabelRange>& ranges);
};

} // namespace wendrix
