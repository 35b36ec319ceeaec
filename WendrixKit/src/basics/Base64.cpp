/*
 * Converts bytes to padded Base64 text and back, both ways from one alphabet. Decoding is strict:
 * a wrong length, a foreign character or misplaced padding gives no value, and line breaks are not
 * skipped.
 */
#include "wendrix/basics/Base64.h"

#include <array>

namespace wendrix {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 marks bytes outside the alphabet. '=' is one of them, so decode refuses padding anywhere but
// at the very end.
constexpr std::array<int, 256> values() {
    std::array<int, 256> table{};
    for (auto& v : table) v = -1;
    for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr std::array<int, 256> valueOf = values();

} // namespace

std::string Base64::encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The byte fills the top 8 of 24 bits, so the second symbol ends in four zero bits: 0x4D
        // gives 19 and 16, "TQ==".
        const std::uint32_t n = std::uint32_t(bytes[i]) << 16;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t symbols = text.size() - padding;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t n = 0;
        std::size_t present = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            n <<= 6;
            // A padding place has still been shifted in as zeros, so the first byte sits in bits
            // 16 to 23 whatever the padding.
            if (i + k >= symbols) continue;
            const int v = valueOf[static_cast<unsigned char>(text[i + k])];
            if (v < 0) return std::nullopt;
            n |= static_cast<std::uint32_t>(v);
            ++present;
        }
        // Padding is at most two, so each group has at least two symbols, enough for its first
        // byte.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (present >= 3) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (present == 4) out.push_back(static_cast<std::uint8_t>(n));
        // Bits that no byte uses must be zero, so each byte string has one text.
        if ((present == 2 && (n & 0xFFFF) != 0) || (present == 3 && (n & 0xFF) != 0)) return std::nullopt;
    }
    return out;
}

} // namespace wendrix
