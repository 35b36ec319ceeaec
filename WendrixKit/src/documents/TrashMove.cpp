/*
 * Moves items to the Trash or to another place on the same volume, by a rename that refuses a name
 * already taken. trash() gets a Trash folder from trashFor, which tries the home Trash and then
 * the top directory of the item's volume. It then claims a free name by creating the info file and
 * renames the item into files/. moveInto() and move() go through rename(), which turns errno
 * values into a Failure.
 */
#include "wendrix/documents/TrashMove.h"

#include "wendrix/store/RenameNoReplace.h"
#include "wendrix/store/StoreFolders.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix {

namespace fs = std::filesystem;

namespace {

std::error_code systemError(int error) { return {error, std::system_category()}; }

// The path without "." and "..", without a trailing slash.
fs::path tidy(const fs::path& path) {
    // lexically_normal keeps a trailing slash, which leaves filename() empty: "a/b/" has to become
    // "a/b" before callers take its last component. The root stays as it is.
    fs::path p = path.lexically_normal();
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// The number goes between stem and extension: "report.pdf" with 2 gives "report 2.pdf", and
// "a.tar.gz" gives "a.tar 2.gz". Number 1 is the bare name, so the counting loops start at 1.
std::string numbered(const fs::path& name, long long number) {
    if (number == 1) return name.string();
    return name.stem().string() + " " + std::to_string(number) + name.extension().string();
}

// A Trash folder found for an item, with the top directory its Path lines are relative to (none
// for the home Trash, whose Path lines are absolute).
struct TrashPlace {
    fs::path folder;
    std::optional<fs::path> top;
};

// Makes a folder (0700) unless it is there; whether a folder (not a link) is there afterwards.
bool ensureFolder(const fs::path& folder, const FileFacts& facts) {
    ::mkdir(folder.c_str(), 0700);
    // mkdir's result is ignored because the folder may exist already; this status decides.
    const auto st = facts.status(folder, FileFacts::Links::dontFollow);
    return st && st->isDirectory();
}

// A Trash's files/ and info/ folders.
bool prepare(const fs::path& trash, const FileFacts& facts) {
    return ensureFolder(trash / "files", facts) && ensureFolder(trash / "info", facts);
}

// A folder that only we can reach: a real folder, not a link, ours, 0700.
bool isPrivateFolder(const fs::path& folder, const FileFacts& facts) {
    const auto st = facts.status(folder, FileFacts::Links::dontFollow);
    return st && st->isDirectory() && st->owner == facts.userId() && st->access() == 0700;
}

// onHomeDevice tells the caller why nothing came back: true means the home Trash belongs to the
// item's volume but could not be made ready, false that it was not found to be on that volume.
std::optional<TrashPlace> homeTrash(const Environment& env, std::uint64_t device, const FileFacts& facts,
                                    bool& onHomeDevice) {
    onHomeDevice = false;
    const fs::path data = StoreFolders::dataHome(env);
    if (!data.is_absolute()) return std::nullopt;
    const fs::path trash = data / "Trash";
    // The Trash may not exist yet, so its nearest existing ancestor shows which device it would be
    // on, before anything is created.
    const fs::path anchor = facts.nearestExisting(trash);
    const auto st = anchor.empty() ? std::nullopt : facts.status(anchor, FileFacts::Links::follow);
    if (!st || st->device != device) return std::nullopt;
    onHomeDevice = true;
    std::error_code ignored;
    fs::create_directories(data, ignored);
    ::mkdir(trash.c_str(), 0700);
    const auto made = facts.status(trash, FileFacts::Links::follow);
    if (!made || !made->isDirectory() || !prepare(trash, facts)) return std::nullopt;
    return TrashPlace{trash, std::nullopt};
}

// The Trash of the volume's top directory: $top/.Trash/$uid when $top/.Trash is a real folder
// with the sticky bit, else $top/.Trash-$uid; either only when it is private to us.
std::optional<TrashPlace> topTrash(const fs::path& folder, std::uint64_t device, const FileFacts& facts) {
    const auto start = facts.status(folder, FileFacts::Links::follow);
    if (!start || start->device != device) return std::nullopt;
    // Climbs while the parent is on the same device. For /mnt/usb/docs with /mnt on another
    // device, top stops at /mnt/usb.
    fs::path top = folder;
    while (top != top.parent_path()) {
        const auto up = facts.status(top.parent_path(), FileFacts::Links::follow);
        if (!up || up->device != device) break;
        top = top.parent_path();
    }
    const std::string uid = std::to_string(facts.userId());
    const fs::path shared = top / ".Trash";
    if (const auto st = facts.status(shared, FileFacts::Links::dontFollow); st && st->isDirectory() && st->sticky()) {
        const fs::path mine = shared / uid;
        ::mkdir(mine.c_str(), 0700);
        if (isPrivateFolder(mine, facts) && prepare(mine, facts)) return TrashPlace{mine, top};
    }
    const fs::path own = top / (".Trash-" + uid);
    ::mkdir(own.c_str(), 0700);
    if (isPrivateFolder(own, facts) && prepare(own, facts)) return TrashPlace{own, top};
    return std::nullopt;
}

// The Trash folder for an item, made when missing; none when its volume is read-only (or that
// cannot be read) or offers no usable Trash folder.
std::optional<TrashPlace> trashFor(const fs::path& item, const Environment& env, const FileFacts& facts,
                                   fs::path& original) {
    const fs::path path = tidy(fs::absolute(item));
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    std::error_code error;
    // Only the parent is resolved. An item that is itself a link keeps its own name, so the link
    // is moved and not its target.
    const fs::path parent = fs::canonical(path.parent_path(), error);
    if (error) return std::nullopt;
    original = parent / name;
    const auto readOnly = facts.readOnly(parent);
    if (!readOnly || *readOnly) return std::nullopt;
    const auto st = facts.status(original, FileFacts::Links::dontFollow);
    if (!st) return std::nullopt;
    bool onHomeDevice = false;
    if (auto home = homeTrash(env, st->device, facts, onHomeDevice)) return home;
    // The item shares the home Trash's volume, so a home Trash that failed is not replaced by one
    // in the top directory.
    if (onHomeDevice) return std::nullopt;
    return topTrash(parent, st->device, facts);
}

// Percent-encodes all but the unreserved characters and "/".
std::string encodePath(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Works byte by byte: a UTF-8 "é" becomes %C3%A9 and a space %20. The unsigned cast keeps
        // bytes from 0x80 up from becoming negative indexes into hex.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &local);
    return buffer;
}

// Creates the info file only when its name is free. Returns 0 or the errno.
int writeInfo(const fs::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    std::FILE* stream = ::fdopen(fd, "w");
    if (stream == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(file.c_str());
        return error;
    }
    // The text must reach the disk before the item is moved; otherwise a crash could leave an item
    // beside an incomplete info file.
    const bool written = std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0 && ::fsync(fd) == 0;
    // Saved before fclose, which may change errno. fclose also closes fd, so this path has no
    // separate close.
    const int error = errno;
    if (std::fclose(stream) != 0 || !written) {
        ::unlink(file.c_str());
        return written ? EIO : error;
    }
    return 0;
}

} // namespace

TrashMove::TrashOutcome TrashMove::trash(const fs::path& item, const Environment& env, const FileFacts& facts) {
    struct stat st {};
    // Checked first so that a missing item reports its own errno and not the lack of a Trash.
    if (::lstat(item.c_str(), &st) != 0) return systemError(errno);
    fs::path original;
    const auto place = trashFor(item, env, facts, original);
    if (!place) return Failure::noTrash();

    const fs::path name = original.filename();
    // For a Trash in a top directory, an item /mnt/usb/docs/a.txt with top /mnt/usb is recorded as
    // docs/a.txt.
    const std::string path = place->top ? original.lexically_relative(*place->top).string() : original.string();
    const std::string info = "[Trash Info]\nPath=" + encodePath(path) + "\nDeletionDate=" + deletionDate() + "\n";
    const fs::path files = place->folder / "files";
    const fs::path infos = place->folder / "info";
    for (long long i = 1;; ++i) {
        const std::string candidate = numbered(name, i);
        const fs::path target = files / candidate;
        const fs::path infoFile = infos / (candidate + ".trashinfo");
        // Both names must be free, since the item and its info file share one number.
        if (facts.exists(target) || facts.exists(infoFile)) continue;
        // The info file claims the name first, so a crash never leaves an item without one.
        if (const int error = writeInfo(infoFile, info)) {
            if (error == EEXIST) continue;
            return systemError(error);
        }
        // On failure the claimed info file is removed again, so that it does not stay behind
        // without its item. EEXIST means the target was taken meanwhile, and the loop goes on to
        // the next number.
        const int error = renameNoReplace(original, target);
        if (error == 0) return target;
        ::unlink(infoFile.c_str());
        if (error != EEXIST) return systemError(error);
    }
}

// Runs the same search as trash(), including the creation of missing Trash folders, but leaves the
// item alone.
bool TrashMove::canTrash(const fs::path& item, const Environment& env, const FileFacts& facts) {
    fs::path original;
    return trashFor(item, env, facts, original).has_value();
}

// freeURL only looks and reserves nothing. If the name is taken before the rename, the result is
// occupied, not another try.
TrashMove::Outcome TrashMove::moveInto(const fs::path& item, const fs::path& folder, const FileFacts& facts) {
    if (!sameVolume(item, folder, facts)) return Failure::otherVolume();
    const fs::path destination =
        freeURL(tidy(item).filename(), folder, [&facts](const fs::path& p) { return facts.exists(p); });
    if (auto failure = rename(item, destination)) return *failure;
    return destination;
}

TrashMove::Outcome TrashMove::move(const fs::path& item, const fs::path& destination, const FileFacts& facts) {
    if (facts.exists(destination)) return Failure::occupied();
    std::error_code error;
    // A bare file name has no parent to make. A parent that already exists is not an error.
    if (destination.has_parent_path()) fs::create_directories(destination.parent_path(), error);
    if (error) return Failure::failed(error.value());
    if (auto failure = rename(item, destination)) return *failure;
    return destination;
}

fs::path TrashMove::freeURL(const fs::path& name, const fs::path& folder, const ExistsTest& exists) {
    for (long long i = 1;; ++i) {
        fs::path candidate = folder / numbered(name, i);
        if (!exists(candidate)) return candidate;
    }
}

bool TrashMove::exists(const fs::path& location, const FileFacts& facts) { return facts.exists(location); }

// The item is not followed because a rename moves a link itself; the folder is followed because
// the item lands where the link leads. A status that cannot be read gives false.
bool TrashMove::sameVolume(const fs::path& item, const fs::path& folder, const FileFacts& facts) {
    const auto a = facts.status(item, FileFacts::Links::dontFollow);
    const auto b = facts.status(folder, FileFacts::Links::follow);
    return a && b && a->device == b->device;
}

std::optional<TrashMove::Failure> TrashMove::rename(const fs::path& from, const fs::path& to) {
    switch (const int error = renameNoReplace(from, to)) {
    case 0: return std::nullopt;
    case EEXIST: return Failure::occupied();
    case EXDEV: return Failure::otherVolume();
    default: return Failure::failed(error);
    }
}

} // namespace wendrix
