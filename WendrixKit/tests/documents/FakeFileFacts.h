#pragma once

#include "wendrix/store/FileFacts.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The system's file facts with some of them faked: read-only volumes, other devices and foreign
// owners for chosen folders, and a lying exists test.
class FakeFileFacts : public wendrix::FileFacts {
public:
    // Paths under these folders lie on read-only volumes.
    std::vector<std::filesystem::path> readOnlyFolders;
    // Paths under these folders lie on the given device (the longest matching folder counts).
    std::vector<std::pair<std::filesystem::path, std::uint64_t>> devices;
    // These items belong to the given user.
    std::map<std::filesystem::path, std::uint32_t> owners;
    // Paths under these folders cannot be looked at.
    std::vector<std::filesystem::path> unreadableFolders;
    // Answers for exists before the system is asked; nothing lets the system answer.
    std::function<std::optional<bool>(const std::filesystem::path&)> existsAnswer;

    static bool under(const std::filesystem::path& path, const std::filesystem::path& folder) {
        const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
        return !relative.empty() && *relative.begin() != "..";
    }

    bool exists(const std::filesystem::path& path) const override {
        if (existsAnswer)
            if (const auto answer = existsAnswer(path)) return *answer;
        return FileFacts::exists(path);
    }
    std::optional<bool> readOnly(const std::filesystem::path& path) const override {
        for (const auto& folder : readOnlyFolders)
            if (under(path, folder)) return true;
        return FileFacts::readOnly(path);
    }
    std::optional<Status> status(const std::filesystem::path& path, Links links) const override {
        for (const auto& folder : unreadableFolders)
            if (under(path, folder)) return std::nullopt;
        auto st = FileFacts::status(path, links);
        if (!st) return st;
        std::size_t longest = 0;
        for (const auto& [folder, device] : devices) {
            const auto length = folder.lexically_normal().string().size();
            if (under(path, folder) && length >= longest) {
                longest = length;
                st->device = device;
            }
        }
        if (const auto it = owners.find(path.lexically_normal()); it != owners.end()) st->owner = it->second;
        return st;
    }
};
