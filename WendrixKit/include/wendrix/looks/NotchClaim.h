#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Who holds the display's notch. Several applications of the family can show a panel growing out
// of the notch, and only one may hold it at a time, so they announce it to each other with three
// system-wide notifications. Each carries the sender's process id in decimal as its object and no
// other information, and is delivered immediately. The names are the same in every application
// of the family.
namespace wendrix::NotchClaim {

inline constexpr std::string_view prefix = "org.wendrix";

// The sender now holds the notch; also its answer to a query while it holds it.
inline constexpr std::string_view claim = "org.wendrix.pellucor.notch.claim";
// The sender gives the notch up.
inline constexpr std::string_view release = "org.wendrix.pellucor.notch.release";
// Asks whoever holds the notch to announce itself.
inline constexpr std::string_view query = "org.wendrix.pellucor.notch.query";

// The object of a notification sent by process `pid`: its id in decimal ("4242", "-1").
std::string sender(std::int32_t pid);

// The process id a received object names, or nothing when the object is not a decimal 32-bit
// number in that form (no sign other than a leading minus, no blanks, no leading zeros).
std::optional<std::int32_t> senderOf(std::string_view object);

} // namespace wendrix::NotchClaim
