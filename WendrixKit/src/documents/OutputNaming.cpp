/*
 * Finds an output path that is not taken by trying the plain name, then the name with 2, 3 and so
 * on. Whether a path is taken is decided by the test the caller supplies. If there is an input
 * file, its own path is passed over whatever the test says. Nothing is created here, so the answer
 * holds only for the moment of the test.
 */
#include "wendrix/documents/OutputNaming.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace wendrix {

namespace fs = std::filesystem;

namespace {

// The path as compared with the input: absolute, without "." and "..", lower-cased.
std::string comparable(const fs::path& path) {
    std::error_code ignored;
    fs::path full = fs::absolute(path, ignored);
    // On failure absolute gives an empty path and sets the error code instead of throwing; the
    // path as given is then compared.
    if (full.empty()) full = path;
    const std::string text = full.lexically_normal().string();
    std::string lowered;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(lowered);
    return lowered;
}

fs::path choose(std::string_view stem, std::string_view extension, const fs::path& folder,
                const std::optional<fs::path>& input, const OutputNaming::ExistsTest& exists) {
    const std::optional<std::string> inputKey = input ? std::optional(comparable(*input)) : std::nullopt;
    // There is no upper limit, so the test must answer false for some candidate or the loop does
    // not end.
    for (long long i = 1;; ++i) {
        fs::path location = folder / OutputNaming::candidate(stem, i, extension);
        // Letter case is ignored, so "report.pdf" is passed over for the input "Report.pdf": on
        // some file systems both name the same file.
        if (inputKey && comparable(location) == *inputKey) continue;
        if (!exists(location)) return location;
    }
}

} // namespace

std::string OutputNaming::clean(std::string_view text) {
    std::string out(text);
    // A slash would split the name into folders, and a null character would cut it short in system
    // calls.
    for (char& c : out)
        if (c == '/' || c == '\0') c = '-';
    return out;
}

std::string OutputNaming::candidate(std::string_view stem, long long number, std::string_view extension) {
    std::string name = clean(stem);
    // The stem "a" with ".pdf" gives "a.pdf" for 1 and "a 2.pdf" for 2.
    if (number > 1) name.append(" ").append(std::to_string(number));
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    if (!extension.empty()) name.append(".").append(clean(extension));
    return name;
}

fs::path OutputNaming::outputURL(const fs::path& input, std::string_view extension,
                                 std::optional<std::string_view> suffix, const std::optional<fs::path>& folder,
                                 const ExistsTest& exists) {
    std::string stem = input.stem().string();
    if (suffix && !suffix->empty()) stem.append(" ").append(*suffix);
    return choose(stem, extension, folder ? *folder : input.parent_path(), input, exists);
}

fs::path OutputNaming::freeURL(std::string_view name, std::string_view extension, const fs::path& folder,
                               const ExistsTest& exists) {
    return choose(name, extension, folder, std::nullopt, exists);
}

} // namespace wendrix
