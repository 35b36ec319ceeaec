/*
 * Writes tables as CSV text, ending each row with CRLF, and reads CSV text back. Both writers
 * share one joining loop and differ only in the function applied to each field. The reader scans
 * in two states, inside or outside quotes, takes CR, LF or CRLF as a row end, and has no failure
 * result.
 */
#include "wendrix/documents/CSV.h"

#include <algorithm>

namespace wendrix {

namespace {

template <class Write>
std::string joined(const CSV::Table& table, Write write) {
    std::string out;
    for (const auto& row : table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ',';
            out += write(row[i]);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace

std::string CSV::field(std::string_view value) {
    // Quotes are added only where a reader would otherwise split or misread the value: a"b becomes
    // "a""b".
    if (value.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(value);
    std::string out;
    out.reserve(value.size() + 2);
    out += '"';
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string CSV::text(const Table& table) { return joined(table, field); }

std::string CSV::spreadsheetField(std::string_view value) {
    // Spreadsheet programs can take a value with such a first character as a formula. The
    // apostrophe goes in before quoting, so =1,2 comes out as "'=1,2".
    if (!value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos)
        return field("'" + std::string(value));
    return field(value);
}

std::string CSV::spreadsheetText(const Table& table) { return joined(table, spreadsheetField); }

CSV::Table CSV::parse(std::string_view text) {
    Table rows;
    // At most one row per line break and one more: reserved room that is never filled costs
    // nothing, while growing the list would copy it again and again.
    rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                          std::count(text.begin(), text.end(), '\r')) + 1);
    Row row;
    std::size_t width = 0; // fields of the row before, to reserve the next one
    std::string current;
    bool quoted = false;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (quoted) {
            // Everything up to the next quote belongs to the field.
            const std::size_t quote = text.find('"', i);
            // An unclosed quote is no error: the rest of the text, line breaks included, becomes
            // the field.
            if (quote == std::string_view::npos) {
                current.append(text, i);
                break;
            }
            current.append(text, i, quote - i);
            // A doubled quote stands for one: in "a""b" the quote at 2 is followed by one at 3, so
            // one is added and the scan goes on at 4, still quoted.
            if (quote + 1 < n && text[quote + 1] == '"') {
                current += '"';
                i = quote + 2;
            } else {
                quoted = false;
                i = quote + 1;
            }
            continue;
        }
        const std::size_t stop = text.find_first_of(",\"\r\n", i);
        if (stop == std::string_view::npos) {
            current.append(text, i);
            break;
        }
        current.append(text, i, stop - i);
        const char c = text[stop];
        i = stop + 1;
        if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // field is added to it.
            current.clear();
        } else {
            if (c == '\r' && i < n && text[i] == '\n') ++i;
            row.push_back(std::move(current));
            current.clear();
            width = row.size();
            rows.push_back(std::move(row));
            row = Row();
            row.reserve(width);
        }
    }
    // Text ending in a line break leaves both empty and adds no row, while "a," still has its
    // last, empty field to store.
    if (!current.empty() || !row.empty()) {
        row.push_back(std::move(current));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace wendrix
