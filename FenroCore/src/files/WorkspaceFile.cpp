/*
 * Writes a workspace as a pretty-printed JSON object and reads it back, turning each way of
 * failing into its own Problem. Decoding goes from the outside in: size, JSON syntax, object,
 * kind, then the record. The size is tested first, so an oversized file is refused before any
 * parsing.
 */
#include "fenro/files/WorkspaceFile.h"

#include "FileJson.h"

namespace fenro::WorkspaceFile {

using wendrix::json::Json;
using SettingsFile::Problem;

std::string encode(const Workspace& workspace, std::string_view app) {
    Json file = Json::object();
    file["version"] = version;
    file["kind"] = std::string(kind);
    file["app"] = std::string(app);
    file["workspace"] = workspace.toJson();
    return wendrix::json::encodePretty(file);
}

Result decode(std::string_view bytes) {
    if (bytes.size() > SettingsFile::maxBytes) return Problem::damaged(Problem::Damage::tooLarge);
    const auto top = filejson::parse(bytes, SettingsFile::maxBytes);
    if (!top) return Problem::damaged(Problem::Damage::notJson);
    if (!top->is_object()) return Problem::damaged(Problem::Damage::notAnObject);
    if (wendrix::json::string(*top, "kind") != kind) return Problem::notFenro();
    const Json* workspace = wendrix::json::member(*top, "workspace");
    if (!workspace) return Problem::notFenro();
    // Asked before the record is looked at, so a newer file is reported as newer even when its
    // workspace has a form this code cannot read.
    if (const auto newer = filejson::newerVersion(*top)) return Problem::newer(*newer);
    if (!workspace->is_object()) return Problem::damaged(Problem::Damage::recordNotAnObject);
    auto decoded = Workspace::fromJson(*workspace);
    if (!decoded.value) return Problem::damaged(Problem::Damage::recordUnreadable);
    return std::move(*decoded.value);
}

} // namespace fenro::WorkspaceFile
