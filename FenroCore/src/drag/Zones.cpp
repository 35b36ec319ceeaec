/*
 * Finds the snap zone under the pointer and the command it stands for. probe picks the first
 * display holding the pointer and lists candidate zones, corners first, then side parts, then
 * whole edges; hitWith returns the first that has an action and is not skipped, so a zone set to
 * nothing lets a later one through. The hit's position along the edge then goes to command, which
 * uses it to choose from a division's list. Both steps read the action for the display's
 * orientation, so they need the same settings and displays.
 */
#include "fenro/drag/Zones.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fenro {

using wendrix::Point;

namespace {

// Every candidate zone under the pointer on one display, in the order they are tried.
struct Candidates {
    // Twelve is enough: four corners, two parts for each side and four edges, each added at most
    // once per probe.
    std::array<Zone, 12> zones{};
    std::size_t count = 0;
    void add(Zone z) { zones[count++] = z; }
};

struct Probe {
    // -1 means no display holds the pointer, and hitWith stops on it.
    int display = -1;
    bool leftShared = false;
    bool rightShared = false;
    bool topShared = false;
    bool bottomShared = false;
    Candidates candidates;
};

bool otherContains(const std::vector<Display>& displays, std::size_t self, Point p) {
    for (std::size_t j = 0; j < displays.size(); ++j)
        if (j != self && displays[j].frame.contains(p)) return true;
    return false;
}

Probe probe(const std::vector<Display>& displays, const DragSettings& s, Point p) {
    Probe out;
    std::size_t i = 0;
    while (i < displays.size() && !displays[i].frame.contains(p)) ++i;
    if (i == displays.size()) return out;
    out.display = static_cast<int>(i);
    const wendrix::Rect& f = displays[i].frame;

    // An edge between two displays keeps its plain depth, so a drag across it does not snap early.
    out.leftShared = otherContains(displays, i, {f.minX() - 0.5, p.y});
    // Half a unit past the edge lands inside a touching neighbour. The test is made level with the
    // pointer, so an edge that touches a neighbour over part of its length is shared only there.
    out.rightShared = otherContains(displays, i, {f.maxX() + 0.5, p.y});
    out.topShared = otherContains(displays, i, {p.x, f.minY() - 0.5});
    out.bottomShared = otherContains(displays, i, {p.x, f.maxY() + 0.5});
    // With depthLeft 4 and early 6, an open left edge reacts within 10 units and a shared one
    // within 4.
    const double DL = s.depthLeft + (out.leftShared ? 0 : s.early);
    const double DR = s.depthRight + (out.rightShared ? 0 : s.early);
    const double DT = s.depthTop + (out.topShared ? 0 : s.early);
    const double DB = s.depthBottom + (out.bottomShared ? 0 : s.early);

    const double dL = p.x - f.minX(), dR = f.maxX() - p.x, dT = p.y - f.minY(), dB = f.maxY() - p.y;
    const double C = s.cornerSize;
    const double N = s.cornerSize + s.nearCorner;

    auto corner = [&](double dx, double DX, double dy, double DY) {
        // True within one edge's depth and cornerSize of the corner, or within both depths, which
        // matters when a depth exceeds cornerSize. With C 100 and both depths 10, a pointer 3 from
        // the left and 80 from the top is in the corner; at 120 from the top it is not.
        return (dx < DX && dy < C) || (dy < DY && dx < C) || (dx < DX && dy < DY);
    };
    Candidates& c = out.candidates;
    if (corner(dL, DL, dT, DT)) c.add(Zone::topLeft);
    if (corner(dR, DR, dT, DT)) c.add(Zone::topRight);
    if (corner(dL, DL, dB, DB)) c.add(Zone::bottomLeft);
    if (corner(dR, DR, dB, DB)) c.add(Zone::bottomRight);

    auto parts = [&](Zone upper, Zone lower) {
        const bool nearTop = dT < N, nearBottom = dB < N;
        // On a display shorter than twice N both ends can be near. The nearer part goes first, the
        // upper on a tie, and the other stays as a fallback in case the first has no action.
        if (nearTop && nearBottom) {
            c.add(dT <= dB ? upper : lower);
            c.add(dT <= dB ? lower : upper);
        } else if (nearTop) {
            c.add(upper);
        } else if (nearBottom) {
            c.add(lower);
        }
    };
    if (dL < DL) parts(Zone::leftUpper, Zone::leftLower);
    if (dR < DR) parts(Zone::rightUpper, Zone::rightLower);

    if (dL < DL) c.add(Zone::left);
    if (dR < DR) c.add(Zone::right);
    if (dT < DT) c.add(Zone::top);
    if (dB < DB) c.add(Zone::bottom);
    return out;
}

bool sharedFor(const Probe& pr, Zone z) {
    switch (z) {
    case Zone::left:
    case Zone::leftUpper:
    case Zone::leftLower: return pr.leftShared;
    case Zone::right:
    case Zone::rightUpper:
    case Zone::rightLower: return pr.rightShared;
    case Zone::top: return pr.topShared;
    case Zone::bottom: return pr.bottomShared;
    // A corner is shared when either of its edges is.
    case Zone::topLeft: return pr.leftShared || pr.topShared;
    case Zone::topRight: return pr.rightShared || pr.topShared;
    case Zone::bottomLeft: return pr.leftShared || pr.bottomShared;
    case Zone::bottomRight: return pr.rightShared || pr.bottomShared;
    }
    return false;
}

double alongFor(const wendrix::Rect& f, Zone z, Point p) {
    const bool vertical = z == Zone::left || z == Zone::right || z == Zone::leftUpper || z == Zone::leftLower ||
                          z == Zone::rightUpper || z == Zone::rightLower;
    const double v = vertical ? (p.y - f.minY()) / f.height : (p.x - f.minX()) / f.width;
    // Written as a negated test so that NaN also gives 0.
    if (!(v > 0)) return 0;
    return std::min(v, 1.0);
}

template <class Skip>
std::optional<ZoneHit> hitWith(const std::vector<Display>& displays, const DragSettings& s, Point p, Skip skip) {
    const Probe pr = probe(displays, s, p);
    if (pr.display < 0) return std::nullopt;
    const Display& d = displays[static_cast<std::size_t>(pr.display)];
    const bool portrait = d.isPortrait();
    for (std::size_t k = 0; k < pr.candidates.count; ++k) {
        const Zone z = pr.candidates.zones[k];
        if (s.action(z, portrait).kind() == ZoneAction::Kind::nothing) continue;
        if (skip(z)) continue;
        return ZoneHit{z, pr.display, sharedFor(pr, z), alongFor(d.frame, z, p)};
    }
    return std::nullopt;
}

using Cmd = Command;
// Each list runs in order along its edge, because command splits the edge into equal shares by
// index. With the five entries of twoThirdsColumns, a position of 0.3 gives 0.3 * 5 = 1.5, so
// entry 1, leftTwoThirds.
constexpr std::array<Cmd, 3> thirdsColumns{Cmd::leftThird, Cmd::centerThird, Cmd::rightThird};
constexpr std::array<Cmd, 3> thirdsRows{Cmd::topThird, Cmd::middleThird, Cmd::bottomThird};
constexpr std::array<Cmd, 5> twoThirdsColumns{Cmd::leftThird, Cmd::leftTwoThirds, Cmd::centerThird, Cmd::rightTwoThirds,
                                              Cmd::rightThird};
constexpr std::array<Cmd, 5> twoThirdsRows{Cmd::topThird, Cmd::topTwoThirds, Cmd::middleThird, Cmd::bottomTwoThirds,
                                           Cmd::bottomThird};
constexpr std::array<Cmd, 3> sixthsTop{Cmd::sixth1, Cmd::sixth2, Cmd::sixth3};
constexpr std::array<Cmd, 3> sixthsBottom{Cmd::sixth4, Cmd::sixth5, Cmd::sixth6};
constexpr std::array<Cmd, 2> sixthsLeft{Cmd::sixth1, Cmd::sixth4};
constexpr std::array<Cmd, 2> sixthsRight{Cmd::sixth3, Cmd::sixth6};
constexpr std::array<Cmd, 4> eighthsTop{Cmd::eighth1, Cmd::eighth2, Cmd::eighth3, Cmd::eighth4};
constexpr std::array<Cmd, 4> eighthsBottom{Cmd::eighth5, Cmd::eighth6, Cmd::eighth7, Cmd::eighth8};
constexpr std::array<Cmd, 2> eighthsLeft{Cmd::eighth1, Cmd::eighth5};
constexpr std::array<Cmd, 2> eighthsRight{Cmd::eighth4, Cmd::eighth8};

} // namespace

std::optional<ZoneHit> Zones::hit(const std::vector<Display>& displays, const DragSettings& settings,
                                  bool sidesToSystem, bool topToSystem, Point pointer) {
    // A zone left to the system is skipped, not treated as a miss, so a later candidate can still
    // be hit: with only the sides left to the system, a pointer in a top corner and within the top
    // depth can still give the top edge.
    return hitWith(displays, settings, pointer, [&](Zone z) {
        if (z == Zone::top) return topToSystem;
        if (z == Zone::bottom) return false;  // the system never takes the bottom edge
        return sidesToSystem;
    });
}

std::optional<ZoneHit> Zones::hitSkipping(const std::vector<Display>& displays, const DragSettings& settings,
                                          const std::function<bool(Zone)>& skip, Point pointer) {
    // An empty skip function skips nothing; calling it would throw.
    return hitWith(displays, settings, pointer, [&](Zone z) { return skip && skip(z); });
}

std::span<const Command> Zones::alongCommands(Along division, Zone zone, bool portrait) {
    if (!isEdge(zone)) return {};
    const bool horizontalEdge = zone == Zone::top || zone == Zone::bottom;
    // A third stays a third of the longer side: across a wide display's top and bottom, down a
    // tall display's sides.
    const bool columns = horizontalEdge != portrait;
    switch (division) {
    case Along::thirds: return columns ? std::span<const Cmd>(thirdsColumns) : std::span<const Cmd>(thirdsRows);
    case Along::thirdsTwoThirds:
        return columns ? std::span<const Cmd>(twoThirdsColumns) : std::span<const Cmd>(twoThirdsRows);
    // Sixths and eighths go by the edge alone; orientation is not looked at.
    case Along::sixths:
        switch (zone) {
        case Zone::top: return sixthsTop;
        case Zone::bottom: return sixthsBottom;
        case Zone::left: return sixthsLeft;
        default: return sixthsRight;
        }
    case Along::eighths:
        switch (zone) {
        case Zone::top: return eighthsTop;
        case Zone::bottom: return eighthsBottom;
        case Zone::left: return eighthsLeft;
        default: return eighthsRight;
        }
    }
    return {};
}

std::optional<Command> Zones::command(Zone zone, int display, const DragSettings& settings,
                                      const std::vector<Display>& displays, double along) {
    if (display < 0 || static_cast<std::size_t>(display) >= displays.size()) return std::nullopt;
    const bool portrait = displays[static_cast<std::size_t>(display)].isPortrait();
    const ZoneAction& action = settings.action(zone, portrait);
    switch (action.kind()) {
    case ZoneAction::Kind::command: return action.command();
    case ZoneAction::Kind::nothing: return std::nullopt;
    case ZoneAction::Kind::along: break;
    }
    const auto list = alongCommands(*action.along(), zone, portrait);
    if (list.empty()) return std::nullopt;
    // std::clamp passes NaN through, and converting that to an index is undefined, so it becomes 0
    // first.
    const double clamped = std::clamp(std::isnan(along) ? 0.0 : along, 0.0, 1.0);
    const auto n = list.size();
    // A position of 1.0 in a list of three gives 3, one past the end; min brings it back to 2.
    const auto index = std::min(n - 1, static_cast<std::size_t>(clamped * static_cast<double>(n)));
    return list[index];
}

} // namespace fenro
