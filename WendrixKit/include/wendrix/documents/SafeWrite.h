#pragma once

#include "wendrix/documents/SafeWriteError.h"
#include "wendrix/identity/Environment.h"
#include "wendrix/store/FileFacts.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

namespace wendrix {

// Writes an output beside its input (or into a chosen folder) without ever overwriting anything,
// and without a half-written file ever showing: the writer fills a file in a private scratch
// folder, and only a complete file is moved into place, under a name that is free at the moment
// of the move (the move refuses a taken name, and the next free name is tried, 50 times at most).
// The scratch folder is removed whatever happens, also when the writer throws.
struct SafeWrite {
    // Writes the complete output at the location it is given; returns an error, or none (a
    // default-constructed code) on success.
    using Writer = std::function<std::error_code(const std::filesystem::path& location)>;
    // Where the output was put, `cantSave`, or the writer's own error.
    using Outcome = std::variant<std::filesystem::path, SafeWriteError, std::error_code>;

    static constexpr int attempts = 50;

    // An output made from `input`, named as `OutputNaming::outputURL` names it.
    static Outcome write(const std::filesystem::path& input, std::string_view extension,
                         std::optional<std::string_view> suffix, const std::optional<std::filesystem::path>& folder,
                         const Writer& writer, const Environment& env = Environment::process(),
                         const FileFacts& facts = FileFacts::system());
    // An output named `name` in `folder`, named as `OutputNaming::freeURL` names it.
    static Outcome writeNamed(std::string_view name, std::string_view extension, const std::filesystem::path& folder,
                              const Writer& writer, const Environment& env = Environment::process(),
                              const FileFacts& facts = FileFacts::system());

    // A new private folder (0700) from which a rename reaches `destination`: under the cache
    // folder ($XDG_CACHE_HOME) when that lies on the destination's device, else a hidden one in
    // the destination's nearest existing folder, else a folder named by a random UUID in the
    // temporary folder ($TMPDIR, else /tmp). The caller removes it.
    static std::variant<std::filesystem::path, std::error_code>
    scratchFolder(const std::filesystem::path& destination, const Environment& env = Environment::process(),
                  const FileFacts& facts = FileFacts::system());
};

} // namespace wendrix
