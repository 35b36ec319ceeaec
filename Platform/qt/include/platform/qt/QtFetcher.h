#pragma once

#include "wendrix/identity/Fetcher.h"

#include <chrono>
#include <cstdint>
#include <memory>

class QNetworkAccessManager;

namespace platform {

// Downloads over Qt Network with a plain GET. A transfer that stalls for `timeout` is given up
// (Qt sets no limit of its own), and a body larger than `maxBytes` is refused, so a dead or
// misbehaving server never leaves a load pending. Answers arrive on the thread that owns the
// fetcher, through its event loop; answers still pending when the fetcher goes away are dropped.
class QtFetcher final : public wendrix::Fetcher {
public:
    explicit QtFetcher(std::chrono::milliseconds timeout = std::chrono::seconds(10),
                       std::int64_t maxBytes = 4 * 1024 * 1024);
    ~QtFetcher() override;

    void get(const wendrix::Url& address, std::function<void(wendrix::FetchResponse)> done) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    std::chrono::milliseconds timeout_;
    std::int64_t maxBytes_;
};

} // namespace platform
