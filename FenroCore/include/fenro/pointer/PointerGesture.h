#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "fenro/geometry/Desk.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/layouts/Options.h"
#include "fenro/drag/DragKeys.h"
#include "fenro/pointer/PointerGestureKind.h"
#include "fenro/pointer/PointerMove.h"
#include "fenro/pointer/PointerSettings.h"
#include "fenro/pointer/ThrowSlot.h"

#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/geometry/Size.h"

#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace fenro {

// The state machine behind the pointer gestures. Its owner turns modifier-key changes, pointer
// moves, key presses and mouse-button presses into events, and carries out the effects each
// event returns, in order. The machine decides when a gesture starts (keys held long enough and
// the pointer moved far enough), asks for the window to act on and gets the answer as an event,
// says where the window goes on every move and which throw target is lit, and ends the gesture:
// releasing or changing the keys finishes it, any key, mouse button or cancel puts the window
// back. It never touches a window, the screen or the clock.
class PointerGesture {
public:
    using Kind = PointerGestureKind;

    // Pointer travel counts only from this long after the keys went down.
    static constexpr double armDelay = 0.15;
    // The travel that starts a gesture.
    static constexpr double armDistance = 4;
    // The smallest frame a resize gives.
    static constexpr wendrix::Size minSize{120, 80};

    // The window a gesture acts on, as the owner found it.
    struct Start {
        wendrix::Rect frame;
        bool resizable = true;
        friend bool operator==(const Start&, const Start&) = default;
    };

    struct Phase {
        enum class Case { idle, armed, finding, engaged, ignored };
        Case tag = Case::idle;
        Kind kind = Kind::throwing;  // only for armed, finding and engaged

        static constexpr Phase idle() { return {}; }
        static constexpr Phase ignored() { return {Case::ignored, Kind::throwing}; }
        static constexpr Phase armed(Kind k) { return {Case::armed, k}; }
        static constexpr Phase finding(Kind k) { return {Case::finding, k}; }
        static constexpr Phase engaged(Kind k) { return {Case::engaged, k}; }

        bool hasKind() const { return tag == Case::armed || tag == Case::finding || tag == Case::engaged; }
        friend bool operator==(const Phase& a, const Phase& b) {
            return a.tag == b.tag && (!a.hasKind() || a.kind == b.kind);
        }
    };

    // Inputs. Times are seconds on the owner's event clock.
    struct Keys {  // every modifier-key change
        DragKeys keys;
        double time = 0;
        friend bool operator==(const Keys&, const Keys&) = default;
    };
    struct Moved {  // every pointer move: where it is now, this event's movement, the keys held
        wendrix::Point location;
        wendrix::Point delta;
        DragKeys keys;
        double time = 0;
        friend bool operator==(const Moved&, const Moved&) = default;
    };
    struct KeyPress {  // any key ends a gesture alike; Escape is only told apart for the log
        bool escape = false;
        friend bool operator==(const KeyPress&, const KeyPress&) = default;
    };
    struct Window {  // the answer to `Find`: nothing when there is no usable window there
        std::optional<Start> start;
        friend bool operator==(const Window&, const Window&) = default;
    };
    struct Button {
        friend bool operator==(const Button&, const Button&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    using Event = std::variant<Keys, Moved, KeyPress, Window, Button, Cancel>;

    // Outputs.
    struct Find {  // look for the window at `at` and answer with `Window`; `same`: the previous
                   // gesture just finished, answer with that same window
        wendrix::Point at;
        Kind kind = Kind::throwing;
        bool same = false;
        friend bool operator==(const Find&, const Find&) = default;
    };
    struct ShowTargets {  // show the target ring on display `display`, centred at `at`
        int display = 0;
        wendrix::Point at;
        friend bool operator==(const ShowTargets&, const ShowTargets&) = default;
    };
    struct Show {  // light the slot; show the preview where the window would land, if any
        std::optional<wendrix::Rect> preview;
        ThrowSlot slot;
        LayoutRef command;
        friend bool operator==(const Show&, const Show&) = default;
    };
    struct MoveTo {
        wendrix::Rect frame;
        friend bool operator==(const MoveTo&, const MoveTo&) = default;
    };
    struct ResizeTo {
        wendrix::Rect frame;
        friend bool operator==(const ResizeTo&, const ResizeTo&) = default;
    };
    struct ThrowTo {  // place the window by the reference on that display
        LayoutRef reference;
        int display = 0;
        friend bool operator==(const ThrowTo&, const ThrowTo&) = default;
    };
    struct PutBack {  // write the start frame back
        wendrix::Rect frame;
        friend bool operator==(const PutBack&, const PutBack&) = default;
    };
    struct Finished {  // a move or resize ended where the last write put it; `from` is the
                       // frame before the gesture, to restore to
        wendrix::Rect from;
        friend bool operator==(const Finished&, const Finished&) = default;
    };
    struct Hide {  // hide the lit target and its preview
        friend bool operator==(const Hide&, const Hide&) = default;
    };
    struct HideTargets {
        friend bool operator==(const HideTargets&, const HideTargets&) = default;
    };
    struct Haptic {
        friend bool operator==(const Haptic&, const Haptic&) = default;
    };
    using Effect =
        std::variant<Find, ShowTargets, Show, MoveTo, ResizeTo, ThrowTo, PutBack, Finished, Hide, HideTargets, Haptic>;
    using Effects = std::vector<Effect>;

    // The lit throw target.
    struct Lit {
        ThrowSlot slot;
        LayoutRef ref;
        friend bool operator==(const Lit&, const Lit&) = default;
    };

    PointerGesture(PointerSettings settings, Desk desk, Options options, bool haptic);

    // The owner replaces these whenever the screens, the layout options or the haptic setting
    // change.
    Desk desk;
    Options options;
    bool haptic = false;
    // How many of the pointer's pixels make one of the throw ring's where the gesture starts: the
    // ring is drawn at the screen's scale, so its dead zone and its far ring lie that much further
    // out in the pointer's pixels (2 at a scale of 2). The owner sets it as a gesture starts.
    double pixelRatio = 1;

    // The settings and the user's custom layouts are set through these, so that the live slot
    // table is worked out once per change rather than on every pointer move.
    const PointerSettings& settings() const { return settings_; }
    void setSettings(PointerSettings settings);
    const std::vector<CustomLayout>& customs() const { return customs_; }
    void setCustoms(std::vector<CustomLayout> customs);

    Effects handle(const Event& event);

    const Phase& phase() const { return phase_; }
    DragKeys held() const { return held_; }
    const std::optional<Start>& start() const { return start_; }
    const std::optional<Lit>& lit() const { return lit_; }
    int display() const { return display_; }

private:
    void keysStep(DragKeys keys, double time, Effects& out);
    void moveStep(wendrix::Point delta, double time, Effects& out);
    void windowStep(Kind kind, const std::optional<Start>& start, Effects& out);
    void throwUpdate(Effects& out);
    void finishStep(Effects& out);
    void putBackStep(Effects& out);
    void clearGesture();
    std::optional<Kind> kindFor(DragKeys keys) const;
    std::optional<wendrix::Rect> preview(const LayoutRef& ref) const;
    void refreshLive();

    PointerSettings settings_;
    std::vector<CustomLayout> customs_;
    // The slot table less references to custom layouts that no longer exist, by slot index.
    std::array<std::optional<LayoutRef>, ThrowSlot::count> live_;

    Phase phase_;
    DragKeys held_;
    double armedAt_ = 0;
    double travelled_ = 0;
    wendrix::Point pointer_;
    std::optional<Start> start_;
    wendrix::Point from_;
    wendrix::Point vector_;
    PointerMove::Corner corner_ = PointerMove::Corner::bottomRight;
    int display_ = 0;
    std::optional<Lit> lit_;
    bool targetsShown_ = false;
};

} // namespace fenro
