/*
 * Trims tabs and Unicode space separators from both ends of UTF-8 text, returning a view into the
 * caller's bytes, which must outlive it.
 */
#include "wendrix/SpaceTrim.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace wendrix {

namespace {
// Malformed bytes arrive as a negative code point and count as text, so they stop the trimming.
// Line feeds are control characters and stay too.
bool isSpace(UChar32 c) { return c == '\t' || (c >= 0 && u_charType(c) == U_SPACE_SEPARATOR); }
} // namespace

std::string_view SpaceTrim::spaces(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 c = 0;
        U8_NEXT(s, next, length, c);
        if (!isSpace(c)) break;
        start = next;
    }
    std::int32_t end = length;
    while (end > start) {
        std::int32_t before = end;
        UChar32 c = 0;
        U8_PREV(s, start, before, c);
        if (!isSpace(c)) break;
        end = before;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

} // namespace wendrix
