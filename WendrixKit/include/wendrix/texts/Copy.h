#pragma once

#include "wendrix/basics/ListSelection.h"
#include "wendrix/identity/Product.h"
#include "wendrix/identity/ResourceBundle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kit's own user-visible texts, shared by every application of the family so that they say the
// same thing in the same words. Each text has a dotted key and an English default; every call looks
// the key up anew in the kit's bundle for the current locale. Lists of names follow
// `Formatting::locale`.
namespace wendrix::Copy {

// The bundle the texts are read from.
std::shared_ptr<const ResourceBundle> bundle();

std::string switchOn();
std::string switchOff();
std::string stepOf(std::int64_t step, std::int64_t count);

namespace Settings {
std::string tabGeneral();
std::string tabAbout();
std::string openAtLogin();
std::string needsApproval();
std::string openLoginItems();
std::string loginFailed();
std::string updates();
std::string updatesDetail();
std::string updatesNotSetUp();
std::string checkForUpdates();
std::string version(std::string_view version);
std::string privacy(const Product& product);
std::string siteLink(const Product& product);
std::string supportLine(std::string_view address);
std::string otherApps(const Product& product);
std::string getAllInBox(const Product& product);
std::string download();
// Not translated: the subject of a mail to the support address.
std::string supportSubject(const Product& product);
// Not translated: the maker's line in the About tab.
std::string maker();
} // namespace Settings

namespace Shortcuts {
std::string recording();
std::string notSet();
std::string needsModifier();
std::string clear();
std::string help();
std::string sameAs(const std::vector<std::string>& names);
std::string system();
} // namespace Shortcuts

namespace Ticks {
std::string state(TickState state);
std::string count(std::int64_t ticked, std::int64_t total, const std::optional<std::string>& size = std::nullopt);
std::string selected(std::int64_t count);
std::string allShown();
std::string none();
std::string noneShown();
} // namespace Ticks

namespace Doing {
std::string cancel();
std::string undo();
std::string stop();
std::string showFolder(std::string_view name);
} // namespace Doing

namespace Flow {
std::string busy(std::int64_t percent);
std::string working();
std::string skipped(std::int64_t count);
std::string copy();
std::string putBack();
std::string changedMind();
} // namespace Flow

namespace Tools {
std::string more();
// Not looked up: the titles joined as a list (the overflow button's spoken value).
std::string moreList(const std::vector<std::string>& titles);
} // namespace Tools

namespace MenuBar {
std::string status(std::string_view name, bool paused);
std::string showIcon();
std::string showIconDetail(std::string_view name);
} // namespace MenuBar

namespace Find {
std::string prompt();
std::string nothing();
std::string nothingLine();
std::string clear();
std::string shown(std::int64_t shown, std::int64_t total);
} // namespace Find

namespace Menus {
std::string settings();
std::string quit(std::string_view name);
std::string edit();
std::string undo();
std::string redo();
std::string cut();
std::string copy();
std::string paste();
std::string selectAll();
std::string find();
std::string window();
std::string minimize();
std::string close();
std::string help();
std::string helpFor(std::string_view name);
} // namespace Menus

namespace Keys {
std::string control();
std::string option();
std::string shift();
std::string command();
// The spoken name of fifteen named keys by virtual key code ("Left Arrow"); nothing for others.
std::optional<std::string> name(std::uint16_t keyCode);
} // namespace Keys

namespace Diagnostics {
// The closing note states this many lines; the report keeps at most as many.
inline constexpr std::int64_t lineLimit = 200;

std::string button();
std::string caption(std::string_view address, const Product& product);
std::string title();
std::string lead();
// The lead where the report is copied or saved, with no support address to mail it to.
std::string leadToSave();
std::string openInMail();
std::string copy();
std::string cancel();
std::string footer(std::string_view name);
// Shown when no mail application took the report, with the support address.
std::string noMail(std::string_view address);
// Not translated: "<name> report <version> (<build>)".
std::string subject(std::string_view name, std::string_view version, std::string_view build);
} // namespace Diagnostics

} // namespace wendrix::Copy
