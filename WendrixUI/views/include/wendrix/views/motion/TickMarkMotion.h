#pragma once

#include "wendrix/motion/Animation.h"
#include "wendrix/basics/ListSelection.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace wendrix {

// The way a tick box mark moves from one state to the next: the old state fades out as the new
// one fades in, along the kit's spring (under reduced motion its short ease-in-out).
class TickMarkMotion {
public:
    explicit TickMarkMotion(TickState state) : from_(state), to_(state) {}
    TickMarkMotion(const TickMarkMotion&) = delete;
    TickMarkMotion& operator=(const TickMarkMotion&) = delete;
    ~TickMarkMotion();

    TickState from() const { return from_; }
    TickState to() const { return to_; }
    double progress() const { return progress_; }
    bool moving() const { return run_.has_value(); }

    // Moves to `state`, calling `frame` each frame; at once when `still`.
    void moveTo(TickState state, bool reduce, bool still, std::function<void()> frame);

    static Animation animation(bool reduce);

private:
    TickState from_;
    TickState to_;
    double progress_ = 1;
    std::optional<std::uint64_t> run_;
};

} // namespace wendrix
