/*
 * Judges access to protected files by trying to open known paths. The first one that exists
 * decides, and a missing one passes the question on to the next.
 */
#include "wendrix/onboarding/FullDiskAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace wendrix {

FullDiskAccess::Opened FullDiskAccess::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return Opened::opened;
    }
    // Every failure but a missing file counts as refused, a lack of descriptors included.
    return errno == ENOENT ? Opened::missing : Opened::refused;
}

std::vector<std::string> FullDiskAccess::probeFiles(const Environment& env) {
    return {"/Library/Application Support/com.apple.TCC/TCC.db", env.home() + "/Library/Safari/CloudTabs.db"};
}

bool FullDiskAccess::granted(const Probe& probe, bool skip, const std::vector<std::string>& files) {
    // Skipping answers no without calling the probe, so no file is touched.
    if (skip) return false;
    for (const auto& file : files) {
        switch (probe(file)) {
        case Opened::opened: return true;
        case Opened::refused: return false;
        case Opened::missing: break;
        }
    }
    return false;
}

bool FullDiskAccess::granted(const Probe& probe, bool skip) {
    // The list is built on the first call and kept, so a later change of home has no effect.
    static const std::vector<std::string> files = probeFiles(Environment::process());
    return granted(probe, skip, files);
}

} // namespace wendrix
