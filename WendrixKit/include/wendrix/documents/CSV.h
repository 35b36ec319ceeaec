#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// Comma-separated values with double-quote quoting, read and written as UTF-8 bytes: the
// separators and quotes are ASCII, so they count wherever they stand, even before a combining
// mark.
struct CSV {
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    // The field quoted (inner quotes doubled) when it holds a comma, a double quote, a line feed
    // or a carriage return; otherwise unchanged.
    static std::string field(std::string_view value);
    // Fields joined by ",", rows ended by CR LF; "" for no rows.
    static std::string text(const Table& table);
    // The rows of a text; LF, CR and CR LF all end a row, a quote opens quoting anywhere in a
    // field, and a quote left open at the end keeps what was read. Never fails.
    static Table parse(std::string_view text);

    // For a file a spreadsheet opens: a field starting with "=", "+", "-", "@", a tab or a
    // carriage return (which a spreadsheet would run as a formula) gets a "'" in front, then
    // the field is quoted as `field` does. Not read back unchanged by `parse`.
    static std::string spreadsheetField(std::string_view value);
    // `text` with every field written by `spreadsheetField`.
    static std::string spreadsheetText(const Table& table);
};

} // namespace wendrix
