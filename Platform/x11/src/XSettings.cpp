#include "platform/x11/XSettings.h"

#include <string>

namespace platform::x11 {

std::optional<std::int32_t> xsettingsInteger(const std::vector<std::uint8_t>& blob, std::string_view name) {
    if (blob.size() < 12) return std::nullopt;
    const bool msb = blob[0] == 1;
    std::size_t at = 0;
    auto card = [&](std::size_t pos, int bytes) -> std::optional<std::uint32_t> {
        if (pos + static_cast<std::size_t>(bytes) > blob.size()) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const std::uint32_t b = blob[pos + static_cast<std::size_t>(msb ? i : bytes - 1 - i)];
            v = (v << 8) | b;
        }
        return v;
    };
    auto pad4 = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    const auto count = card(8, 4);
    if (!count) return std::nullopt;
    at = 12;
    for (std::uint32_t i = 0; i < *count; ++i) {
        if (at + 4 > blob.size()) return std::nullopt;
        const std::uint8_t type = blob[at];
        const auto nameLength = card(at + 2, 2);
        if (!nameLength) return std::nullopt;
        const std::size_t nameAt = at + 4;
        if (nameAt + *nameLength > blob.size()) return std::nullopt;
        const std::string_view entry(reinterpret_cast<const char*>(blob.data()) + nameAt, *nameLength);
        std::size_t valueAt = nameAt + pad4(*nameLength) + 4; // past the last-change serial
        switch (type) {
        case 0: { // integer
            const auto v = card(valueAt, 4);
            if (!v) return std::nullopt;
            if (entry == name) return static_cast<std::int32_t>(*v);
            at = valueAt + 4;
            break;
        }
        case 1: { // string
            const auto length = card(valueAt, 4);
            if (!length) return std::nullopt;
            if (entry == name) return std::nullopt;
            at = valueAt + 4 + pad4(*length);
            break;
        }
        case 2: // colour: four 16-bit channels
            if (entry == name) return std::nullopt;
            at = valueAt + 8;
            break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace platform::x11
