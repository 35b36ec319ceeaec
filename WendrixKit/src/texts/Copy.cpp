/*
 * Builds the wording the user sees, with one function per text, grouped by the part of the
 * interface that shows it. Nearly every function hands a key, the English wording and its values
 * to one helper, which asks the resource bundle afresh on each call, so no finished text is stored
 * here. Lists and percentages are first turned into text by Formatting and then placed in a
 * sentence. A few texts, such as the mail subjects and the report's file name, are joined directly
 * without a lookup.
 */
#include "wendrix/texts/Copy.h"
#include "wendrix/texts/CopyReport.h"

#include "wendrix/texts/Formatting.h"

namespace wendrix::Copy {

namespace {
// Values belong to the placeholders in the order given, and the kind of each has to fit: %lld
// takes a number, %@ a text. Adding, dropping or reordering a value therefore means changing the
// wording under that key along with it.
std::string t(std::string_view key, std::string_view english, std::vector<FormatArg> args = {}) {
    return KitResources::bundle()->localized(key, english, args);
}
// The characters are copied into a string of the argument's own, so the caller's view need not
// outlive the call.
FormatArg s(std::string_view text) { return std::string(text); }
FormatArg n(std::int64_t number) { return number; }
} // namespace

std::shared_ptr<const ResourceBundle> bundle() { return KitResources::bundle(); }

std::string switchOn() { return t("switch.on", "On"); }
std::string switchOff() { return t("switch.off", "Off"); }
// The step comes first, then the count: 2 and 5 give "Step 2 of 5" in English. Neither is checked
// against the other.
std::string stepOf(std::int64_t step, std::int64_t count) {
    return t("onboarding.stepOf", "Step %lld of %lld", {n(step), n(count)});
}

namespace Settings {
std::string tabGeneral() { return t("settings.tab.general", "General"); }
std::string tabAbout() { return t("settings.tab.about", "About"); }
std::string openAtLogin() { return t("settings.openAtLogin", "Open at login"); }
std::string needsApproval() {
    return t("settings.needsApproval", "Let it start in your desktop's startup applications.");
}
std::string openLoginItems() { return t("settings.openLoginItems", "Open Startup Applications"); }
std::string loginFailed() {
    return t("settings.loginFailed", "Couldn't change this. Try again, or add it to your desktop's startup applications.");
}
std::string updates() { return t("settings.updates", "Updates"); }
std::string updatesDetail() { return t("settings.updatesDetail", "Checks once a day and asks before installing."); }
std::string updatesNotSetUp() { return t("settings.updatesNotSetUp", "Updates aren't set up in this build yet."); }
std::string checkForUpdates() { return t("settings.checkForUpdates", "Check for Updates"); }
std::string version(std::string_view version) { return t("settings.version", "Version %@", {s(version)}); }
std::string privacy(const Product& product) {
    return t("settings.privacy",
             "Nothing leaves your computer. %@ goes online only to look for updates and to list the other apps in the box.",
             {s(product.name)});
}
std::string siteLink(const Product& product) { return t("settings.siteLink", "%@ on the web", {s(product.name)}); }
std::string supportLine(std::string_view address) {
    return t("settings.supportLine", "Questions? Write to %@.", {s(address)});
}
std::string otherApps(const Product& product) { return t("settings.otherApps", "Other apps in %@", {s(product.boxName)}); }
std::string getAllInBox(const Product& product) {
    return t("settings.getAllInBox", "Get them all in %@", {s(product.boxName)});
}
std::string download() { return t("settings.download", "Download"); }
// Joined without a key, so the subject reads the same in every language: a product named Notes
// gives "Notes support".
std::string supportSubject(const Product& product) { return product.name + " support"; }
std::string maker() { return "Made by Wendrix."; }
} // namespace Settings

namespace Shortcuts {
std::string recording() { return t("shortcut.recording", "Type the keys"); }
std::string notSet() { return t("shortcut.notSet", "Not set"); }
std::string needsModifier() { return t("shortcut.needsModifier", "Add Ctrl, Alt or Super"); }
std::string clear() { return t("shortcut.clear", "Clear shortcut"); }
std::string help() { return t("shortcut.help", "Click, then press the keys. Escape cancels, Delete clears."); }
// The names are joined for the current formatting locale first and go in as one value, so a single
// placeholder serves any number of them. In en_US, Copy and Paste give "Also set for Copy and
// Paste."
std::string sameAs(const std::vector<std::string>& names) {
    return t("shortcut.sameAs", "Also set for %@.", {s(Formatting::list(names))});
}
std::string system() { return t("shortcut.system", "The desktop uses these keys too."); }
} // namespace Shortcuts

namespace Ticks {
std::string state(TickState state) {
    switch (state) {
    case TickState::on: return t("tick.on", "Ticked");
    case TickState::off: return t("tick.off", "Not ticked");
    case TickState::mixed: return t("tick.mixed", "Some ticked");
    }
    // Reached only by a value outside the three named states, which then reads as not ticked. The
    // key appears twice in this function, so its English wording has to be changed in both places.
    return t("tick.off", "Not ticked");
}
// The count is worded first and then placed as a text inside a second wording, so the comma and
// the order of the two parts can be translated as well. 3 of 10 with the size "2.4 MB" gives "3 of
// 10 ticked, 2.4 MB"; without a size the count stands alone.
std::string count(std::int64_t ticked, std::int64_t total, const std::optional<std::string>& size) {
    std::string counted = t("tick.count", "%lld of %lld ticked", {n(ticked), n(total)});
    if (!size) return counted;
    return t("tick.countSize", "%@, %@", {s(counted), s(*size)});
}
std::string selected(std::int64_t count) { return t("tick.selected", "%lld selected", {n(count)}); }
std::string allShown() { return t("tick.allShown", "Tick All Shown"); }
std::string none() { return t("tick.none", "Untick All"); }
std::string noneShown() { return t("tick.noneShown", "Untick All Shown"); }
} // namespace Ticks

namespace Doing {
std::string cancel() { return t("doing.cancel", "Cancel"); }
std::string undo() { return t("doing.undo", "Undo"); }
std::string stop() { return t("doing.stop", "Stop"); }
std::string showFolder(std::string_view name) { return t("doing.showFolder", "Show %@ in Finder", {s(name)}); }
} // namespace Doing

namespace Flow {
// The percentage arrives as finished text with its own sign, hence %@ and not %lld: 40 gives "40%
// done" in en_US. Pass a whole percentage, not a fraction.
std::string busy(std::int64_t percent) { return t("flow.busy", "%@ done", {s(Formatting::percent(percent))}); }
std::string working() { return t("flow.working", "In progress"); }
std::string skipped(std::int64_t count) { return t("flow.skipped", "Skipped: %lld", {n(count)}); }
std::string copy() { return t("flow.copy", "Copy"); }
std::string putBack() { return t("flow.putBack", "Put Back"); }
std::string changedMind() { return t("flow.changedMind", "Changed your mind?"); }
} // namespace Flow

namespace Tools {
std::string more() { return t("tools.more", "More"); }
std::string moreList(const std::vector<std::string>& titles) { return Formatting::list(titles); }
} // namespace Tools

namespace MenuBar {
// There are two wordings only, so whatever isn't paused is announced as needing attention; a
// caller has to settle beforehand that one of the two applies.
std::string status(std::string_view name, bool paused) {
    if (paused) return t("menubar.paused", "%@, paused", {s(name)});
    return t("menubar.attention", "%@, needs attention", {s(name)});
}
std::string showIcon() { return t("menubar.showIcon", "Show in the menu bar"); }
std::string showIconDetail(std::string_view name) {
    return t("menubar.showIconDetail", "Open %@ again from Applications to get back here while it's hidden.", {s(name)});
}
} // namespace MenuBar

namespace Find {
std::string prompt() { return t("find.prompt", "Search"); }
std::string nothing() { return t("find.nothing", "Nothing matches"); }
std::string nothingLine() { return t("find.nothingLine", "Try fewer letters, or clear the search to see every row."); }
std::string clear() { return t("find.clear", "Clear Search"); }
// With nothing filtered out the total would repeat the same number, so it is dropped: 12 and 12
// give "12 shown", 3 and 12 give "3 of 12 shown". An empty list counts as unfiltered and gives "0
// shown".
std::string shown(std::int64_t shown, std::int64_t total) {
    if (shown == total) return t("find.shownAll", "%lld shown", {n(shown)});
    return t("find.shownOf", "%lld of %lld shown", {n(shown), n(total)});
}
} // namespace Find

namespace Menus {
std::string settings() { return t("menu.settings", "Settings\u2026"); }
std::string quit(std::string_view name) { return t("menu.quit", "Quit %@", {s(name)}); }
std::string edit() { return t("menu.edit", "Edit"); }
std::string undo() { return t("menu.undo", "Undo"); }
std::string redo() { return t("menu.redo", "Redo"); }
std::string cut() { return t("menu.cut", "Cut"); }
// The same English word has separate keys under flow, menu and diagnostics, so each place can be
// translated in its own way.
std::string copy() { return t("menu.copy", "Copy"); }
std::string paste() { return t("menu.paste", "Paste"); }
std::string selectAll() { return t("menu.selectAll", "Select All"); }
std::string find() { return t("menu.find", "Find"); }
std::string window() { return t("menu.window", "Window"); }
std::string minimize() { return t("menu.minimize", "Minimize"); }
std::string close() { return t("menu.close", "Close"); }
std::string help() { return t("menu.help", "Help"); }
std::string helpFor(std::string_view name) { return t("menu.helpFor", "%@ Help", {s(name)}); }
} // namespace Menus

namespace Keys {
std::string control() { return t("key.control", "Ctrl"); }
std::string option() { return t("key.option", "Alt"); }
std::string shift() { return t("key.shift", "Shift"); }
std::string command() { return t("key.command", "Super"); }
// Looks the code up in a short table and words the match at the time of the call. A code that
// isn't listed gives no name, which leaves another label to the caller: 123 gives "Left Arrow", 0
// gives nothing.
std::optional<std::string> name(std::uint16_t keyCode) {
    struct Named {
        std::uint16_t code;
        std::string_view key;
        std::string_view english;
    };
    // The rows hold views of literals, which last for the whole run, and the bundle is asked only
    // once a row matches. List a code only once, as the scan stops at the first match.
    static constexpr Named named[] = {
        {36, "key.return", "Return"},      {48, "key.tab", "Tab"},
        {49, "key.space", "Space"},        {51, "key.delete", "Delete"},
        {53, "key.escape", "Escape"},      {76, "key.enter", "Enter"},
        {115, "key.home", "Home"},         {116, "key.pageUp", "Page Up"},
        {117, "key.forwardDelete", "Forward Delete"}, {119, "key.end", "End"},
        {121, "key.pageDown", "Page Down"}, {123, "key.left", "Left Arrow"},
        {124, "key.right", "Right Arrow"}, {125, "key.down", "Down Arrow"},
        {126, "key.up", "Up Arrow"},
    };
    for (const auto& k : named)
        if (k.code == keyCode) return t(k.key, k.english);
    return std::nullopt;
}
} // namespace Keys

namespace Diagnostics {
std::string button() { return t("diagnostics.button", "Send a report"); }
std::string caption(std::string_view address, const Product& product) {
    return t("diagnostics.caption",
             "Opens an email to %@ with the app version, your computer's model and %@'s own log since it last opened. You "
             "see it first. It carries no names and no file names.",
             {s(address), s(product.name)});
}
std::string title() { return t("diagnostics.title", "Report for support"); }
std::string lead() { return t("diagnostics.lead", "This is everything the email carries. Nothing is sent until you send it."); }
std::string leadToSave() {
    return t("diagnostics.leadToSave", "This is everything the report holds. Nothing leaves this computer until you copy or save it.");
}
std::string openInMail() { return t("diagnostics.openInMail", "Open in Email Program"); }
std::string copy() { return t("diagnostics.copy", "Copy"); }
std::string cancel() { return t("diagnostics.cancel", "Cancel"); }
// The limit named here is the same lineLimit by which DiagnosticReport::build drops the oldest
// lines, so the text and the report stay in step when it changes.
std::string footer(std::string_view name) {
    return t("diagnostics.footer",
             "Log since %@ last opened, newest last, up to %lld lines. Lines naming this computer or you are left out.",
             {s(name), n(lineLimit)});
}
std::string noMail(std::string_view address) {
    return t("diagnostics.noMail", "No email program took the report. Copy it and send it to %@.", {s(address)});
}
// Joined without a key, so the form is the same in every language: Notes, 2.1 and 340 give "Notes
// report 2.1 (340)".
std::string subject(std::string_view name, std::string_view version, std::string_view build) {
    std::string out(name);
    out.append(" report ").append(version).append(" (").append(build).append(")");
    return out;
}
} // namespace Diagnostics

} // namespace wendrix::Copy

namespace wendrix::Copy::Report {

std::string caption(const Product& product) {
    return Copy::t("report.caption",
                   "Shows the app version, your system and %@'s own log since it last opened, to copy or save and send where you "
                   "choose. You see it first. It carries no names and no file names.",
                   {Copy::s(product.name)});
}
std::string save() { return Copy::t("report.save", "Save…"); }
std::string saved(std::string_view path) { return Copy::t("report.saved", "Saved to %@.", {Copy::s(path)}); }
std::string notSaved(std::string_view path) { return Copy::t("report.notSaved", "Could not save to %@.", {Copy::s(path)}); }
// The name goes in unchanged, so Notes gives "Notes report.txt".
std::string fileName(std::string_view name) { return std::string(name) + " report.txt"; }

} // namespace wendrix::Copy::Report
