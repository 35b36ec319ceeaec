#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace wendrix {

// The steps of writing a file that can fail for reasons outside the program: making a new file,
// filling it, making it durable and moving it into place. The base class does them on the system;
// tests derive from it to fail one step (a full disk, a refused move) or to end the process there.
class FileWrites {
public:
    FileWrites() = default;
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;
    virtual ~FileWrites() = default;

    // The system's own steps.
    static const FileWrites& system();

    // Opens a new file (0600, closed on exec) at `path`, whose name ends in "XXXXXX": the X's are
    // replaced with the name it got. Its descriptor, or why there is none.
    virtual std::variant<int, std::error_code> createUnique(std::string& path) const;
    // Writes all of `bytes`; none (a default code) on success.
    virtual std::error_code writeAll(int fd, std::string_view bytes) const;
    // Flushes the file's contents to its disk.
    virtual std::error_code sync(int fd) const;
    // Moves `from` to `to`, over anything there.
    virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
};

} // namespace wendrix
