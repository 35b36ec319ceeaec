#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Unicode scanning over UTF-8 text for the document utilities: code points, user-perceived
// characters (grapheme clusters), trimming, letter case and normal forms.
//
// Ill-formed UTF-8 never stops a scan: each bad byte sequence reads as U+FFFD and the original
// bytes are kept wherever a text is cut rather than rebuilt. The ICU objects behind these
// functions are made once per thread, so every function may be called from any thread.
namespace wendrix::textscan {

inline bool isAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// The code point starting at byte `at`, moving `at` past it; U+FFFD for ill-formed bytes.
char32_t next(std::string_view text, std::size_t& at);

// The code point ending at byte `end`, moving `end` to its start; U+FFFD for ill-formed bytes
// (one byte at a time).
char32_t previous(std::string_view text, std::size_t& end);

// `text` without the leading and trailing code points for which `drop(code point)` holds.
template <class Drop>
std::string_view trim(std::string_view text, Drop drop) {
    std::size_t first = 0;
    while (first < text.size()) {
        std::size_t at = first;
        if (!drop(next(text, at))) break;
        first = at;
    }
    std::size_t end = text.size();
    while (end > first) {
        std::size_t at = end;
        if (!drop(previous(text, at))) break;
        end = at;
    }
    return text.substr(first, end - first);
}

// Unicode White_Space: tab to carriage return, space, U+0085 and the separators of category Z.
bool isWhiteSpace(char32_t c);
// General category Zs (the space separators).
bool isSpaceSeparator(char32_t c);
// A tab or a space separator: the blanks around a typed value (line breaks are not blanks).
inline bool isBlank(char32_t c) { return c == U'\t' || isSpaceSeparator(c); }

// The first and the last user-perceived character of `text` ("" for an empty text).
std::string_view firstCharacter(std::string_view text);
std::string_view lastCharacter(std::string_view text);

// Calls `visit(character)` for every user-perceived character of `text`, in order. `visit` must
// not itself look for characters (the thread's one break iterator is in use).
void forEachCharacter(std::string_view text, const std::function<void(std::string_view)>& visit);

// Whether one user-perceived character counts as lower case: a single code point with the
// Lowercase property, or else one that lower-casing leaves unchanged and upper-casing changes
// (root case mapping). Digits, punctuation and capitals are not lower case.
bool isLowerCase(std::string_view character);

// Whether the text is in Normalization Form C already (ASCII always is).
bool isNfc(std::string_view text);
// The text in Normalization Form C (canonical composition).
std::string nfc(std::string_view text);

} // namespace wendrix::textscan
