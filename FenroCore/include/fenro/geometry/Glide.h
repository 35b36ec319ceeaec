#pragma once

#include "wendrix/geometry/Rect.h"

#include <vector>

namespace fenro {

// The frames of an animated window move: a short ease-out series of intermediate frames that the
// window layer writes one after another instead of jumping to the target.
namespace Glide {

// Length of a glide, in seconds.
inline constexpr double duration = 0.2;
// Frames per second the window layer writes.
inline constexpr double framesPerSecond = 60;
// A first write slower than this (seconds) cancels the animation: slow applications just jump.
inline constexpr double slowFirstWrite = 0.02;
// Moves whose largest edge change is under this many points are not animated.
inline constexpr double smallestMove = 4;

// Ease-out cubic, 1 - (1 - t)^3, with t limited to 0...1.
double ease(double t);

// The frames to write, the starting frame not among them and the last exactly `to`. Edges
// (not origin and size) are eased and rounded to whole points, halves away from zero.
std::vector<wendrix::Rect> frames(const wendrix::Rect& from, const wendrix::Rect& to,
                                  double seconds = duration, double fps = framesPerSecond);

// Whether a glide keeps going after its first frame: only when asked for, not stopped, and the
// first write took at most `slowFirstWrite` seconds.
bool goesOn(bool asked, bool stop, double firstWriteSeconds);

} // namespace Glide
} // namespace fenro
