/*
 * Reads, parses and saves one JSON file without overwriting contents it could not read or move
 * away. The caller takes the bytes from read, hands them to parse, and calls setAside when they
 * make no sense. The methods share guarded_: a failed read or a failed move sets it, write refuses
 * while it is set, and a later successful read, a missing file or a removal clears it.
 */
#include "wendrix/store/JSONFileStore.h"

#include "wendrix/basics/Log.h"
#include "wendrix/store/RenameNoReplace.h"
#include "wendrix/store/SafeReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view category = "store";

std::string errnoText(int error) { return std::strerror(error); }

} // namespace

// Only a pointer to writes is kept, so that object must outlive this one.
JsonFile::JsonFile(fs::path url, std::string subsystem, Clock now, const FileWrites& writes)
    : url_(std::move(url)), subsystem_(std::move(subsystem)), now_(std::move(now)), writes_(&writes) {}

std::optional<std::string> JsonFile::read() {
    const std::string name = url_.filename().string();
    const int fd = ::open(url_.c_str(), O_RDONLY | O_CLOEXEC);
    int error = 0;
    std::string bytes;
    if (fd < 0) {
        error = errno;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                // The error is saved here because the close below may change errno.
                error = errno;
                break;
            }
        }
        ::close(fd);
    }
    // With no file there is nothing to protect, so a first save may go ahead.
    if (error == ENOENT) {
        guarded_ = false;
        return std::nullopt;
    }
    if (error != 0) {
        guarded_ = true;
        Log::write(subsystem_, category,
                   name + " unreadable (" + errnoText(error) + "); kept, and not saved over until it can be read");
        return std::nullopt;
    }
    // This clears the guard even if the bytes turn out not to be JSON; until setAside is called, a
    // write would replace them.
    guarded_ = false;
    return bytes;
}

std::variant<json::Json, std::string> JsonFile::parse(std::string_view bytes) {
    try {
        return json::Json::parse(bytes.begin(), bytes.end());
    } catch (const json::Json::exception& e) {
        // The parser's message quotes the bytes it read last, raw: they go through the log's
        // escaping like any text from outside.
        const std::string_view message = e.what();
        constexpr std::string_view excerpt = "last read: ";
        const auto at = message.find(excerpt);
        // A message without an excerpt is returned unchanged.
        if (at == std::string_view::npos) return std::string(message);
        return std::string(message.substr(0, at + excerpt.size())) + Log::escaped(message.substr(at + excerpt.size()));
    }
}

std::string JsonFile::stamp(std::chrono::system_clock::time_point time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // The stamp is in local time, and its 15 characters fit the buffer with room to spare.
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// With stamp S, notes.json becomes "notes.unreadable-S.json", and the second attempt
// "notes.unreadable-S 2.json".
std::string JsonFile::asideName(const fs::path& name, std::string_view stamp, int attempt) {
    std::string out = name.stem().string();
    out.append(".unreadable-").append(stamp);
    if (attempt > 1) out.append(" ").append(std::to_string(attempt));
    return out + ".json";
}

void JsonFile::setAside(std::string_view reason) {
    const std::string name = url_.filename().string();
    // The stamp is taken once, so all attempts share it and differ only in their number.
    const std::string when = stamp(now_());
    constexpr int attempts = 1000;
    int error = 0;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const std::string aside = asideName(url_.filename(), when, attempt);
        error = renameNoReplace(url_, url_.parent_path() / aside);
        if (error == 0) {
            Log::write(subsystem_, category, name + " unreadable, moved to " + aside + ": " + std::string(reason));
            return;
        }
        // Only a taken name is worth another attempt; a different name would not cure other
        // errors.
        if (error != EEXIST) break;
    }
    if (error == ENOENT) return; // gone meanwhile: nothing left to set aside or to protect
    // Reached after a hard error or when all 1000 names are taken. The bad file is still in place,
    // so saving is blocked.
    guarded_ = true;
    Log::write(subsystem_, category,
               name + " unreadable (" + std::string(reason) + ") and not moved: " + errnoText(error) +
                   "; kept, and not saved over");
}

std::optional<StoreFailure> JsonFile::write(std::string_view bytes) {
    const std::string name = url_.filename().string();
    // Checked before anything touches the disk, so a refused save leaves the file as it was.
    if (guarded_)
        return StoreFailure{name + " was not saved: the file there could not be read or set aside, and is kept"};
    const auto failure = SafeReplace::write(url_, bytes, SafeReplace::Options{}, *writes_);
    if (!failure) return std::nullopt;
    // A failure at the folder step names the parent folder, as the file itself was not yet the
    // problem.
    if (failure->step == SafeReplace::Step::folder)
        return StoreFailure{"couldn't create the folder " + url_.parent_path().string() + ": " + failure->error.message()};
    return StoreFailure{"couldn't write " + name + ": " + failure->error.message()};
}

void JsonFile::remove() {
    // A file that is already gone counts as removed. After any other failure the guard stays as it
    // was, because the file may still be there.
    if (::unlink(url_.c_str()) == 0 || errno == ENOENT) guarded_ = false;
}

} // namespace wendrix
