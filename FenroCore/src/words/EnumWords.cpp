/*
 * Turns zones, zone actions and drag key bits into their display texts. zone and dragKeys2 map one
 * value to one key, while zone2 looks inside an action and hands a command on to cmd2.
 */
#include "fenro/words/EnumWords.h"

#include "fenro/words/CommandWords.h"

#include "Say.h"

namespace fenro::Words {

using detail::say;

std::string zone(Zone zone) {
    switch (zone) {
    case Zone::left: return say<"zone.left">();
    case Zone::right: return say<"zone.right">();
    case Zone::top: return say<"zone.top">();
    case Zone::bottom: return say<"zone.bottom">();
    case Zone::topLeft: return say<"zone.topLeft">();
    case Zone::topRight: return say<"zone.topRight">();
    case Zone::bottomLeft: return say<"zone.bottomLeft">();
    case Zone::bottomRight: return say<"zone.bottomRight">();
    case Zone::leftUpper: return say<"zone.leftUpper">();
    case Zone::leftLower: return say<"zone.leftLower">();
    case Zone::rightUpper: return say<"zone.rightUpper">();
    case Zone::rightLower: return say<"zone.rightLower">();
    }
    // Reached only by a value outside the listed zones. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a zone is added.
    return say<"zone.left">();
}

std::string zoneNothing() { return say<"zone.nothing">(); }

std::string zone2(const ZoneAction& action) {
    // A command takes precedence; the along split is looked at only when there is none, and an
    // action with neither reads as zoneNothing.
    if (const auto command = action.command()) return cmd2(*command);
    if (const auto along = action.along()) {
        switch (*along) {
        case Along::thirds: return say<"zone.along.thirds">();
        case Along::thirdsTwoThirds: return say<"zone.along.thirdsTwoThirds">();
        case Along::sixths: return say<"zone.along.sixths">();
        case Along::eighths: return say<"zone.along.eighths">();
        }
    }
    return zoneNothing();
}

// Expects a single bit, not a combination: 3, which is 1 and 2 together, matches no case and falls
// to the default along with every other number.
std::string dragKeys2(std::int64_t key) {
    switch (key) {
    case 1: return say<"dragKeys.control">();
    case 2: return say<"dragKeys.option">();
    case 4: return say<"dragKeys.shift">();
    case 8: return say<"dragKeys.command">();
    default: return say<"dragKeys.fn">();
    }
}

} // namespace fenro::Words
