#pragma once

#include <wendrix/basics/Json.h>
#include <wendrix/geometry/Rect.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fenro {

// What the shelf keeps on disk while it runs, so that its windows can be put back at their homes
// when the program ended without stopping the shelf: those parked out of view and the columns in
// view alike, each recognised by where the shelf left it.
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
        // Where the shelf put it in view; none while parked or not yet placed.
        std::optional<wendrix::Rect> shown;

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
    // How far a window in view may be from the frame the shelf asked for and still count as the
    // shelf's: a window manager may leave it a few points off the origin asked (fluxbox, 4 points
    // lower), and an application of whole character cells or other steps keeps a size of its own a
    // step short of the one asked.
    static constexpr double shownOriginSlack = 8;
    static constexpr double shownSizeSlack = 40;

    bool running = false;
    std::vector<Entry> windows;

    friend bool operator==(const ShelfSession&, const ShelfSession&) = default;

    // Whether the last run ended with a shelf on and windows the shelf had placed, parked or in view.
    static bool needsPutBack(bool running, const std::vector<Entry>& windows);
    bool needsPutBack() const { return needsPutBack(running, windows); }
    // How many entries tell where the shelf left their window.
    std::size_t placedEntries() const;

    // The live windows recognised as windows of the session (still where the shelf left them,
    // parked or in view), each with its home, in live-list order. Each entry serves one live
    // window at most.
    static std::vector<Move> putBackMoves(const std::vector<Live>& live, const ShelfSession& session);

    wendrix::json::Json toJson() const;
    // Strict: everything but "app", "parked" and "shown" is required; any unreadable member, frames
    // included, makes the whole file unreadable.
    static std::optional<ShelfSession> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
