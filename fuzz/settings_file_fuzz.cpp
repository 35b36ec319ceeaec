// Settings files come from anywhere the user picks, or are dropped into the support folder.
// Whatever the bytes, reading must not crash, and settings it accepts must write back to a file
// that reads as the same settings.
#include "fenro/files/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto result = fenro::SettingsFile::read(bytes);
    if (const auto* settings = std::get_if<fenro::FenroSettings>(&result)) {
        const auto again = fenro::SettingsFile::read(fenro::SettingsFile::encode(*settings, "fuzz"));
        const auto* back = std::get_if<fenro::FenroSettings>(&again);
        if (!back || !(*back == *settings)) std::abort();
        if (!fenro::SettingsFile::noChanges(fenro::SettingsFile::changes(*settings, *back))) std::abort();
    }
    return 0;
}
