#pragma once

#include <cstdint>
#include <limits>
#include <string>

// 128-bit arithmetic for sums of two int64 values whose text must be right even when the sum
// leaves int64 (GCC and Clang both provide the type).
namespace wendrix::detail {

__extension__ typedef __int128 WideInteger;

inline bool fitsInt64(WideInteger n) {
    return n >= std::numeric_limits<std::int64_t>::min() && n <= std::numeric_limits<std::int64_t>::max();
}

// Plain base-10 text with a leading "-" when negative.
inline std::string decimalText(WideInteger n) {
    if (fitsInt64(n)) return std::to_string(static_cast<std::int64_t>(n));
    const bool negative = n < 0;
    std::string digits;
    while (n != 0) {
        const int digit = static_cast<int>(n % 10);
        digits += static_cast<char>('0' + (digit < 0 ? -digit : digit));
        n /= 10;
    }
    if (negative) digits += '-';
    return {digits.rbegin(), digits.rend()};
}

} // namespace wendrix::detail
