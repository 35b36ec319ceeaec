/*
 * Wraps the system calls behind saving a file and reports failures as error codes. The caller owns
 * the descriptor from createUnique and has to close it, since nothing here does.
 */
#include "wendrix/store/FileWrites.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace wendrix {

namespace {
// Call this straight after the failed call, before another one can change errno.
std::error_code writeError() { return {errno, std::system_category()}; }
} // namespace

const FileWrites& FileWrites::system() {
    static const FileWrites writes;
    return writes;
}

std::variant<int, std::error_code> FileWrites::createUnique(std::string& path) const {
    // The template must end in XXXXXX; mkostemp overwrites those characters in place, so path then
    // holds the real name.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return writeError();
    return fd;
}

std::error_code FileWrites::writeAll(int fd, std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return writeError();
        }
        // A write may take fewer bytes than offered, so the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code FileWrites::sync(int fd) const {
    if (::fsync(fd) != 0) return writeError();
    return {};
}

std::error_code FileWrites::rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
    if (::rename(from.c_str(), to.c_str()) != 0) return writeError();
    return {};
}

} // namespace wendrix
