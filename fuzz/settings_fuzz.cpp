// The settings store and settings files are read from disk, where anything may have been written.
// Whatever the text, reading it must not crash; a record that reads must write a document that
// reads again, and after that one pass the record must stay the same through every further
// write and read.
#include "fenro/settings/FenroSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = wendrix::json::parse(text);
    if (!json) return 0;
    const auto first = fenro::FenroSettings::fromJson(*json);
    if (!first) return 0;
    const auto second = fenro::FenroSettings::fromJson(*wendrix::json::parse(wendrix::json::encode(first->toJson())));
    if (!second) std::abort();
    const auto third = fenro::FenroSettings::fromJson(*wendrix::json::parse(wendrix::json::encode(second->toJson())));
    if (!third || !(*third == *second)) std::abort();
    return 0;
}
