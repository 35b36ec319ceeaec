#pragma once

#include "fenro/Command.h"
#include "fenro/Refusal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Notes after a command, the About line, the menu-bar panel, the accessibility card, onboarding,
// the notes under command groups and the refusals of commands. `app` is the application's display
// name, `family` the name of its product family; `permission` is the display name of the
// Accessibility permission.
namespace fenro::Words {

std::string noteCannotGoSmaller();
std::string noteTooManyToTile();

std::string appAbout(std::string_view app, std::string_view family);

std::string panelHint();
// Instead of `panelHint` while the shortcuts are paused.
std::string panelHintPaused();
// "For Notes": the front application, whose window the panel acts on.
std::string panelFor(std::string_view frontApp);
std::string panelNoApp();
std::string panelIgnored(std::string_view frontApp);
std::string panelEveryday();
std::string panelMoreLayouts();
std::string panelMoreLayoutsHint();
std::string panelGrids();
std::string panelCenterRow();
std::string panelColumnsGrid(std::int64_t columns);
std::string panelAllShortcuts();
std::string panelSettings();
std::string panelQuit(std::string_view app);

// The note under a group of commands: only thirds, fourths and thirdsDown have one.
std::optional<std::string> thirds(Command::Group group);

std::string accessTitle(std::string_view app);
std::string accessDetail(std::string_view app, std::string_view permission);
std::string accessSetUp();

std::string welcomeTitle();
std::string welcomeLead();
std::string welcomeMacOSTitle();
std::string welcomeMacOS();
std::string welcomeAdds(std::string_view app);
std::string accessStepTitle(std::string_view app);
std::string accessWhy(std::string_view app);
std::string readyTitle();
// `shortcut`: the display text of the left-half shortcut, empty when it has none.
std::string readyLead(std::string_view shortcut);
// Instead of `readyLead` while the Accessibility permission is missing.
std::string readyLeadNoAccess(std::string_view permission);
std::string loginDetail();
std::string onboardingNext();
std::string onboardingBack();
std::string onboardingNotNow();
std::string onboardingDone();

// The text of a refusal: `ignored` names the application the refusal carries, `noAccess` names
// `app`; the others take no name.
std::string refusal(const Refusal& refusal, std::string_view app);

} // namespace fenro::Words
