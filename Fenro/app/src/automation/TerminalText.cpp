#include "fenro/app/automation/TerminalText.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace fenro {

namespace {

constexpr char hex[] = "0123456789abcdef";

std::string byteEscape(unsigned char byte) { return {'\\', 'x', hex[byte >> 4], hex[byte & 0xf]}; }

// The code point a UTF-8 sequence at the start of `text` holds, with its length; nothing for a
// byte that starts no well-formed sequence (overlong forms and surrogates included).
std::optional<std::pair<std::uint32_t, std::size_t>> codePoint(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return std::pair<std::uint32_t, std::size_t>{lead, 1};
    const std::size_t length = (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0) return std::nullopt;
    std::uint32_t value = lead & (0x7fu >> length);
    if (text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(i) & 0x3f);
    }
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) return std::nullopt;
    return std::pair<std::uint32_t, std::size_t>{value, length};
}

// The escape of a control character (C0, DEL and the C1 controls, which some terminals take as
// the start of a command too); nothing for any other.
std::optional<std::string> controlEscape(std::uint32_t c) {
    switch (c) {
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case 0x1b: return "\\e";
    default: break;
    }
    if (c < 0x20 || c == 0x7f) return byteEscape(static_cast<unsigned char>(c));
    if (c >= 0x80 && c <= 0x9f) return std::string("\\u00") + hex[c >> 4] + hex[c & 0xf];
    return std::nullopt;
}

// Characters in a piece of shown text (UTF-8 that this file wrote or checked).
std::size_t characters(std::string_view piece) {
    std::size_t n = 0;
    for (const char ch : piece)
        if ((static_cast<unsigned char>(ch) & 0xc0) != 0x80) ++n;
    return n;
}

} // namespace

std::string TerminalText::shown(std::string_view text) { return shown(text, std::numeric_limits<std::size_t>::max()); }

std::string TerminalText::shown(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t count = 0;
    while (!text.empty()) {
        std::string piece;
        std::size_t used = 1;
        if (const auto point = codePoint(text)) {
            used = point->second;
            piece = controlEscape(point->first).value_or(std::string(text.substr(0, used)));
        } else {
            piece = byteEscape(static_cast<unsigned char>(text[0]));
        }
        const std::size_t length = characters(piece);
        if (count + length > most) {
            out += "\xe2\x80\xa6";
            break;
        }
        out += piece;
        count += length;
        text.remove_prefix(used);
    }
    return out;
}

} // namespace fenro
