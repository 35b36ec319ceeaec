// The settings store and settings files are read from disk, where anything may have been written.
// Whatever the text, reading it must not crash, and a record that reads must write a document
// that reads as the same record. The same holds for one layout of the user's own or one
// workspace read from the text on its own.
#include "fenro/layouts/CustomLayout.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/workspace/Workspace.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
// Through the bytes of the one-line encoding, as the store writes and reads them.
wendrix::json::Json again(const wendrix::json::Json& value) {
    return *wendrix::json::parse(wendrix::json::encode(value));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = wendrix::json::parse(text);
    if (!json) return 0;
    if (const auto first = fenro::FenroSettings::fromJson(*json, [](std::string_view) {})) {
        const auto second = fenro::FenroSettings::fromJson(again(first->toJson()));
        if (!second || !(*second == *first)) std::abort();
    }
    if (const auto layout = fenro::CustomLayout::fromJson(*json).layout) {
        if (fenro::CustomLayout::fromJson(again(layout->toJson())).layout != layout) std::abort();
    }
    if (const auto workspace = fenro::Workspace::fromJson(*json).value) {
        if (fenro::Workspace::fromJson(again(workspace->toJson())).value != workspace) std::abort();
    }
    return 0;
}
