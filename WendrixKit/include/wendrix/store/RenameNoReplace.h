#pragma once

#include <filesystem>

namespace wendrix {

// Moves `from` to `to` unless something (a dangling link included) is already at `to`; never
// copies. Where the file system does not know the exclusive flag, a hard link and an unlink do the
// same for anything but a folder. Returns 0, or the errno of the failure: EEXIST when the name is
// taken, EXDEV when `to` lies on another device.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace wendrix
