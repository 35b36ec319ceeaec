/*
 * Makes random identifiers in the upper-case 8-4-4-4-12 UUID form, from one generator per thread
 * so that concurrent callers need no lock.
 */
#include "wendrix/basics/UndoNote.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

namespace wendrix {

std::string UndoNote::freshId() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::array<std::uint8_t, 16> b{};
    for (std::size_t i = 0; i < b.size(); i += 8) {
        const std::uint64_t v = random();
        for (std::size_t k = 0; k < 8; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    // Sets the version 4 and variant marks of a random UUID: 0xFF would become 0x4F in byte 6 and
    // 0xBF in byte 8.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

} // namespace wendrix
