#pragma once

#include "fenro/commands/Command.h"
#include "fenro/geometry/Desk.h"
#include "fenro/geometry/Display.h"
#include "fenro/geometry/Edge.h"
#include "fenro/geometry/Fraction.h"
#include "fenro/layouts/Layout.h"
#include "fenro/layouts/Options.h"
#include "fenro/geometry/Outcome.h"

#include "wendrix/geometry/Rect.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace fenro {

// The side a placement leans on, the share of the area it takes along that axis, and its
// extent as fractions of the area.
struct Anchor {
    Edge edge = Edge::left;
    double size = 0;
    Layout::Span span;
};

// Resolves one command for one window: the frame it should get, or restore. `again` says the
// same command was pressed a moment ago and left the window where it is now (a press again);
// the options' press-again mode then decides what happens. Nothing when the desk has no
// display or the command has no frame for this window.
std::optional<Outcome> resolve(Command command, const Desk& desk, const Options& options, bool again,
                               const wendrix::Rect& window);

// The side a cell, across or down placement leans on; nothing for centred cells, full and the
// centred sizes. `portrait` turns across and down placements as the layout engine does.
std::optional<Anchor> anchor(Command command, bool portrait);

// The command whose cell mirrors this one left to right (or top to bottom); nothing when the
// cell is its own mirror or no command has the mirrored cell.
std::optional<Command> mirrored(bool horizontally, Command command);

// Moves `frame` by (step, step) for each window it would cover exactly, up to `passes` times,
// so that a window placed on top of another stays in view.
wendrix::Rect offsetOverlaps(std::span<const wendrix::Rect> others, int passes, const wendrix::Rect& frame,
                             double step);

// The press-again steps, one per mode.
namespace PressAgainSteps {

// The outcome of a press again on display `index`; nothing when the mode has no step of its
// own here and the command's own frame applies.
std::optional<Outcome> nextFrame(Command command, std::size_t index, std::span<const Display> displays,
                                 bool stageStrip, const Options& options, const wendrix::Rect& window);

// The shares to step through after `current`: the ones that follow it, then the ones before
// it, leaving it out; all of them when `current` is not among them.
std::vector<double> sizesAfter(std::span<const Fraction> sizes, double current);

// The command's own frame followed by its anchored frames at each further cycle size; nothing
// for a command without an anchor.
std::optional<std::vector<wendrix::Rect>> sizeFrames(Command command, std::size_t index,
                                                     std::span<const Display> displays, bool stageStrip,
                                                     const Options& options, const wendrix::Rect& window);

// For a left or right layout: the mirrored layout on the neighbouring display in the direction
// it leans (wrapping to the far side). Unless `alreadyInPlace`, a window not yet at the
// command's own frame gets that frame first.
std::optional<wendrix::Rect> sideDisplayFrame(Command command, std::size_t index, std::span<const Display> displays,
                                              bool stageStrip, const Options& options, bool alreadyInPlace,
                                              const wendrix::Rect& window);

} // namespace PressAgainSteps

} // namespace fenro
