#pragma once

#include "wendrix/identity/Environment.h"

#include <functional>
#include <string>
#include <vector>

namespace wendrix {

// Decides whether Full Disk Access is granted by trying to open protected files.
struct FullDiskAccess {
    enum class Opened { opened, refused, missing };
    using Probe = std::function<Opened(const std::string& path)>;

    // Opens the file read-only and closes it at once: missing for "no such file", refused for
    // any other failure.
    static Opened open(const std::string& path);

    // The protected files, in the order they are tried.
    static std::vector<std::string> probeFiles(const Environment& env);

    // False when skipped. Otherwise the first file that is not missing decides; all missing is false.
    static bool granted(const Probe& probe, bool skip, const std::vector<std::string>& files);
    // The same over the process's own probe files (made once).
    static bool granted(const Probe& probe, bool skip);
};

} // namespace wendrix
