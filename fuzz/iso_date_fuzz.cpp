// Dates are read from stored records. Whatever the text, reading must not crash, and a date that
// reads must write back (UTC, whole seconds) to a text that reads as the same time.
#include "wendrix/basics/IsoDate.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto time = wendrix::IsoDate::parse(text);
    if (!time) return 0;
    const std::string written = wendrix::IsoDate::format(*time);
    if (written.size() != 20 || written.back() != 'Z' || wendrix::IsoDate::parse(written) != time) std::abort();
    return 0;
}
