#pragma once

#include "wendrix/basics/Url.h"

#include <functional>
#include <optional>
#include <string>

namespace wendrix {

// What one download gave.
struct FetchResponse {
    // The HTTP status; nothing when the transfer failed or the answer was not HTTP.
    std::optional<int> httpStatus;
    std::string body;
    // Why the transfer failed; empty when it did not.
    std::string error;
};

// Downloads a document with a plain GET. The platform provides it (over its network stack);
// tests hand in their own. `done` is called exactly once, on the thread that owns the fetcher,
// unless the fetcher is destroyed first.
class Fetcher {
public:
    virtual ~Fetcher() = default;
    virtual void get(const Url& address, std::function<void(FetchResponse)> done) = 0;
};

} // namespace wendrix
