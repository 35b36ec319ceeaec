/*
 * Answers questions about paths through system calls: existence, type, owner and whether the
 * volume is read-only. A failed lookup gives an empty value, not an exception.
 */
#include "wendrix/store/FileFacts.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace wendrix {

namespace fs = std::filesystem;

bool FileFacts::Status::isDirectory() const { return S_ISDIR(mode); }
bool FileFacts::Status::isLink() const { return S_ISLNK(mode); }
bool FileFacts::Status::isRegularFile() const { return S_ISREG(mode); }
bool FileFacts::Status::sticky() const { return (mode & S_ISVTX) != 0; }

const FileFacts& FileFacts::system() {
    static const FileFacts facts;
    return facts;
}

bool FileFacts::exists(const fs::path& path) const {
    struct stat st {};
    // lstat looks at the entry itself, so a link with a missing target still exists.
    if (::lstat(path.c_str(), &st) == 0) return true;
    // Only errors that show the path is absent give false; after EACCES, say, something may be
    // there, so the answer is true.
    return errno != ENOENT && errno != ENOTDIR;
}

std::optional<bool> FileFacts::readOnly(const fs::path& path) const {
    struct statvfs volume {};
    if (::statvfs(path.c_str(), &volume) != 0) return std::nullopt;
    return (volume.f_flag & ST_RDONLY) != 0;
}

std::optional<FileFacts::Status> FileFacts::status(const fs::path& path, Links links) const {
    struct stat st {};
    const int result = links == Links::follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (result != 0) return std::nullopt;
    return Status{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint32_t>(st.st_uid),
                  static_cast<std::uint32_t>(st.st_mode)};
}

std::uint32_t FileFacts::userId() const { return static_cast<std::uint32_t>(::getuid()); }

fs::path FileFacts::nearestExisting(const fs::path& path) const {
    // Normalising works on the text alone: "a/../b" becomes "b" even if a is a link.
    fs::path current = path.lexically_normal();
    for (;;) {
        // A relative path that runs out of parents ends at the current folder.
        const fs::path probe = current.empty() ? fs::path(".") : current;
        if (status(probe, Links::follow)) return probe;
        // The root is its own parent, so without this test the loop would never end there.
        if (current.empty() || current == current.parent_path()) return {};
        current = current.parent_path();
    }
}

} // namespace wendrix
