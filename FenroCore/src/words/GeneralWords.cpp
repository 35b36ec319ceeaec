/*
 * Supplies the general texts for settings, ignored apps, settings files and pausing, and holds
 * commandLine, which other word files use to show commands. Most functions pass their arguments
 * straight to one key. The real work is in onboardingEveryShortcut, which sums up the modifiers of
 * a whole set of shortcuts in one sentence, and in fileChanges, which builds a list from section
 * counts. Both assemble a value in code and then hand it to a text, and neither keeps state
 * between calls.
 */
#include "fenro/words/GeneralWords.h"

#include "Say.h"

#include "wendrix/texts/Copy.h"

#include <vector>

namespace fenro::Words {

using detail::say;

std::string settingsShowIcon() { return say<"settings.showIcon">(); }
std::string settingsIconShown() { return say<"settings.iconShown">(); }
std::string settingsAccessOn() { return say<"settings.accessOn">(); }
std::string settingsAccessOff() { return say<"settings.accessOff">(); }
std::string settingsAccessTitle() { return say<"settings.accessTitle">(); }
std::string settingsAccessShow() { return say<"settings.accessShow">(); }
std::string anyKeysTitle() { return say<"anyKeys.title">(); }
std::string anyKeysDetail() { return say<"anyKeys.detail">(); }
std::string settingsIgnoreTitle() { return say<"settings.ignoreTitle">(); }
std::string settingsAddApp() { return say<"settings.addApp">(); }
std::string settingsNoIgnored() { return say<"settings.noIgnored">(); }
std::string settingsRemoveAll() { return say<"settings.removeAll">(); }
std::string panelStopIgnoring() { return say<"panel.stopIgnoring">(); }
std::string fileTitle() { return say<"file.title">(); }
std::string fileExport() { return say<"file.export">(); }
std::string fileImport() { return say<"file.import">(); }
std::string fileExportFailed() { return say<"file.exportFailed">(); }
std::string fileSame() { return say<"file.same">(); }
std::string fileNotSavedTitle() { return say<"file.notSavedTitle">(); }
std::string fileNotSavedDetail(std::string_view file, std::string_view reason, std::string_view app) {
    return say<"file.notSavedDetail">(file, reason, app);
}
std::string fileImportNotSaved(std::string_view reason, std::string_view app) { return say<"file.importNotSaved">(reason, app); }
std::string fileImportTitle() { return say<"file.importTitle">(); }
std::string fileReplace() { return say<"file.replace">(); }
std::string fileCancel() { return say<"file.cancel">(); }
std::string alertOk() { return say<"alert.ok">(); }
// Makes a command unbreakable for display: spaces become no-break spaces and each hyphen gets a
// word joiner on both sides, so line wrapping cannot split it. The result is for reading, not for
// running, because its bytes differ from the command's. In UTF-8, "openbox --reconfigure" grows
// from 21 bytes to 34.
std::string commandLine(std::string_view command) {
    constexpr std::string_view noBreakSpace = "\u00A0", wordJoiner = "\u2060";
    std::string out;
    // Going byte by byte is fine for UTF-8 input, since a space or hyphen byte cannot occur inside
    // a multi-byte character.
    for (const char c : command) {
        if (c == ' ') out.append(noBreakSpace);
        else if (c == '-') out.append(wordJoiner).append("-").append(wordJoiner);
        else out.push_back(c);
    }
    return out;
}
std::string fileReset() { return say<"file.reset">(); }
std::string fileResetDetail() { return say<"file.resetDetail">(); }
std::string layoutsReset() { return say<"layouts.reset">(); }
std::string layoutsResetDone() { return say<"layouts.resetDone">(); }
std::string dragReset() { return say<"drag.reset">(); }
std::string dragResetDone() { return say<"drag.resetDone">(); }
std::string panelQuitShort() { return say<"panel.quitShort">(); }
std::string panelShortcutsSwitch() { return say<"panel.shortcutsSwitch">(); }
std::string panelPausedLine() { return say<"panel.pausedLine">(); }

namespace {

using Modifiers = wendrix::Shortcut::Modifiers;

// The held keys' names in the order key caps show them: Ctrl, Alt, Shift, Super.
std::vector<std::string> keyNames(Modifiers held) {
    // The order comes from the tests below, not from the input, and a modifier other than these
    // four adds no name.
    std::vector<std::string> out;
    if (held.contains(Modifiers::control)) out.push_back(wendrix::Copy::Keys::control());
    if (held.contains(Modifiers::option)) out.push_back(wendrix::Copy::Keys::option());
    if (held.contains(Modifiers::shift)) out.push_back(wendrix::Copy::Keys::shift());
    if (held.contains(Modifiers::command)) out.push_back(wendrix::Copy::Keys::command());
    return out;
}

// "a", "a and b", "a, b and c" (or "or" in place of "and").
std::string joined(const std::vector<std::string>& names, std::string_view last) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The joining word is used only before the final name. With three names, i = 1 gives ", "
        // because 2 is not 3, and i = 2 gives the last word with a space on each side.
        if (i > 0) out += i + 1 == names.size() ? " " + std::string(last) + " " : ", ";
        out += names[i];
    }
    return out;
}

} // namespace

// Finds the modifiers shared by all shortcuts and describes what some of them add. For Ctrl+Alt,
// Ctrl+Alt and Ctrl+Alt+Shift, common is Ctrl+Alt, added is Shift and adding is 1, so the "few
// add" text is chosen.
std::string onboardingEveryShortcut(std::span<const Modifiers> held) {
    if (held.empty()) return say<"onboarding.noShortcuts">();
    const Modifiers known = Modifiers::control | Modifiers::option | Modifiers::shift | Modifiers::command;
    // Starting from the four known modifiers makes the first intersection correct and also keeps
    // any other modifier out of the result.
    Modifiers common = known;
    for (const Modifiers m : held) common = common & m;
    // One shortcut without any of the four known modifiers is enough to empty common and end here,
    // so the texts below have at least one key to name.
    if (common.isEmpty()) return say<"onboarding.shortcutsDiffer">();
    Modifiers added;
    std::size_t adding = 0;
    for (const Modifiers m : held) {
        // Masking with known matters here too: without it, a modifier that keyNames cannot name
        // would count as an addition and could leave adds empty.
        const Modifiers more = (m & known).removing(common);
        if (more.isEmpty()) continue;
        added |= more;
        ++adding;
    }
    const std::string starts = joined(keyNames(common), "and");
    if (adding == 0) return say<"onboarding.everyShortcut">(starts);
    // added is the union over the shortcuts, and a single shortcut may add just one of these keys,
    // hence "or" rather than "and".
    const std::string adds = joined(keyNames(added), "or");
    // Exactly half still counts as few: 2 of 4 gives 4 <= 4, while 2 of 3 gives 4 > 3 and takes
    // the "many" text.
    if (adding * 2 <= held.size()) return say<"onboarding.everyShortcutFewAdd">(starts, adds);
    return say<"onboarding.everyShortcutManyAdd">(starts, adds);
}

std::string settingsIconHidden(std::string_view app) { return say<"settings.iconHidden">(app); }
std::string settingsIgnoreDetail(std::string_view app) { return say<"settings.ignoreDetail">(app, app); }

std::string ignoreScope(IgnoreScope scope) {
    switch (scope) {
    case IgnoreScope::keys: return say<"ignore.scope.keys">();
    case IgnoreScope::drag: return say<"ignore.scope.drag">();
    case IgnoreScope::everything: return say<"ignore.scope.everything">();
    }
    // A value outside the listed scopes reads as keys, the same text as the first case.
    return say<"ignore.scope.keys">();
}

std::string ignoreScopeLabel(std::string_view appName) { return say<"ignore.scopeLabel">(appName); }
std::string settingsRemove(std::string_view item) { return say<"settings.remove">(item); }
std::string settingsIgnoreCleared(std::int64_t count) { return say<"settings.ignoreCleared">(count); }
std::string panelIgnoreApp(std::string_view frontApp) { return say<"panel.ignoreApp">(frontApp); }

std::string fileDetail(std::string_view folder) { return say<"file.detail">(folder); }
std::string fileNewer(std::string_view app) { return say<"file.newer">(app, app); }
std::string fileNotFenro(std::string_view app) { return say<"file.notFenro">(app); }
std::string fileDamaged() { return say<"file.damaged">(); }
std::string fileResetTitle(std::string_view app) { return say<"file.resetTitle">(app); }

std::string fileChanges(const SectionCounts& counts) {
    using Part = std::string (*)(std::int64_t);
    // A key is a template argument and cannot be picked by index at run time, so each section has
    // a small function instead. The order must match that of SectionCounts, because parts[i] is
    // called with counts[i]; a section inserted in one place only would put counts under the wrong
    // names.
    static constexpr std::array<Part, 10> parts{
        [](std::int64_t n) { return say<"file.changes.shortcuts">(n); },
        [](std::int64_t n) { return say<"file.changes.layouts">(n); },
        [](std::int64_t n) { return say<"file.changes.dragging">(n); },
        [](std::int64_t n) { return say<"file.changes.pointer">(n); },
        [](std::int64_t n) { return say<"file.changes.yours">(n); },
        [](std::int64_t n) { return say<"file.changes.workspaces">(n); },
        [](std::int64_t n) { return say<"file.changes.triggers">(n); },
        [](std::int64_t n) { return say<"file.changes.ignored">(n); },
        [](std::int64_t n) { return say<"file.changes.shelf">(n); },
        [](std::int64_t n) { return say<"file.changes.other">(n); },
    };
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (counts[i] < 1) continue;
        // Tests the text so far and not i, since leading sections may have been skipped. Counts of
        // 0, 3 and 1 in the first three places give the second and third parts with one comma
        // between them.
        if (!joined.empty()) joined += ", ";
        joined += parts[i](counts[i]);
    }
    return say<"file.changes">(joined);
}

std::string panelShortcutsHelp(std::string_view app, bool paused) {
    // The key names the opposite of the present state: paused gives the resume text, running gives
    // the pause text.
    if (paused) return say<"panel.resumeHelp">(app);
    return say<"panel.pauseHelp">(app);
}

} // namespace fenro::Words
