#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

// What the X server tells about one monitor's output, for naming the display stably.
struct OutputDescription {
    std::string connector;            // "DP-1", "HDMI-A-2"...
    std::vector<std::uint8_t> edid;   // empty when the output has none
};

// The identifier of a display made from its EDID: a 128-bit hash written in the 36-character
// UUID text form (upper-case hexadecimal, 8-4-4-4-12). Nothing when there is no EDID.
std::optional<std::string> edidIdentifier(const std::vector<std::uint8_t>& edid);

// One identifier per output, in order: the EDID identifier, else the connector name; when two
// outputs have the same EDID (two monitors of one model), each such identifier gets "-" and the
// connector appended, so no two displays share one.
std::vector<std::string> displayIdentifiers(const std::vector<OutputDescription>& outputs);

} // namespace platform::x11
