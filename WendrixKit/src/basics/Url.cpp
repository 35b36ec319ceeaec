/*
 * Accepts or refuses text as a URL by its characters and its scheme alone. One pass checks the
 * characters, taking a percent escape as a unit, and a second step looks at what stands before the
 * first colon. The text is stored as given, with nothing decoded, and a relative reference passes
 * without a scheme.
 */
#include "wendrix/basics/Url.h"

#include <cctype>

namespace wendrix {

namespace {
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allowed(char c) {
    if (isAlpha(c) || isDigit(c)) return true;
    switch (c) {
    case '-': case '.': case '_': case '~':                                   // unreserved
    case ':': case '/': case '?': case '#': case '[': case ']': case '@':     // gen-delims
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*':    // sub-delims
    case '+': case ',': case ';': case '=':
        return true;
    default:
        return false;
    }
}
} // namespace

std::optional<Url> Url::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must exist: in "a%4" i is 1 and i + 2 equals the size 3, so the text is
            // refused before reading past its end.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
            i += 2;
        } else if (!allowed(c)) {
            return std::nullopt;
        }
    }
    Url url;
    url.text_ = std::string(text);
    // A scheme is everything before the first ':' when no '/', '?' or '#' comes earlier.
    const auto colon = text.find(':');
    const auto stop = text.find_first_of("/?#");
    // In "a/b:c" stop is 1 and colon is 3, so the colon is plain data; ":x" has an empty scheme
    // and is refused.
    if (colon != std::string_view::npos && (stop == std::string_view::npos || colon < stop)) {
        const std::string_view scheme = text.substr(0, colon);
        if (scheme.empty() || !isAlpha(scheme.front())) return std::nullopt;
        for (char c : scheme)
            if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
        url.scheme_ = std::string(scheme);
    }
    return url;
}

} // namespace wendrix
