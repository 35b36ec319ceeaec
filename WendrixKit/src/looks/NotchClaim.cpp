#include "wendrix/looks/NotchClaim.h"

#include <charconv>

namespace wendrix::NotchClaim {

static_assert(claim.starts_with(prefix) && release.starts_with(prefix) && query.starts_with(prefix));

std::string sender(std::int32_t pid) {
    return std::to_string(pid);
}

std::optional<std::int32_t> senderOf(std::string_view object) {
    std::int32_t pid = 0;
    const char* end = object.data() + object.size();
    const auto [ptr, ec] = std::from_chars(object.data(), end, pid);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // Only the form `sender` writes: "07" or "-0" would name the same process in another spelling.
    if (sender(pid) != object) return std::nullopt;
    return pid;
}

} // namespace wendrix::NotchClaim
