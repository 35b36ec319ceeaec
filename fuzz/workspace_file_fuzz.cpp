// Workspace files are shared between people. Whatever the bytes, reading must not crash, and a
// workspace it accepts must write back to a file that reads as the same workspace.
#include "fenro/files/WorkspaceFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto result = fenro::WorkspaceFile::decode(bytes);
    if (const auto* workspace = std::get_if<fenro::Workspace>(&result)) {
        const auto again = fenro::WorkspaceFile::decode(fenro::WorkspaceFile::encode(*workspace, "fuzz"));
        const auto* back = std::get_if<fenro::Workspace>(&again);
        if (!back || *back != *workspace) std::abort();
    }
    return 0;
}
