#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace wendrix {

// Why a page-range text could not be read. It carries no message: a caller that shows the
// failure words it from the case and its payload.
struct PageRangeError {
    // A piece that cannot be read: the whole comma-separated piece, dashes replaced and trimmed.
    struct Unreadable {
        std::string text;
        friend bool operator==(const Unreadable&, const Unreadable&) = default;
    };
    // A number below 1 or above the page count.
    struct OutOfRange {
        std::int64_t page = 0;
        std::int64_t count = 0;
        friend bool operator==(const OutOfRange&, const OutOfRange&) = default;
    };
    // A range whose last number is smaller than its first.
    struct Backwards {
        std::int64_t first = 0;
        std::int64_t last = 0;
        friend bool operator==(const Backwards&, const Backwards&) = default;
    };
    // The text holds no piece at all.
    struct Empty {
        friend bool operator==(const Empty&, const Empty&) = default;
    };

    std::variant<Unreadable, OutOfRange, Backwards, Empty> value;

    static PageRangeError unreadable(std::string text) { return {Unreadable{std::move(text)}}; }
    static PageRangeError outOfRange(std::int64_t page, std::int64_t count) { return {OutOfRange{page, count}}; }
    static PageRangeError backwards(std::int64_t first, std::int64_t last) { return {Backwards{first, last}}; }
    static PageRangeError empty() { return {Empty{}}; }

    friend bool operator==(const PageRangeError&, const PageRangeError&) = default;
};

} // namespace wendrix
