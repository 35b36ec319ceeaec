#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// Standard Base64 (RFC 4648 alphabet with "+" and "/", padded with "=").
struct Base64 {
    static std::string encode(const std::vector<std::uint8_t>& bytes);
    // Strict: only the alphabet, a length that is a multiple of 4, at most two "=" and only at
    // the end, and unused bits of the last group zero; no white space. Nothing otherwise.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

} // namespace wendrix
