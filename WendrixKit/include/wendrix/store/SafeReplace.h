#pragma once

#include "wendrix/store/FileWrites.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace wendrix {

// Replaces a file whole, so that a reader (or the next start after a crash) finds either the old
// file or the new one, never a part of either: the bytes fill a hidden new file beside it
// (".<name>.XXXXXX"), which is flushed to disk and renamed over the old one, and the folder is
// flushed after. On a failure the old file stays as it was and the new one is removed. This is the
// kit's writer for a file that is replaced; `SafeWrite` puts new outputs beside their inputs and
// never replaces anything.
struct SafeReplace {
    struct Options {
        std::uint32_t mode = 0600; // the file's permission bits
        // The permission bits of the file's folder when it has to be made; the process's default
        // when none.
        std::optional<std::uint32_t> newFolderMode;
    };
    // The step that failed.
    enum class Step {
        folder, // making the file's folder
        create, // making the new file beside the old one
        write,  // filling the new file and flushing it to disk
        rename, // moving it over the old one
    };
    struct Failure {
        Step step;
        std::error_code error;
        // The new file's path (its pattern when it could not be made), for messages.
        std::filesystem::path temporary;
    };

    static std::optional<Failure> write(const std::filesystem::path& file, std::string_view bytes,
                                        const Options& options, const FileWrites& writes = FileWrites::system());
    // With the default options: a file 0600 in a folder of the process's default mode.
    static std::optional<Failure> write(const std::filesystem::path& file, std::string_view bytes);
};

} // namespace wendrix
