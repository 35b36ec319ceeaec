/*
 * Writes an output file so that it appears under its final name only when complete, and without
 * replacing an existing file. The caller's writer fills a file in a private scratch folder, which
 * is then synced and moved to a free name in the destination. Both public write functions share
 * this path and differ only in how they choose the name. The scratch folder is sought on the
 * destination's device, since the closing rename cannot cross file systems, and it is removed
 * however the write ends.
 */
#include "wendrix/documents/SafeWrite.h"

#include "wendrix/documents/OutputNaming.h"
#include "wendrix/store/RenameNoReplace.h"
#include "wendrix/store/StoreFolders.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix {

namespace fs = std::filesystem;

namespace {

// A random (version 4) UUID in its standard upper-case text form.
std::string randomUuid() {
    std::random_device source;
    std::array<unsigned char, 16> bytes{};
    for (auto& b : bytes) b = static_cast<unsigned char>(source() & 0xFFU);
    // Byte 6 keeps its low four bits and gets 4 as its high digit, so AB becomes 4B. Byte 8 gets
    // 10 as its top two bits, so FF becomes BF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0FU) | 0x40U);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3FU) | 0x80U);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

// A new 0700 folder in `parent` named from `pattern` (ending in XXXXXX); nothing on failure.
std::optional<fs::path> makeTemporaryFolder(const fs::path& parent, std::string_view pattern) {
    // mkdtemp writes the chosen characters over the X's, so it needs a buffer it may change.
    std::string path = (parent / pattern).string();
    if (::mkdtemp(path.data()) == nullptr) return std::nullopt;
    return fs::path(path);
}

// Makes a regular file's contents durable before it is moved into place. Anything else (a folder
// or a link the writer chose to leave) is moved as it is.
bool sync(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // With O_NOFOLLOW, opening a link fails with ELOOP; that counts as success because the link
    // itself is what gets moved.
    if (fd < 0) return errno == ELOOP;
    // EINVAL means that this kind of file cannot be synced, which is no reason to refuse it; other
    // errors are.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// Removes the scratch folder when the write ends, also by an exception from the writer.
struct ScratchRemoval {
    fs::path folder;
    explicit ScratchRemoval(fs::path f) : folder(std::move(f)) {}
    // A copy would delete the folder while the first object still relies on it.
    ScratchRemoval(const ScratchRemoval&) = delete;
    ScratchRemoval& operator=(const ScratchRemoval&) = delete;
    ~ScratchRemoval() {
        // The error_code overload reports a failed removal without throwing filesystem_error,
        // which would end the program if it left the destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

using Choose = std::function<fs::path(const OutputNaming::ExistsTest&)>;

SafeWrite::Outcome put(const fs::path& destination, std::string_view extension, const Choose& choose,
                       const SafeWrite::Writer& writer, const Environment& env, const FileFacts& facts) {
    auto scratch = SafeWrite::scratchFolder(destination, env, facts);
    if (!std::holds_alternative<fs::path>(scratch)) return SafeWriteError::cantSave;
    const ScratchRemoval removal{std::get<fs::path>(scratch)};
    const fs::path file = removal.folder / OutputNaming::candidate("out", 1, extension);

    // The writer's own error goes back unchanged, while failures of the steps around it become
    // cantSave.
    if (const std::error_code error = writer(file)) return error;
    if (!facts.exists(file) || !sync(file)) return SafeWriteError::cantSave;

    // Made only after the writer has succeeded, so a failed write does not leave a new destination
    // folder behind.
    std::error_code error;
    fs::create_directories(destination, error);
    if (error) return SafeWriteError::cantSave;

    const OutputNaming::ExistsTest exists = [&facts](const fs::path& p) { return facts.exists(p); };
    for (int attempt = 1; attempt <= SafeWrite::attempts; ++attempt) {
        // Another program can take the name between this choice and the move. The move then gives
        // EEXIST instead of overwriting, and the next attempt chooses again; any other error ends
        // the loop.
        fs::path target = choose(exists);
        const int result = renameNoReplace(file, target);
        if (result == 0) return target;
        if (result != EEXIST) break; // taken meanwhile by another writer: choose again
    }
    return SafeWriteError::cantSave;
}

// The parent path of a bare "a.pdf" is empty, so the current folder stands in for it.
fs::path orHere(fs::path folder) { return folder.empty() ? fs::path(".") : folder; }

} // namespace

SafeWrite::Outcome SafeWrite::write(const fs::path& input, std::string_view extension,
                                    std::optional<std::string_view> suffix, const std::optional<fs::path>& folder,
                                    const Writer& writer, const Environment& env, const FileFacts& facts) {
    const fs::path destination = orHere(folder ? *folder : input.parent_path());
    return put(
        destination, extension,
        [&](const OutputNaming::ExistsTest& exists) {
            return OutputNaming::outputURL(input, extension, suffix, destination, exists);
        },
        writer, env, facts);
}

SafeWrite::Outcome SafeWrite::writeNamed(std::string_view name, std::string_view extension, const fs::path& folder,
                                         const Writer& writer, const Environment& env, const FileFacts& facts) {
    const fs::path destination = orHere(folder);
    return put(
        destination, extension,
        [&](const OutputNaming::ExistsTest& exists) {
            return OutputNaming::freeURL(name, extension, destination, exists);
        },
        writer, env, facts);
}

std::variant<fs::path, std::error_code> SafeWrite::scratchFolder(const fs::path& destination, const Environment& env,
                                                                 const FileFacts& facts) {
    // The destination may not exist yet, so its nearest existing ancestor tells which device it
    // will be on.
    const fs::path anchor = facts.nearestExisting(destination);
    const auto anchorStatus = anchor.empty() ? std::nullopt : facts.status(anchor, FileFacts::Links::follow);
    if (anchorStatus) {
        const fs::path cache = StoreFolders::cacheHome(env);
        if (cache.is_absolute()) {
            const fs::path scratchParent = cache / "Wendrix";
            std::error_code ignored;
            fs::create_directories(scratchParent, ignored);
            const auto cacheStatus = facts.status(scratchParent, FileFacts::Links::follow);
            // The cache folder comes first, which keeps scratch folders out of the user's own
            // folders, but it serves only on the same device. Otherwise a hidden folder is made
            // beside the destination.
            if (cacheStatus && cacheStatus->device == anchorStatus->device)
                if (auto folder = makeTemporaryFolder(scratchParent, "write-XXXXXX")) return *folder;
        }
        if (auto folder = makeTemporaryFolder(anchor, ".wendrix-write-XXXXXX")) return *folder;
    }
    // No folder on the destination's device: the final move will be refused as crossing devices.
    fs::path temporary("/tmp");
    if (auto t = env.get("TMPDIR"); t && !t->empty() && t->front() == '/') temporary = *t;
    std::error_code error;
    fs::create_directories(temporary, error);
    if (error) return error;
    const fs::path folder = temporary / randomUuid();
    // mkdir fails when the name exists, so the folder is new, and mode 0700 opens it to its owner
    // only.
    if (::mkdir(folder.c_str(), 0700) != 0) return std::error_code(errno, std::system_category());
    return folder;
}

} // namespace wendrix
