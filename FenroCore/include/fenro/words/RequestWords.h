#pragma once

#include "fenro/layouts/Options.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The alert that asks whether another application may send fenro:// addresses and the general
// tab's switch for them, the line about other window managers, the motion card, the log window,
// and the display cards of the layouts tab. `app` is the application's display name.
namespace fenro::Words {

std::string urlAllow();
std::string urlDeny();
std::string urlOn();
std::string urlOnDetail();
std::string urlAllowed();
std::string motionCard();
std::string motionAnimate();
std::string motionAnimateDetail();
std::string logTitle();
std::string logShow();
// The updates card where no updater is set up: the system's package manager updates the application.
std::string updatesByPackages(std::string_view app);
std::string logCopy();
std::string logCopied();
std::string logEmpty();
std::string displaysOrder();
std::string displaysMoving();
std::string displaysKeepLayout();
std::string displaysKeepLayoutOn();
std::string displaysKeepLayoutOff();
std::string displaysPointerFollows();
std::string displaysPointerFollowsDetail();
std::string displaysPointerPicks();
std::string displaysPointerPicksDetail();
std::string displaysAsOneCard();
std::string displaysAsOne();
std::string displaysAsOneDetail();

// The alert's message: names the asking application, or speaks of "other apps" when it has no
// name (none or empty).
std::string urlAskTitle(std::optional<std::string_view> asker, std::string_view app);
// The alert's explanation around what the request asks for, already put in words (a command's
// title, `urlAskIgnore`, a layout's name, ...).
std::string urlAskDetail(std::string_view asked);
// "Ignore Mail"; "Ignore the front app" when the request names no application.
std::string urlAskIgnore(std::optional<std::string_view> named);
// "Stop ignoring Mail"; "Stop ignoring the front app" when the request names no application.
std::string urlAskListen(std::optional<std::string_view> named);
// The other window managers running, as an English "and" list whatever the current locale.
std::string conflictLine(std::span<const std::string> managers);
std::string logLead(std::string_view app);
// The name of a way of numbering displays, and its explanation.
std::string displaysOrder(DisplayOrder order);
std::string displaysOrderDetail(DisplayOrder order);
// "Display 2, Studio Display": `number` counts from 1.
std::string displaysMapItem(std::int64_t number, std::string_view name);

} // namespace fenro::Words
