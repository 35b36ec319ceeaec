/*
 * Checks, writes, reads and hashes a layout shape, which is either a grid cell or a frame with a
 * unit. The written form is a name followed by numbers in brackets, and parse() accepts it only if
 * the numbers fit the kind and the result passes isValid(). The order of the numbers is shared by
 * text() and parse(), so both must change together.
 */
#include "fenro/layouts/LayoutShape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace fenro {

namespace {

void combineShape(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

// A whole number of magnitude under 10^15 as an integer, anything else in the shortest decimal
// form that reads back to the same double.
std::string shapeNumber(double v) {
    // The limit keeps the cast within 64 bits. Without this branch the shortest form could use an
    // exponent, such as 1e+05 for 100000.
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(v));
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Reads the whole piece as a double, with no locale and no leading sign or space tolerance
// beyond what the written form uses.
std::optional<double> readNumber(std::string_view piece) {
    if (piece.empty()) return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // The end pointer must reach the end of the piece, or "12px" would be read as 12. Infinity and
    // NaN can be read here and are turned away later by parse().
    if (r.ec != std::errc{} || r.ptr != piece.data() + piece.size()) return std::nullopt;
    return v;
}

} // namespace

bool LayoutShape::isValid() const {
    if (const Cell* c = cell()) {
        // Columns and rows count from zero and the span must end inside the grid: of 3 columns,
        // column 2 with span 1 fits, as 2 + 1 = 3, while span 2 does not.
        return c->columns >= 1 && c->columns <= maxGrid && c->rows >= 1 && c->rows <= maxGrid && c->column >= 0 &&
               c->row >= 0 && c->columnSpan >= 1 && c->rowSpan >= 1 && c->column + c->columnSpan <= c->columns &&
               c->row + c->rowSpan <= c->rows;
    }
    const Frame& f = *frameValue();
    // This has to come first, because comparisons with NaN are false and would let it through the
    // next check.
    if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.width) || !std::isfinite(f.height)) return false;
    if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0) return false;
    if (f.unit == LayoutUnit::percent) {
        return f.x + f.width <= 100 + percentSlack && f.y + f.height <= 100 + percentSlack;
    }
    // In points each value is limited by itself; frameOnDisplay fits the frame to the display's
    // area.
    return std::max({f.x, f.y, f.width, f.height}) <= maxPoints;
}

std::string LayoutShape::text() const {
    if (const Cell* c = cell()) {
        std::string s = "grid(";
        const int values[] = {c->columns, c->rows, c->column, c->row, c->columnSpan, c->rowSpan};
        for (std::size_t i = 0; i < 6; ++i) {
            if (i > 0) s += ',';
            s += std::to_string(values[i]);
        }
        return s + ")";
    }
    const Frame& f = *frameValue();
    return std::string(wendrix::rawValue(f.unit)) + "(" + shapeNumber(f.x) + "," + shapeNumber(f.y) + "," + shapeNumber(f.width) + "," +
           shapeNumber(f.height) + ")";
}

std::optional<LayoutShape> LayoutShape::parse(std::string_view text) {
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || text.empty() || text.back() != ')') return std::nullopt;
    const std::string_view name = text.substr(0, open);
    // The closing bracket lies after the opening one, so the subtraction can't go below zero;
    // "grid()" gives an empty piece, which readNumber refuses.
    const std::string_view args = text.substr(open + 1, text.size() - open - 2);

    std::vector<double> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = args.find(',', start);
        const auto v = readNumber(args.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!v) return std::nullopt;
        numbers.push_back(*v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        if (numbers.size() > 6) return std::nullopt;  // more than any shape takes
    }

    std::optional<LayoutShape> shape;
    if (name == "grid" && numbers.size() == 6) {
        int ints[6];
        for (std::size_t i = 0; i < 6; ++i) {
            const double v = numbers[i];
            // Fractions and NaN fail the first test, and the bound keeps the cast to int in range.
            if (v != std::trunc(v) || std::abs(v) >= 1000) return std::nullopt;
            ints[i] = static_cast<int>(v);
        }
        shape = grid(Cell{ints[0], ints[1], ints[2], ints[3], ints[4], ints[5]});
    } else if (const auto unit = wendrix::fromRaw<LayoutUnit>(name); unit && numbers.size() == 4) {
        shape = frame(*unit, numbers[0], numbers[1], numbers[2], numbers[3]);
    }
    if (!shape || !shape->isValid()) return std::nullopt;
    return shape;
}

std::size_t LayoutShape::hash() const {
    std::size_t h = 0;
    if (const Cell* c = cell()) {
        // The 0 here and the 1 for frames keep the two kinds apart in the hash.
        combineShape(h, 0);
        for (int v : {c->columns, c->rows, c->column, c->row, c->columnSpan, c->rowSpan}) combineShape(h, std::hash<int>{}(v));
        return h;
    }
    const Frame& f = *frameValue();
    combineShape(h, 1);
    combineShape(h, std::hash<std::string_view>{}(wendrix::rawValue(f.unit)));
    for (double v : {f.x, f.y, f.width, f.height}) combineShape(h, std::hash<double>{}(v));
    return h;
}

} // namespace fenro
