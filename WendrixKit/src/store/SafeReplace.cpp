/*
 * Replaces a file in one step, so that its path leads to either the old bytes or all of the new
 * ones. The bytes go to a uniquely named file in the same folder, get their mode and are flushed
 * and closed before a rename puts them over the target. A failure up to the rename is returned
 * with its step, and the unfinished file is removed.
 */
#include "wendrix/store/SafeReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <variant>

namespace wendrix {

namespace fs = std::filesystem;

namespace {

std::optional<SafeReplace::Failure> makeFolder(const fs::path& folder, const SafeReplace::Options& options) {
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return std::nullopt;
    fs::create_directories(folder, ec);
    if (ec) return SafeReplace::Failure{SafeReplace::Step::folder, ec, {}};
    // Only the innermost folder gets this mode, and only when it was made here; parents made along
    // the way keep the default.
    if (options.newFolderMode) fs::permissions(folder, static_cast<fs::perms>(*options.newFolderMode), ec);
    return std::nullopt;
}

// Fills and flushes the new file and closes it; the first error met.
std::error_code fillAndClose(int fd, std::string_view bytes, std::uint32_t mode, const FileWrites& writes) {
    std::error_code error = writes.writeAll(fd, bytes);
    // Unlike a mode given when a file is created, this one isn't narrowed by the umask.
    if (!error && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) error = {errno, std::system_category()};
    if (!error) error = writes.sync(fd);
    // Closing happens even after an error, and its own error counts only when nothing failed
    // earlier.
    if (::close(fd) != 0 && !error) error = {errno, std::system_category()};
    return error;
}

// Makes the rename itself durable; the file is in place whatever this answers.
void syncFolderEntries(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<SafeReplace::Failure> SafeReplace::write(const fs::path& file, std::string_view bytes) {
    return write(file, bytes, Options{});
}

std::optional<SafeReplace::Failure> SafeReplace::write(const fs::path& file, std::string_view bytes,
                                                       const Options& options, const FileWrites& writes) {
    const fs::path folder = file.parent_path();
    if (auto failure = makeFolder(folder, options)) return failure;

    // A rename can't cross file systems, so the new file is made beside the target: state.json
    // becomes .state.json. with a unique ending.
    const std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    std::string temporary = pattern;
    const auto created = writes.createUnique(temporary);
    if (const auto* error = std::get_if<std::error_code>(&created)) return Failure{Step::create, *error, pattern};

    if (const auto error = fillAndClose(std::get<int>(created), bytes, options.mode, writes)) {
        ::unlink(temporary.c_str());
        return Failure{Step::write, error, temporary};
    }
    if (const auto error = writes.rename(temporary, file)) {
        ::unlink(temporary.c_str());
        return Failure{Step::rename, error, temporary};
    }
    syncFolderEntries(folder);
    return std::nullopt;
}

} // namespace wendrix
