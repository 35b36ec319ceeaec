/*
 * Turns a drag vector into a throw slot and a layout reference into a frame on one display, and
 * tells which commands a slot may hold. targetFrame passes commands on to commandFrame and looks
 * custom layouts up by id. Input that leads nowhere gives an empty result.
 */
#include "fenro/pointer/Throw.h"

#include "fenro/layouts/Layout.h"
#include "fenro/triggers/Triggers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fenro::Throw {

const std::vector<Command>& commandChoices() {
    static const std::vector<Command> list = [] {
        std::vector<Command> out = Triggers::placingCommands();
        out.push_back(Command::nextDisplay);
        out.push_back(Command::previousDisplay);
        out.push_back(Command::restore);
        return out;
    }();
    return list;
}

// The list is spread once into a table indexed by position(), so a test costs one lookup. The
// bounds check refuses positions outside the table.
bool isChoice(Command command) {
    static const std::array<bool, Command::count> choice = [] {
        std::array<bool, Command::count> out{};
        for (Command c : commandChoices()) out[static_cast<std::size_t>(c.position())] = true;
        return out;
    }();
    const auto i = static_cast<std::size_t>(command.position());
    return i < choice.size() && choice[i];
}

std::optional<ThrowSlot> slot(double dx, double dy) {
    const double r = std::hypot(dx, dy);
    if (!(r >= deadZone)) return std::nullopt;  // also refuses NaN
    // Clockwise from up; y grows downwards.
    double a = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    if (a < 0) a += 360;
    // A vector meant to lie on a boundary may come out of atan2 a hair short of it; such a
    // vector still belongs to the next direction clockwise.
    constexpr double boundarySlack = 1e-9;
    // Adding 22.5 centres each 45 degree sector on its direction. The vector (10, 0) gives a = 90,
    // and 112.5 / 45 floors to 2, two steps clockwise from up. At a = 350 the quotient floors to
    // 8, which % 8 wraps to up. The enumerators must keep this clockwise order for the cast to
    // hold.
    const auto i = static_cast<std::size_t>(std::floor((a + 22.5 + boundarySlack) / 45)) % 8;
    return ThrowSlot{r >= farRadius ? ThrowRing::far : ThrowRing::near, static_cast<ThrowDirection>(i)};
}

std::optional<wendrix::Rect> commandFrame(Command command, std::size_t display, const Desk& desk,
                                          const Options& options, const wendrix::Rect& frame) {
    // The display index is tested before it is used.
    if (display >= desk.displays.size() || !Triggers::isPlacing(command)) return std::nullopt;
    return Layout::frameOnDisplay(command, display, desk.displays, desk.stageStrip, options, frame);
}

std::optional<wendrix::Rect> targetFrame(const LayoutRef& reference, std::size_t display, const Desk& desk,
                                         const Options& options, std::span<const CustomLayout> customs,
                                         const wendrix::Rect& frame) {
    // `frame` matters only for commands; a custom shape is placed without it.
    if (auto command = reference.asCommand()) return commandFrame(*command, display, desk, options, frame);
    const std::string* id = reference.customId();
    if (!id || display >= desk.displays.size()) return std::nullopt;
    const auto it = std::find_if(customs.begin(), customs.end(), [&](const CustomLayout& l) { return l.id == *id; });
    if (it == customs.end()) return std::nullopt;
    return it->shape.frameOnDisplay(display, desk.displays, desk.stageStrip, options);
}

} // namespace fenro::Throw
