#pragma once

#include "fenro/shelf/ShelfSession.h"
#include "platform/MainQueue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace fenro {

// Writes the shelf's session file. While writing fails, the newest session is written again on a
// timer, as the settings are, so that the file comes to say what the shelf holds once the disk
// takes it, also when the shelf has ended meanwhile. Main thread only.
class ShelfSessionWriter {
public:
    // The same pause as between the settings' tries.
    static constexpr double retrySeconds = 5;

    ShelfSessionWriter(std::filesystem::path file, platform::MainQueue& queue);
    ~ShelfSessionWriter();
    ShelfSessionWriter(const ShelfSessionWriter&) = delete;
    ShelfSessionWriter& operator=(const ShelfSessionWriter&) = delete;

    // Writes the session now, in place of any still waiting for a retry; whether it reached the disk.
    bool write(const ShelfSession& session);
    // Whether a session waits to be written again.
    bool failing() const { return pending_.has_value(); }
    const std::filesystem::path& file() const { return file_; }

private:
    void armRetry();

    std::filesystem::path file_;
    platform::MainQueue& queue_;
    std::optional<ShelfSession> pending_;
    // Why the last write failed: a retry that fails alike logs nothing more.
    std::optional<std::string> failure_;
    std::optional<platform::MainQueue::TaskId> retry_;
    // Held weakly by the retry's task.
    std::shared_ptr<ShelfSessionWriter*> self_;
};

} // namespace fenro
