#pragma once

#include <string>
#include <string_view>

namespace fenro {

// STAND-IN for the text catalog, which is not built yet: every lookup answers the English default
// the caller passes with its key. The catalog replaces this type; callers keep the same keys.
struct StandInWords {
    static std::string text(std::string_view key, std::string_view englishDefault) {
        (void)key;
        return std::string(englishDefault);
    }
};

} // namespace fenro
