#pragma once

#include "fenro/commands/Command.h"
#include "fenro/geometry/Desk.h"
#include "fenro/layouts/Options.h"
#include "fenro/drag/DragKeys.h"
#include "fenro/drag/DragSettings.h"
#include "fenro/drag/SystemTiling.h"
#include "fenro/drag/ZoneHit.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Size.h"

#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace fenro {

// The state machine behind drag-to-edge snapping. It is fed the events of one left-button drag
// at a time and returns, for each, the effects its owner carries out in order: show or hide the
// drop preview, resize a window dragged away from its place, wait before showing, tap the
// trackpad, drop the window into a zone. It reads no clock, screen or window: times, frames and
// keys arrive in the events.
class DragTracker {
public:
    // The dragged window at the press, and the size it gets back when dragged away from a place
    // it was put in (none when there is nothing to restore).
    struct Start {
        wendrix::Rect frame;
        std::optional<wendrix::Size> restoreSize;
        // The size the window keeps of its size at the press where that differs (its application's
        // size steps: a terminal's whole cells). A window manager may put the window on them as it
        // starts to move it: the same window moved, not resized.
        std::optional<wendrix::Size> keptSize = std::nullopt;
        friend bool operator==(const Start&, const Start&) = default;
    };

    // What the preview shows now.
    struct Shown {
        ZoneHit hit;
        Command command;
        wendrix::Rect target;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    enum class Phase { idle, pressed, moving, ignored };

    // Inputs. Times are seconds on the owner's event clock.
    struct Down {  // the start is present only when the press is on a window that may snap
        wendrix::Point point;
        std::optional<Start> start;
        double time = 0;
        friend bool operator==(const Down&, const Down&) = default;
    };
    struct Dragged {  // frame: the window's current frame when the owner read it
        wendrix::Point point;
        std::optional<wendrix::Rect> frame;
        double time = 0;
        friend bool operator==(const Dragged&, const Dragged&) = default;
    };
    struct Keys {
        DragKeys keys;
        double time = 0;
        friend bool operator==(const Keys&, const Keys&) = default;
    };
    struct Tick {
        double time = 0;
        friend bool operator==(const Tick&, const Tick&) = default;
    };
    struct Up {
        wendrix::Point point;
        double time = 0;
        friend bool operator==(const Up&, const Up&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    using Event = std::variant<Down, Dragged, Keys, Tick, Up, Cancel>;

    // Outputs.
    struct Show {  // preview: where the panel springs from; target: the frame the window would get
        wendrix::Rect preview;
        wendrix::Rect target;
        Command command;
        Zone zone;
        friend bool operator==(const Show&, const Show&) = default;
    };
    struct Unsnap {
        wendrix::Rect frame;
        friend bool operator==(const Unsnap&, const Unsnap&) = default;
    };
    struct Drop {
        Command command;
        Zone zone;
        int display;
        wendrix::Point pointer;
        wendrix::Rect target;
        friend bool operator==(const Drop&, const Drop&) = default;
    };
    struct Wait {  // feed a tick at or after this time
        double until = 0;
        friend bool operator==(const Wait&, const Wait&) = default;
    };
    struct Hide {
        friend bool operator==(const Hide&, const Hide&) = default;
    };
    struct Haptic {
        friend bool operator==(const Haptic&, const Haptic&) = default;
    };
    using Effect = std::variant<Show, Unsnap, Drop, Wait, Hide, Haptic>;
    using Effects = std::vector<Effect>;

    // A zone on an edge shared with another display shows only after the pointer stayed this long.
    static constexpr double showDelay = 0.15;
    // A size change beyond this ends the drag as a resize.
    static constexpr double resizeTolerance = 1;
    // An origin move of this much starts moving.
    static constexpr double moveThreshold = 2;
    // Drag events this far from the press with the window still count towards giving up: after
    // this many of them, once the first is this long past (a window manager held up on a loaded
    // machine starts moving the window that long after the pointer).
    static constexpr double stillDistance = 12;
    static constexpr int stillLimit = 6;
    static constexpr double stillPatience = 1.0;

    DragTracker(Desk desk, DragSettings drag, Options options, SystemTiling system);

    // The owner may replace these at any time.
    Desk desk;
    DragSettings drag;
    Options options;
    SystemTiling system;
    std::set<int> shelfDisplays;  // displays with a shelf: nothing snaps there

    Effects handle(const Event& event);

    Phase phase() const { return phase_; }
    // The owner reads the window's frame for `Dragged` only while pressed.
    bool isPressed() const { return phase_ == Phase::pressed; }
    // The owner keeps drag events off open top edges only while this holds.
    bool guardsTopEdge() const { return phase_ == Phase::moving && drag.on && drag.topEdgeGuard; }
    const std::optional<Shown>& shown() const { return shown_; }
    // Where the left button went down.
    wendrix::Point pressedAt() const { return downAt_; }
    DragKeys held() const { return held_; }

    // Where a drag took hold of its window: the window's frame at the press and the press point.
    struct Hold {
        wendrix::Rect frame;
        wendrix::Point at;
        friend bool operator==(const Hold&, const Hold&) = default;
    };
    // How far below a window's top the pointer goes when nothing says where the window is held:
    // within the shortest title bar (22 points).
    static constexpr double holdDepth = 10;

    // The frame of size `size` that keeps the grab point under the pointer: horizontally at the
    // same share of the width; vertically at the same top when the grab point still lies within
    // the new height, else centred on the pointer.
    // A pointer outside `frame` (a frame read behind or ahead of its pointer, or left behind by a
    // window manager that stopped carrying it) has no grab point in it: the pointer goes where
    // `hold` had it, at the same place `hold.frame` gives it, moved with the pointer since; without
    // a hold (or with one whose point is outside its frame), centred across the width and
    // `holdDepth` below the top (at most halfway down).
    static wendrix::Rect unsnapFrame(const wendrix::Rect& frame, wendrix::Size size, wendrix::Point pointer,
                                     const std::optional<Hold>& hold = std::nullopt);

private:
    struct Known {
        wendrix::Rect frame;
        wendrix::Point pointer;
    };
    struct Pending {
        ZoneHit hit;
        double since = 0;
    };

    void pressedStep(wendrix::Point p, const std::optional<wendrix::Rect>& frame, double t, Effects& out);
    void movingStep(wendrix::Point p, double t, Effects& out);
    void noZoneStep(Effects& out);
    void showStep(const ZoneHit& hit, Command command, Effects& out);
    void reset();

    Phase phase_ = Phase::idle;
    std::optional<Start> start_;
    wendrix::Point downAt_;
    wendrix::Point pointer_;
    std::optional<Known> known_;
    int still_ = 0;
    std::optional<double> stillSince_;
    DragKeys held_;
    std::optional<Shown> shown_;
    std::optional<Pending> pending_;
};

} // namespace fenro
