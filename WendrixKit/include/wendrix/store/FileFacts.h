#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace wendrix {

// What the file utilities ask the system about items and volumes: existence, the read-only flag
// of a volume, the device, owner and mode of an item, and who we are. The base class asks the
// system; tests derive from it to fake a read-only volume, another device or a foreign owner.
class FileFacts {
public:
    struct Status {
        std::uint64_t device = 0;
        std::uint32_t owner = 0;
        std::uint32_t mode = 0; // type and permission bits, as stat gives them

        bool isDirectory() const;
        bool isLink() const;
        bool isRegularFile() const;
        bool sticky() const;
        // The rwx bits of owner, group and others (0700 for a private folder).
        std::uint32_t access() const { return mode & 0777U; }
    };
    enum class Links { follow, dontFollow };

    FileFacts() = default;
    FileFacts(const FileFacts&) = delete;
    FileFacts& operator=(const FileFacts&) = delete;
    virtual ~FileFacts() = default;

    // The facts of the running system.
    static const FileFacts& system();

    // Whether anything is at the path: the link itself for a symbolic link, so a dangling link
    // counts. An item that cannot be looked at (no search right on its folder) counts as there.
    virtual bool exists(const std::filesystem::path& path) const;
    // Whether the volume holding the path is mounted read-only; nothing when that cannot be read.
    virtual std::optional<bool> readOnly(const std::filesystem::path& path) const;
    // The item's status (through a final link or of the link itself); nothing when unreadable.
    virtual std::optional<Status> status(const std::filesystem::path& path, Links links) const;
    // The user id the process runs as.
    virtual std::uint32_t userId() const;

    // The path itself when a folder or file is there, else its nearest ancestor that exists (links
    // followed; "." stands for the start of a relative path); empty when none is there.
    std::filesystem::path nearestExisting(const std::filesystem::path& path) const;
};

} // namespace wendrix
