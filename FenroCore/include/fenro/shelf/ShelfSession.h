#pragma once

#include <wendrix/basics/Json.h>
#include <wendrix/geometry/Rect.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fenro {

// What the shelf keeps on disk while it runs, so that windows parked out of view can be put back
// at their homes when the program ended without stopping the shelf.
struct ShelfSession {
    struct Entry {
        std::int32_t pid = 0;
        std::optional<std::string> app;
        // Position among the entries of the same process, from 0.
        int order = 0;
        // Where the window goes back to when the shelf stops.
        wendrix::Rect home;
        // Where it was parked out of view; none while on view.
        std::optional<wendrix::Rect> parked;

        friend bool operator==(const Entry&, const Entry&) = default;

        wendrix::json::Json toJson() const;
        static std::optional<Entry> fromJson(const wendrix::json::Json& j);
    };

    // A window that exists now.
    struct Live {
        std::int32_t pid = 0;
        wendrix::Rect frame;
    };
    // A live window (its index in the live list) and the home frame it goes back to.
    using Move = std::pair<int, wendrix::Rect>;

    static constexpr std::string_view fileName = "shelf-session.json";
    // How far (points, on every edge) a live window may be from its parked frame and still count
    // as sitting there.
    static constexpr double matchTolerance = 2;

    bool running = false;
    std::vector<Entry> windows;

    friend bool operator==(const ShelfSession&, const ShelfSession&) = default;

    // Whether the last run ended with a shelf on and windows parked out of view.
    static bool needsPutBack(bool running, const std::vector<Entry>& windows);
    bool needsPutBack() const { return needsPutBack(running, windows); }

    // The live windows recognised as parked windows of the session, each with its home, in
    // live-list order. Each entry serves one live window at most.
    static std::vector<Move> putBackMoves(const std::vector<Live>& live, const ShelfSession& session);

    wendrix::json::Json toJson() const;
    // Strict: everything but "app" and "parked" is required; any unreadable member, frames
    // included, makes the whole file unreadable.
    static std::optional<ShelfSession> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
