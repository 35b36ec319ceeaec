#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// Free names for output files, so that nothing is ever overwritten: the stem, then "stem 2",
// "stem 3"… each followed by the extension ("Report 2.pdf").
//
// "/" and NUL in a name, suffix or extension become "-", so an output always lands in its folder
// ("Q1/Q2" gives "Q1-Q2.txt"), and the system call sees the whole name.
struct OutputNaming {
    // Whether a location is taken. Supplied by the caller.
    using ExistsTest = std::function<bool(const std::filesystem::path&)>;

    // The location for an output made from `input`: its stem, a space and the suffix when one is
    // given and not empty, in `folder` (default: the input's folder). Never the input itself: a
    // candidate equal to the input, letter case ignored, is passed over without asking `exists`.
    static std::filesystem::path outputURL(const std::filesystem::path& input, std::string_view extension,
                                           std::optional<std::string_view> suffix,
                                           const std::optional<std::filesystem::path>& folder,
                                           const ExistsTest& exists);
    // The location for an output named `name` in `folder`.
    static std::filesystem::path freeURL(std::string_view name, std::string_view extension,
                                         const std::filesystem::path& folder, const ExistsTest& exists);

    // The file name of candidate `number` (from 1): "stem", "stem 2"…, then "." and the extension
    // unless it is empty (a leading dot of the extension is not doubled). Cleans all three parts.
    static std::string candidate(std::string_view stem, long long number, std::string_view extension);
    // The text with "/" and NUL replaced by "-".
    static std::string clean(std::string_view text);
};

} // namespace wendrix
