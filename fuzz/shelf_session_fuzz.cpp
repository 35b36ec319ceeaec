// The shelf's session file is read back at launch after an unclean end, whatever was left on
// disk. Whatever the bytes, reading must not crash, a session that reads must write back to a
// file that reads as the same session, and matching it against live windows must not crash.
#include "fenro/shelf/ShelfSession.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = wendrix::json::parse(text);
    if (!json) return 0;
    const auto session = fenro::ShelfSession::fromJson(*json);
    if (!session) return 0;
    const auto back = fenro::ShelfSession::fromJson(*wendrix::json::parse(wendrix::json::encode(session->toJson())));
    if (!back || !(*back == *session)) std::abort();

    // Every parked window alive where it was parked: each is put back once at most.
    std::vector<fenro::ShelfSession::Live> live;
    for (const auto& entry : session->windows)
        if (entry.parked) live.push_back({entry.pid, *entry.parked});
    const auto moves = fenro::ShelfSession::putBackMoves(live, *session);
    if (moves.size() > live.size()) std::abort();
    for (const auto& [index, home] : moves)
        if (index < 0 || static_cast<std::size_t>(index) >= live.size()) std::abort();
    return 0;
}
