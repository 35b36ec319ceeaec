/*
 * Works out what a page mark says and where it goes: the zero-based pages that carry it, its text
 * with placeholders filled in, padded serial numbers, which lines get a number, and the mark's
 * position. The functions keep no state and do not call one another. Page selection relies on
 * PageRanges to read the text, then turns the one-based ranges into sorted, unique indexes. Sums
 * on numbers from the caller go through WideInteger and are not done in int64.
 */
#include "wendrix/documents/PageMarks.h"

#include "TextScan.h"
#include "WideInteger.h"
#include "wendrix/documents/PageRanges.h"

#include <algorithm>

namespace wendrix {

namespace {

// Reads from `text` and builds the result apart, so a token inside `by` is not expanded again in
// the same pass. `token` must not be empty, or the search would never advance.
void replaceToken(std::string& text, std::string_view token, std::string_view by) {
    std::string out;
    std::size_t from = 0;
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, from)) {
        out.append(text, from, at - from);
        out.append(by);
        from = at + token.size();
    }
    if (from == 0) return;
    out.append(text, from);
    text = std::move(out);
}

} // namespace

// Blank text selects every page, and a count below one then gives an empty list; text that
// PageRanges refuses gives nothing.
std::optional<std::vector<std::int64_t>> PageMarks::pageIndexes(const PageMark& mark, std::int64_t pageCount) {
    const std::int64_t count = std::max<std::int64_t>(pageCount, 0);
    const std::string_view text = textscan::trim(mark.pages, textscan::isBlank);
    std::vector<std::int64_t> indexes;
    if (text.empty()) {
        indexes.resize(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i) indexes[static_cast<std::size_t>(i)] = i;
        return indexes;
    }
    const auto parsed = PageRanges::parse(text, pageCount);
    const auto* read = std::get_if<std::vector<PageRange>>(&parsed);
    if (!read) return std::nullopt;
    // Every range lies within 1…count. Ranges sorted by their first page and merged where they
    // overlap or touch give each page once, ascending, in one allocation of the result.
    std::vector<PageRange> ranges = *read;
    // With 10 pages, "3-5,1,4-8" sorts to 1, 3-5, 4-8 and merges to 1 and 3-8, which gives the
    // indexes 0 and 2 to 7.
    std::sort(ranges.begin(), ranges.end(), [](const PageRange& a, const PageRange& b) { return a.first < b.first; });
    std::vector<PageRange> merged;
    for (const PageRange& r : ranges) {
        // Subtracting from `first`, which is at least 1, cannot overflow, whereas adding 1 to
        // `last` could.
        if (!merged.empty() && r.first - 1 <= merged.back().last)
            merged.back().last = std::max(merged.back().last, r.last);
        else
            merged.push_back(r);
    }
    std::int64_t total = 0;
    for (const PageRange& r : merged) total += r.last - r.first + 1;
    indexes.reserve(static_cast<std::size_t>(total));
    for (const PageRange& r : merged)
        for (std::int64_t page = r.first; page <= r.last; ++page) indexes.push_back(page - 1);
    return indexes;
}

std::string PageMarks::pageText(std::string_view templateText, std::int64_t pageIndex, std::int64_t pageCount,
                                std::string_view date, std::string_view file, const std::optional<std::string>& label) {
    std::string text(templateText);
    // The closing brace is part of the token, so "{page}" does not match inside "{pages}".
    replaceToken(text, "{page}", label ? *label : detail::decimalText(detail::WideInteger(pageIndex) + 1));
    replaceToken(text, "{pages}", std::to_string(pageCount));
    replaceToken(text, "{date}", date);
    replaceToken(text, "{file}", file);
    return text;
}

std::string PageMarks::batesNumber(std::string_view prefix, std::int64_t digits, std::int64_t start,
                                   std::string_view suffix, std::int64_t index) {
    const std::string number = detail::decimalText(detail::WideInteger(start) + index);
    const std::int64_t width = std::min<std::int64_t>(digits, 12);
    std::string out(prefix);
    // Digits 6, start 42 and index 3 give "000045". Padding stops at 12 places, and a longer
    // number is kept whole.
    if (width > static_cast<std::int64_t>(number.size()))
        out.append(static_cast<std::size_t>(width) - number.size(), '0');
    out += number;
    out += suffix;
    return out;
}

std::vector<std::pair<std::int64_t, std::int64_t>> PageMarks::numberedLines(std::int64_t lineCount, std::int64_t every,
                                                                            bool restartEachPage,
                                                                            std::int64_t linesBefore) {
    // A step of at least 1 keeps the remainder below from dividing by zero.
    const std::int64_t step = every > 1 ? every : 1;
    const detail::WideInteger base = restartEachPage ? 0 : linesBefore;
    std::vector<std::pair<std::int64_t, std::int64_t>> lines;
    for (std::int64_t i = 0; i < lineCount; ++i) {
        const detail::WideInteger number = base + i + 1;
        // Numbers only grow from line to line, so the first one past int64 ends the loop.
        if (!detail::fitsInt64(number)) break;
        // With `every` 5 and 10 lines before, line index 4 has number 15 and is kept; with a
        // restart on each page its number is 5.
        if (number % step == 0) lines.emplace_back(i, static_cast<std::int64_t>(number));
    }
    return lines;
}

Point PageMarks::origin(PageMark::Slot slot, double w, double h, double pageWidth, double pageHeight, double m) {
    using Slot = PageMark::Slot;
    // The point is the mark's lower left corner, with y growing upwards: on a 600 by 800 page, a
    // 100 by 20 mark with margin 30 goes to 470, 750 in the top right slot.
    const double left = m, centre = (pageWidth - w) / 2, right = pageWidth - m - w;
    const double top = pageHeight - m - h, bottom = m;
    switch (slot) {
    case Slot::topLeft: return {left, top};
    case Slot::topCenter: return {centre, top};
    case Slot::topRight: return {right, top};
    case Slot::middle: return {centre, (pageHeight - h) / 2};
    case Slot::bottomLeft: return {left, bottom};
    case Slot::bottomCenter: return {centre, bottom};
    case Slot::bottomRight: return {right, bottom};
    }
    return {left, bottom};
}

} // namespace wendrix
