/*
 * Reads a page selection such as "1-3, 7, 9-" into one-based ranges checked against the page
 * count, and writes a range back as text. Parsing turns long dashes into hyphens, splits at
 * commas, drops blank pieces and hands each remaining piece to a helper that splits it at the
 * hyphen and checks its ends. The first piece that fails ends the parse with its error. Ranges
 * keep the order typed and may overlap, so a caller that needs unique pages has to merge them.
 */
#include "wendrix/documents/PageRanges.h"

#include "TextScan.h"

#include <charconv>
#include <optional>

namespace wendrix {

namespace {

// EN DASH (U+2013) and EM DASH (U+2014) become "-"; nothing else is replaced.
std::string withPlainDashes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
            (text[i + 2] == '\x93' || text[i + 2] == '\x94')) {
            out += '-';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Gives one part more than there are separators, empty parts included, so the result has a first
// element even for empty text. The parts are views into `text`.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// An optional "+" and one or more ASCII digits that fit int64; nothing otherwise.
std::optional<std::int64_t> decimal(std::string_view part) {
    // from_chars takes no leading plus, so it is dropped here; a lone "+" is then empty and
    // refused.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    for (char c : part)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    // Digits too large for int64 fail here, so they are reported as unreadable and not as out of
    // range.
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return n;
}

// A number of `piece` read from `part` and tested against the page count.
std::variant<std::int64_t, PageRangeError> number(std::string_view part, std::string_view piece,
                                                  std::int64_t pageCount) {
    const auto n = decimal(textscan::trim(part, textscan::isBlank));
    if (!n) return PageRangeError::unreadable(std::string(piece));
    if (*n < 1 || *n > pageCount) return PageRangeError::outOfRange(*n, pageCount);
    return *n;
}

std::variant<PageRange, PageRangeError> range(std::string_view piece, std::int64_t pageCount) {
    const auto parts = split(piece, '-');
    if (parts.size() > 2) return PageRangeError::unreadable(std::string(piece));
    const auto first = number(parts[0], piece, pageCount);
    if (const auto* e = std::get_if<PageRangeError>(&first)) return *e;
    const std::int64_t from = std::get<std::int64_t>(first);
    if (parts.size() == 1) return PageRange{from, from};
    // With 10 pages, "7-" reads as 7 to 10. An open start such as "-5" is refused, because its
    // empty first part has already failed as a number.
    if (textscan::trim(parts[1], textscan::isBlank).empty()) return PageRange{from, pageCount};
    const auto second = number(parts[1], piece, pageCount);
    if (const auto* e = std::get_if<PageRangeError>(&second)) return *e;
    const std::int64_t to = std::get<std::int64_t>(second);
    if (to < from) return PageRangeError::backwards(from, to);
    return PageRange{from, to};
}

} // namespace

PageRanges::Result PageRanges::parse(std::string_view text, std::int64_t pageCount) {
    // The pieces are views into this string, so it must outlive them; an unreadable piece is
    // copied into its error.
    const std::string plain = withPlainDashes(text);
    std::vector<std::string_view> pieces;
    for (std::string_view piece : split(plain, ',')) {
        piece = textscan::trim(piece, textscan::isBlank);
        if (!piece.empty()) pieces.push_back(piece);
    }
    if (pieces.empty()) return PageRangeError::empty();
    std::vector<PageRange> ranges;
    ranges.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        auto read = range(piece, pageCount);
        if (auto* e = std::get_if<PageRangeError>(&read)) return std::move(*e);
        ranges.push_back(std::get<PageRange>(read));
    }
    return ranges;
}

std::vector<PageRange> PageRanges::everyPage(std::int64_t count) {
    std::vector<PageRange> ranges;
    if (count < 1) return ranges;
    ranges.reserve(static_cast<std::size_t>(count));
    for (std::int64_t page = 1; page <= count; ++page) ranges.push_back({page, page});
    return ranges;
}

// Gives "7" for a single page and "3-9" for a longer range, both forms that `parse` accepts.
std::string PageRanges::text(const PageRange& range) {
    if (range.first == range.last) return std::to_string(range.first);
    return std::to_string(range.first) + "-" + std::to_string(range.last);
}

} // namespace wendrix
