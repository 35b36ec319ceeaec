/*
 * Supplies the texts for the panel, the welcome and access steps, the notes, and the messages
 * about held keys and refused commands. Most functions pass their arguments to one key in the
 * order given. A few choose the key from a value: thirds by command group, keysHeldBy by whether a
 * holder is known, keysFree by window manager and refusal by reason. keysFree also uses
 * commandLine from GeneralWords to keep a command in one piece.
 */
#include "fenro/words/PanelWords.h"

#include "fenro/words/GeneralWords.h"

#include "Say.h"

namespace fenro::Words {

using detail::say;

std::string noteCannotGoSmaller() { return say<"note.cannotGoSmaller">(); }
std::string noteTooManyToTile() { return say<"note.tooManyToTile">(); }

std::string appAbout(std::string_view app, std::string_view family) { return say<"app.about">(app, family); }
std::string appPrivacy(std::string_view app) { return say<"app.privacy">(app); }

std::string panelHint() { return say<"panel.hint">(); }
std::string panelHintPaused() { return say<"panel.hintPaused">(); }
std::string panelFor(std::string_view frontApp) { return say<"panel.for">(frontApp); }
std::string panelNoApp() { return say<"panel.noApp">(); }
std::string panelIgnored(std::string_view frontApp) { return say<"panel.ignored">(frontApp); }
std::string panelEveryday() { return say<"panel.everyday">(); }
std::string panelMoreLayouts() { return say<"panel.moreLayouts">(); }
std::string panelMoreLayoutsHint() { return say<"panel.moreLayoutsHint">(); }
std::string panelGrids() { return say<"panel.grids">(); }
std::string panelCenterRow() { return say<"panel.centerRow">(); }
std::string panelColumnsGrid(std::int64_t columns) { return say<"panel.columnsGrid">(columns); }
std::string panelAllShortcuts() { return say<"panel.allShortcuts">(); }
std::string panelSettings() { return say<"panel.settings">(); }
std::string panelQuit(std::string_view app) { return say<"panel.quit">(app); }

std::optional<std::string> thirds(Command::Group group) {
    switch (group) {
    case Command::Group::thirds:
    // thirds and fourths share one note. The default returns nothing, so a new group gets no note
    // until it is listed here, and no compiler warning will point that out.
    case Command::Group::fourths: return say<"thirds.portrait">();
    case Command::Group::thirdsDown: return say<"thirds.downNote">();
    default: return std::nullopt;
    }
}

std::string accessTitle(std::string_view app) { return say<"access.title">(app); }
std::string accessDetail(std::string_view app) { return say<"access.detail">(app); }
std::string accessSetUp() { return say<"access.setUp">(); }

std::string welcomeTitle() { return say<"welcome.title">(); }
std::string welcomeLead() { return say<"welcome.lead">(); }
std::string welcomeMacOSTitle(std::string_view manager) { return say<"welcome.macOSTitle">(manager); }
std::string welcomeMacOS(std::string_view manager) { return say<"welcome.macOS">(manager); }
std::string welcomeUnnamedManager() { return say<"welcome.unnamedManager">(); }
std::string welcomeNoManagerTitle() { return say<"welcome.noManagerTitle">(); }
std::string welcomeNoManager(std::string_view app) { return say<"welcome.noManager">(app); }
std::string welcomeAdds(std::string_view app) { return say<"welcome.adds">(app); }
std::string accessStepTitle(std::string_view app) { return say<"access.stepTitle">(app); }
std::string accessWhy(std::string_view app) { return say<"access.why">(app); }
std::string accessAgain() { return say<"access.again">(); }
std::string accessCheckManager() { return say<"access.check.manager">(); }
std::string accessCheckMet(std::string_view manager) { return say<"access.check.met">(manager); }
std::string accessCheckNoMoves(std::string_view manager) { return say<"access.check.noMoves">(manager); }
std::string accessCheckNone() { return say<"access.check.none">(); }
std::string accessCheckWorks(std::string_view app) { return say<"access.check.works">(app); }
std::string accessCheckKeys() { return say<"access.check.keys">(); }
std::string accessCheckKeysFree(std::string_view app) { return say<"access.check.keysFree">(app); }
std::string readyTitle() { return say<"ready.title">(); }
// This lead and the two after it take different values: a shortcut, nothing, and a holder.
// Choosing between them is left to the caller.
std::string readyLead(std::string_view shortcut) { return say<"ready.lead">(shortcut); }
std::string readyLeadNoAccess() { return say<"ready.leadNoAccess">(); }
std::string readyLeadHeld(std::string_view holder) { return say<"ready.leadHeld">(holder); }
std::string loginDetail() { return say<"login.detail">(); }
std::string onboardingNext() { return say<"onboarding.next">(); }
std::string onboardingBack() { return say<"onboarding.back">(); }
std::string onboardingNotNow() { return say<"onboarding.notNow">(); }
std::string onboardingDone() { return say<"onboarding.done">(); }

std::string keysTitle(std::string_view holder) { return say<"keys.title">(holder); }
std::string keysBannerTitle(std::string_view app) { return say<"keys.bannerTitle">(app); }
std::string keysSomeone() { return say<"keys.someone">(); }
std::string keysHeldKey(std::string_view holder, std::string_view key, std::string_view app) {
    // The three values are all text and are matched by position, so holder, key and app must stay
    // in this order. A swap would still compile and would pass the check by kind in Lookup.cpp.
    return say<"keys.held.key">(holder, key, app);
}
std::string keysHeldCombos(std::string_view holder, std::string_view combos, std::string_view app) {
    return say<"keys.held.combos">(holder, combos, app);
}
std::string keysHeldSecond(std::string_view keys) { return say<"keys.held.second">(keys); }
std::string keysHeldPanel() { return say<"keys.held.panel">(); }
std::string keysHeldBy(const std::optional<std::string>& holder) {
    // Only an absent holder gets the unnamed text; a holder that is present but empty would be
    // placed in the sentence as it is.
    return holder ? say<"keys.heldBy">(*holder) : say<"keys.heldByOther">();
}
// Picks the advice on freeing a key by window manager. Only the openbox text takes a value, a
// command sent through commandLine so that it does not wrap; the others are complete as they
// stand.
std::string keysFree(ManagerKeys::Manager manager) {
    using Manager = ManagerKeys::Manager;
    switch (manager) {
    case Manager::openbox: return say<"keys.free.openbox">(commandLine("openbox --reconfigure"));
    case Manager::xfwm4: return say<"keys.free.xfwm4">();
    case Manager::icewm: return say<"keys.free.icewm">();
    case Manager::fluxbox: return say<"keys.free.fluxbox">();
    case Manager::marco: return say<"keys.free.marco">();
    case Manager::metacity: return say<"keys.free.metacity">();
    }
    // A value outside the listed managers gets the openbox advice. This repeats the first case, so
    // a change to the command has to be made in both places.
    return say<"keys.free.openbox">(commandLine("openbox --reconfigure"));
}

// The reason alone picks the text. The two names serve one case each: refusal.appName goes into
// the ignored text and app into the noAccess text, so for other reasons either may be empty
// without effect.
std::string refusal(const Refusal& refusal, std::string_view app) {
    using Case = Refusal::Case;
    switch (refusal.kind) {
    case Case::ignored: return say<"refusal.ignored">(refusal.appName);
    case Case::noWindow: return say<"refusal.noWindow">();
    case Case::fullScreen: return say<"refusal.fullScreen">();
    case Case::fixed: return say<"refusal.fixed">();
    case Case::oneDisplay: return say<"refusal.oneDisplay">();
    case Case::nothingToRestore: return say<"refusal.nothingToRestore">();
    case Case::noStack: return say<"refusal.noStack">();
    case Case::noAccess: return say<"refusal.noAccess">(app);
    }
    // Reached only by a kind outside the listed cases, which then reads as noWindow. With no
    // default in the switch, a compiler that warns about unhandled enumerators can flag a newly
    // added reason.
    return say<"refusal.noWindow">();
}

} // namespace fenro::Words
