#pragma once

#include "fenro/commands/IgnoredApp.h"
#include "wendrix/keys/Shortcut.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The general tab (menu-bar icon, accessibility state, shortcuts without modifier keys, the ignore
// list, the settings file with export, import and reset), the reset buttons of the layouts and
// dragging tabs, the panel's ignore and pause controls, and one line of onboarding. `app` is the
// application's display name.
namespace fenro::Words {

std::string settingsShowIcon();
std::string settingsIconShown();
std::string settingsAccessOn();
std::string settingsAccessOff();
// The access card's title where no window manager answers, and its button to the guide's check.
std::string settingsAccessTitle();
std::string settingsAccessShow();
std::string anyKeysTitle();
std::string anyKeysDetail();
std::string settingsIgnoreTitle();
std::string settingsAddApp();
std::string settingsNoIgnored();
std::string settingsRemoveAll();
std::string panelStopIgnoring();
std::string fileTitle();
std::string fileExport();
std::string fileImport();
std::string fileExportFailed();
std::string fileSame();
// The settings window's notice while the settings in force are not on disk: its title, and the
// file, the reason and the product's name in its detail.
std::string fileNotSavedTitle();
std::string fileNotSavedDetail(std::string_view file, std::string_view reason, std::string_view app);
// An import in effect that could not be saved, with the reason.
std::string fileImportNotSaved(std::string_view reason, std::string_view app);
std::string fileImportTitle();
std::string fileReplace();
std::string fileCancel();
// A command or a line of a file to type, written so that no line breaks inside it: its spaces
// no-break spaces and a word joiner on each side of every hyphen ("openbox --reconfigure" stays
// on one line, and reads and copies as typed but for the spaces).
std::string commandLine(std::string_view command);
// The one button of an alert.
std::string alertOk();
std::string fileReset();
std::string fileResetDetail();
std::string layoutsReset();
std::string layoutsResetDone();
std::string dragReset();
std::string dragResetDone();
std::string panelQuitShort();
std::string panelShortcutsSwitch();
std::string panelPausedLine();
// The guide's note on the keys the shortcuts are held with, from the held keys of every shortcut
// as the settings have them now: the keys all of them start with and the keys a few (at most
// half) or many add ("Every shortcut starts with Ctrl, Alt and Super. A few add Shift. ..."); a
// note of its own when they share no key, and when there is no shortcut at all.
std::string onboardingEveryShortcut(std::span<const wendrix::Shortcut::Modifiers> held);

std::string settingsIconHidden(std::string_view app);
std::string settingsIgnoreDetail(std::string_view app);
std::string ignoreScope(IgnoreScope scope);
// The spoken label of an ignored application's scope choice.
std::string ignoreScopeLabel(std::string_view appName);
// The spoken label of a row's remove button, naming what it removes.
std::string settingsRemove(std::string_view item);
std::string settingsIgnoreCleared(std::int64_t count);
std::string panelIgnoreApp(std::string_view frontApp);

// `folder`: the support folder's path, as it stands ("/home/ann/.local/share/app.fenro.Fenro").
std::string fileDetail(std::string_view folder);
// Why an imported file was refused: from a newer version, not a settings file, or unreadable.
std::string fileNewer(std::string_view app);
std::string fileNotFenro(std::string_view app);
std::string fileDamaged();
std::string fileResetTitle(std::string_view app);

// How many settings changed in each section of the settings file, in the sections' fixed order:
// shortcuts, layouts, dragging, pointer, yours, workspaces, triggers, ignored, shelf, other.
using SectionCounts = std::array<std::int64_t, 10>;
// "Changes shortcuts: 3, shelf settings: 1.": the sections with a count of 1 or more, in order.
std::string fileChanges(const SectionCounts& counts);

// The help of the panel's pause switch: turning shortcuts back on while `paused`, else pausing.
std::string panelShortcutsHelp(std::string_view app, bool paused);

} // namespace fenro::Words
