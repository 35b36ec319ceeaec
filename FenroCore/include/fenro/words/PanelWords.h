#pragma once

#include "fenro/commands/Command.h"
#include "fenro/commands/Refusal.h"
#include "fenro/settings/ManagerKeys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Notes after a command, the About line, the tray icon's panel, the access banner, onboarding,
// the keys another program holds, the notes under command groups and the refusals of commands.
// `app` is the application's display name, `family` the name of its product family.
namespace fenro::Words {

std::string noteCannotGoSmaller();
std::string noteTooManyToTile();

std::string appAbout(std::string_view app, std::string_view family);
// The About tab's line on what goes out: nothing, and updates come from the package manager.
std::string appPrivacy(std::string_view app);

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
std::string accessDetail(std::string_view app);
std::string accessSetUp();

std::string welcomeTitle();
std::string welcomeLead();
// What the window manager that answers does (`manager`: its name).
std::string welcomeMacOSTitle(std::string_view manager);
std::string welcomeMacOS(std::string_view manager);
// What names a window manager that gives no name of its own.
std::string welcomeUnnamedManager();
// The same where no window manager answers.
std::string welcomeNoManagerTitle();
std::string welcomeNoManager(std::string_view app);
std::string welcomeAdds(std::string_view app);
std::string accessStepTitle(std::string_view app);
std::string accessWhy(std::string_view app);
// Before `accessWhy` when a window manager answered at an earlier run and none that moves windows
// does now.
std::string accessAgain();
// The access page's desktop check: the window manager that answers and whether it moves windows
// when asked, what works where none does, and the keys.
std::string accessCheckManager();
std::string accessCheckMet(std::string_view manager);
std::string accessCheckNoMoves(std::string_view manager);
std::string accessCheckNone();
std::string accessCheckWorks(std::string_view app);
std::string accessCheckKeys();
std::string accessCheckKeysFree(std::string_view app);
std::string readyTitle();
// `shortcut`: the display text of the left-half shortcut, empty when it has none.
std::string readyLead(std::string_view shortcut);
// Instead of `readyLead` while no window manager that moves windows answers.
std::string readyLeadNoAccess();
// Instead of `readyLead` while `holder` holds the left-half shortcut.
std::string readyLeadHeld(std::string_view holder);
std::string loginDetail();
std::string onboardingNext();
std::string onboardingBack();
std::string onboardingNotNow();
std::string onboardingDone();

// Keys another program holds. `holder`: the window manager's name, or `keysSomeone`.
std::string keysTitle(std::string_view holder);
std::string keysBannerTitle(std::string_view app);
std::string keysSomeone();
// It holds a modifier whole (`key`: its name).
std::string keysHeldKey(std::string_view holder, std::string_view key, std::string_view app);
// It holds these combinations (`combos`: their texts as a list).
std::string keysHeldCombos(std::string_view holder, std::string_view combos, std::string_view app);
// The second combinations that still work, as a list.
std::string keysHeldSecond(std::string_view keys);
std::string keysHeldPanel();
// The mark of a combination another program holds, where shortcuts are listed: "Held by IceWM";
// no window manager's name: "Held by another program".
std::string keysHeldBy(const std::optional<std::string>& holder);
// How to free the keys a window manager holds out of the box.
std::string keysFree(ManagerKeys::Manager manager);

// The text of a refusal: `ignored` names the application the refusal carries, `noAccess` names
// `app`; the others take no name.
std::string refusal(const Refusal& refusal, std::string_view app);

} // namespace fenro::Words
