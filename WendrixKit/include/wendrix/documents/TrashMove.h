#pragma once

#include "wendrix/identity/Environment.h"
#include "wendrix/store/FileFacts.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

namespace wendrix {

// Removes and relocates items without destroying them: into the Trash (the freedesktop.org Trash
// layout: files/ and info/<name>.trashinfo), or into a folder under a free name. Nothing is ever
// replaced and nothing is copied across devices: every move is one exclusive rename.
//
// Something exists at a path when any item is there, a symbolic link included: the link itself
// is looked at, not its target.
struct TrashMove {
    class Failure {
    public:
        enum class Kind {
            failed,      // a rename failed for another reason; `error()` holds the errno
            noTrash,     // the item's volume offers no Trash
            otherVolume, // item and destination lie on different devices
            occupied,    // something already exists at the destination
        };

        static Failure failed(std::int32_t error) { return Failure(Kind::failed, error); }
        static Failure noTrash() { return Failure(Kind::noTrash, 0); }
        static Failure otherVolume() { return Failure(Kind::otherVolume, 0); }
        static Failure occupied() { return Failure(Kind::occupied, 0); }

        Kind kind() const { return kind_; }
        std::int32_t error() const { return error_; }

        friend bool operator==(const Failure&, const Failure&) = default;

    private:
        Failure(Kind kind, std::int32_t error) : kind_(kind), error_(error) {}
        Kind kind_;
        std::int32_t error_;
    };

    // The item's new location, or why it stayed.
    using Outcome = std::variant<std::filesystem::path, Failure>;
    // The same, or the system's error from putting the item in the Trash.
    using TrashOutcome = std::variant<std::filesystem::path, Failure, std::error_code>;
    using ExistsTest = std::function<bool(const std::filesystem::path&)>;

    // Puts the item in the Trash of its volume and returns its location in the Trash's files/.
    // `noTrash` when the volume has none; an item that cannot be looked at, or a refusal while
    // moving, comes back as the system's error.
    static TrashOutcome trash(const std::filesystem::path& item, const Environment& env = Environment::process(),
                              const FileFacts& facts = FileFacts::system());
    // Whether the item's volume is writable and has (or can be given) a usable Trash folder.
    static bool canTrash(const std::filesystem::path& item, const Environment& env = Environment::process(),
                         const FileFacts& facts = FileFacts::system());
    // Moves the item into the folder under its own name, or the first free numbered one.
    // `otherVolume` before anything moves when the folder lies on another device.
    static Outcome moveInto(const std::filesystem::path& item, const std::filesystem::path& folder,
                            const FileFacts& facts = FileFacts::system());
    // Moves the item to exactly `destination`, making its folder when missing.
    static Outcome move(const std::filesystem::path& item, const std::filesystem::path& destination,
                        const FileFacts& facts = FileFacts::system());
    // The first location in the folder for `name`, "name", "name 2"…, that `exists` reports as
    // free. The number goes before the extension as std::filesystem::path splits it:
    // "report.tar.gz" then "report.tar 2.gz"; ".bashrc" then ".bashrc 2".
    static std::filesystem::path freeURL(const std::filesystem::path& name, const std::filesystem::path& folder,
                                         const ExistsTest& exists);
    // Whether anything exists at the location.
    static bool exists(const std::filesystem::path& location, const FileFacts& facts = FileFacts::system());
    // Whether the item (a final link itself) and the folder (through links) lie on one device.
    static bool sameVolume(const std::filesystem::path& item, const std::filesystem::path& folder,
                           const FileFacts& facts = FileFacts::system());
    // Renames without ever replacing: EEXIST is `occupied`, EXDEV `otherVolume`, else `failed`.
    static std::optional<Failure> rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

} // namespace wendrix
