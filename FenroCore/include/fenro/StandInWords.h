#pragma once

#include "fenro/words/Lookup.h"

#include <string>
#include <string_view>

namespace fenro {

// The first callers of the text catalog named their key and English default at the call site and
// fill the placeholders themselves. This keeps that call shape: the format is looked up in the
// catalog's translations like every other text and returned unfilled. New code calls the members
// of `fenro::Words` instead, which fill their values.
struct StandInWords {
    static std::string text(std::string_view key, std::string_view englishDefault) {
        return Words::format(key, englishDefault);
    }
};

} // namespace fenro
