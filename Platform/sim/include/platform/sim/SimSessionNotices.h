#pragma once

#include "platform/SessionNotices.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {

// Session notices sent when a test says so, synchronously on the calling thread.
class SimSessionNotices : public SessionNotices {
public:
    Subscription onLocked(std::function<void(bool locked)> handler) override;
    Subscription onWoke(std::function<void()> handler) override;

    void lock() { send(true); }
    void unlock() { send(false); }
    void wake();

private:
    void send(bool locked);
    struct Lists {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void(bool)>> locked;
        std::map<std::uint64_t, std::function<void()>> woke;
    };
    std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

} // namespace platform
