#pragma once

#include "wendrix/store/FileWrites.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

// The system's file writes with one step failing as a disk or a folder fails it, or with the
// process ending where a crash would end it.
class FakeFileWrites : public wendrix::FileWrites {
public:
    enum class Fault {
        none,
        cannotCreate,      // the folder refuses a new file
        fullDisk,          // half the bytes go in, then the disk is full
        syncFails,         // the disk reports an error when flushed
        renameRefused,     // the move over the old file is refused
        crashBeforeRename, // the process ends with `crashCode` just before the move
    };
    static constexpr int crashCode = 77;

    explicit FakeFileWrites(Fault f) : fault(f) {}
    Fault fault;

    std::variant<int, std::error_code> createUnique(std::string& path) const override {
        if (fault == Fault::cannotCreate) return std::error_code(EACCES, std::system_category());
        return FileWrites::createUnique(path);
    }
    std::error_code writeAll(int fd, std::string_view bytes) const override {
        if (fault != Fault::fullDisk) return FileWrites::writeAll(fd, bytes);
        if (const auto error = FileWrites::writeAll(fd, bytes.substr(0, bytes.size() / 2))) return error;
        return {ENOSPC, std::system_category()};
    }
    std::error_code sync(int fd) const override {
        if (fault == Fault::syncFails) return {EIO, std::system_category()};
        return FileWrites::sync(fd);
    }
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        if (fault == Fault::renameRefused) return {EXDEV, std::system_category()};
        if (fault == Fault::crashBeforeRename) std::_Exit(crashCode);
        return FileWrites::rename(from, to);
    }
};
