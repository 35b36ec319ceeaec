#pragma once

#include "fenro/files/SettingsFile.h"
#include "fenro/workspace/Workspace.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// One workspace as a file to share: indented JSON, keys sorted.
//
//   {"app": "<writer>", "kind": "fenro-workspace", "version": 1, "workspace": {...}}
namespace fenro::WorkspaceFile {

inline constexpr std::int64_t version = 1;
inline constexpr std::string_view kind = "fenro-workspace";

using Result = std::variant<Workspace, SettingsFile::Problem>;

// Encoding cannot fail: text that is not UTF-8 is replaced.
std::string encode(const Workspace& workspace, std::string_view app);

// The first failing step decides: not JSON, not an object or too large: damaged; "kind" not
// exactly "fenro-workspace" or no "workspace": notFenro; a whole-number "version" above 1:
// newer; a "workspace" that is no object or not a workspace: damaged. Unreadable entries are
// dropped and only the first 16 kept.
Result decode(std::string_view bytes);

} // namespace fenro::WorkspaceFile
