#pragma once

#include "wendrix/documents/PageMark.h"
#include "wendrix/geometry/Point.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wendrix {

// Per-page facts of a page mark. Page indexes count from 0.
struct PageMarks {
    // The indexes of the pages the mark applies to, each once and ascending: every page when
    // its page text is blank (tabs and space separators), else the pages of its ranges; nothing
    // when the page text cannot be read (unlike an empty list, which no pages give).
    static std::optional<std::vector<std::int64_t>> pageIndexes(const PageMark& mark, std::int64_t pageCount);
    // The template with "{page}" (the label when given, else index + 1), "{pages}", "{date}" and
    // "{file}" replaced in that order, each step working on the result of the one before.
    static std::string pageText(std::string_view templateText, std::int64_t pageIndex, std::int64_t pageCount,
                                std::string_view date, std::string_view file,
                                const std::optional<std::string>& label = std::nullopt);
    // prefix, start + index padded with zeros to `digits` places (at most 12, never cut), suffix.
    static std::string batesNumber(std::string_view prefix, std::int64_t digits, std::int64_t start,
                                   std::string_view suffix, std::int64_t index);
    // The (line on the page, number shown) pairs of the lines that carry a number: numbers run
    // on from `linesBefore` (or from 0 when restarting each page) and every `every`-th is shown
    // (every line when `every` is 1 or less). Numbers past int64 are left out.
    static std::vector<std::pair<std::int64_t, std::int64_t>> numberedLines(std::int64_t lineCount, std::int64_t every,
                                                                            bool restartEachPage,
                                                                            std::int64_t linesBefore);
    // The lower-left corner of a w × h mark on a W × H page (origin at the page's lower-left,
    // y up); the margin keeps the mark off the edges it sits at, not off a centred axis.
    static Point origin(PageMark::Slot slot, double markWidth, double markHeight, double pageWidth, double pageHeight,
                        double margin);
};

} // namespace wendrix
