/*
 * Saves the shelf session and, when a save fails, keeps the session and tries again through the
 * main queue until one succeeds.
 */
#include "fenro/controller/shelf/ShelfSessionWriter.h"

#include "fenro/controller/shelf/ShelfEngine.h"

#include <wendrix/basics/Log.h>

#include <utility>

namespace fenro {

ShelfSessionWriter::ShelfSessionWriter(std::filesystem::path file, platform::MainQueue& queue)
    : file_(std::move(file)), queue_(queue), self_(std::make_shared<ShelfSessionWriter*>(this)) {}

ShelfSessionWriter::~ShelfSessionWriter() {
    self_.reset();
    if (retry_) queue_.cancel(*retry_);
}

bool ShelfSessionWriter::write(const ShelfSession& session) {
    if (const auto problem = ShelfEngine::saveSession(file_, session)) {
        // Repeated retries log a problem once, until its text changes.
        if (failure_ != problem) wendrix::Log::write("fenro", "shelf", "shelf session not saved: " + *problem);
        failure_ = problem;
        // A later failed write replaces this copy, so the retry saves the newest session.
        pending_ = session;
        armRetry();
        return false;
    }
    if (retry_) queue_.cancel(*retry_);
    retry_.reset();
    pending_.reset();
    if (failure_) wendrix::Log::write("fenro", "shelf", "shelf session saved after a failed save");
    failure_.reset();
    return true;
}

void ShelfSessionWriter::armRetry() {
    if (retry_) return;
    std::weak_ptr<ShelfSessionWriter*> weak = self_;
    retry_ = queue_.after(retrySeconds, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        ShelfSessionWriter& writer = **self;
        // Cleared before writing, or `armRetry` would take the spent timer for a waiting one and
        // arm no other.
        writer.retry_.reset();
        // `write` gets a copy because it resets or assigns `pending_` while still holding its
        // argument by reference.
        if (writer.pending_) writer.write(ShelfSession(*writer.pending_));
    });
}

} // namespace fenro
