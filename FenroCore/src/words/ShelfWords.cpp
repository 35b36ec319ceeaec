/*
 * Holds the texts for the shelf: its settings, setup issues, commands, notes and map, along with
 * the workspace import dialog. Fixed labels come first, each a single catalog look-up. The later
 * functions choose a key from an enum, a variant or a count, and some join several texts into one.
 * Typed entry points such as shelfSetup and shelfNote pick the case and leave the wording to small
 * functions, so one sentence is worded in one place. Singular forms are separate keys chosen here
 * in code, not by the catalog.
 */
#include "fenro/words/ShelfWords.h"

#include "fenro/words/Lookup.h"

#include "Say.h"
#include "wendrix/texts/Formatting.h"

#include <type_traits>
#include <variant>
#include <vector>

namespace fenro::Words {

using detail::say;

std::string shelfSetupOpenDisplays() { return say<"shelf.setup.openDisplays">(); }
std::string shelfTab() { return say<"shelf.tab">(); }
std::string shelfDisplaysCard() { return say<"shelf.displaysCard">(); }
std::string shelfKeep() { return say<"shelf.keep">(); }
std::string shelfWhat() { return say<"shelf.what">(); }
std::string shelfParking() { return say<"shelf.parking">(); }
std::string shelfScreenReader() { return say<"shelf.screenReader">(); }
std::string shelfColumnsCard() { return say<"shelf.columnsCard">(); }
std::string shelfStartWidth() { return say<"shelf.startWidth">(); }
std::string shelfStartWidthDetail() { return say<"shelf.startWidthDetail">(); }
std::string shelfWidthSteps() { return say<"shelf.widthSteps">(); }
std::string shelfWidthStepsDetail() { return say<"shelf.widthStepsDetail">(); }
std::string shelfLastTwo() { return say<"shelf.lastTwo">(); }
std::string shelfKeepHeights() { return say<"shelf.keepHeights">(); }
std::string shelfKeepHeightsDetail() { return say<"shelf.keepHeightsDetail">(); }
std::string shelfMostInColumn() { return say<"shelf.mostInColumn">(); }
std::string shelfNewWindows() { return say<"shelf.newWindows">(); }
std::string shelfMovingCard() { return say<"shelf.movingCard">(); }
std::string shelfSwipeKeys() { return say<"shelf.swipeKeys">(); }
std::string shelfGlide() { return say<"shelf.glide">(); }
std::string shelfGlideDetail() { return say<"shelf.glideDetail">(); }
std::string shelfLookCard() { return say<"shelf.lookCard">(); }
std::string shelfIndicator() { return say<"shelf.indicator">(); }
std::string shelfMenuCount() { return say<"shelf.menuCount">(); }
std::string shelfMenuCountDetail() { return say<"shelf.menuCountDetail">(); }
std::string shelfBorder() { return say<"shelf.border">(); }
std::string shelfBorderWidth() { return say<"shelf.borderWidth">(); }
std::string shelfDim() { return say<"shelf.dim">(); }
std::string shelfShelvesCard() { return say<"shelf.shelvesCard">(); }
std::string shelfStop() { return say<"shelf.stop">(); }
std::string shelfReset() { return say<"shelf.reset">(); }
std::string shelfResetDone() { return say<"shelf.resetDone">(); }
// Takes the keys as finished text; shelfByHandNoKeys is a separate sentence without that value,
// and the choice between the two is left to the caller.
std::string shelfByHand(std::string_view centerKeys) { return say<"shelf.byHand">(centerKeys); }
std::string shelfByHandNoKeys() { return say<"shelf.byHandNoKeys">(); }
std::string shelfAppsCard() { return say<"shelf.appsCard">(); }
std::string shelfAppsDetail() { return say<"shelf.appsDetail">(); }
std::string shelfAlwaysFloats() { return say<"shelf.alwaysFloats">(); }
std::string shelfStartsAt() { return say<"shelf.startsAt">(); }
std::string shelfStartingWidthChoice() { return say<"shelf.startingWidthChoice">(); }
std::string shelfAsSet() { return say<"shelf.asSet">(); }
std::string shelfOpensStart() { return say<"shelf.opensStart">(); }
std::string shelfOpensEnd() { return say<"shelf.opensEnd">(); }
std::string shelfPanelTitle() { return say<"shelf.panelTitle">(); }
std::string shelfStart() { return say<"shelf.start">(); }
std::string shelfTurnOff() { return say<"shelf.turnOff">(); }
std::string shelfKeysNote() { return say<"shelf.keysNote">(); }
std::string shelfIndicatorTitle() { return say<"shelf.indicatorTitle">(); }
std::string shelfBorderTitle() { return say<"shelf.borderTitle">(); }
std::string shelfDimTitle() { return say<"shelf.dimTitle">(); }
std::string shelfSampleFront() { return say<"shelf.sampleFront">(); }
std::string shelfSampleOther() { return say<"shelf.sampleOther">(); }
std::string shelfMapTitle() { return say<"shelf.mapTitle">(); }
std::string shelfMapSearch() { return say<"shelf.mapSearch">(); }
std::string shelfMapHint() { return say<"shelf.mapHint">(); }
std::string shelfMapOnScreen() { return say<"shelf.mapOnScreen">(); }
std::string shelfMapNone() { return say<"shelf.mapNone">(); }
std::string shelfTabsTitle() { return say<"shelf.tabsTitle">(); }
std::string wsHideOthers() { return say<"ws.hideOthers">(); }
std::string wsHideOthersDetail() { return say<"ws.hideOthersDetail">(); }
std::string wsImportAdd() { return say<"ws.importAdd">(); }

// Any place other than atEnd reads as beside the front window.
std::string shelf(ShelfSettings::NewWindowPlace place) {
    if (place == ShelfSettings::NewWindowPlace::atEnd) return say<"shelf.atEnd">();
    return say<"shelf.besideFront">();
}

// Names the indicator's mode, while shelfIndicator3 names its position and shelfIndicator() is the
// label. An unlisted mode reads as whileScrolling.
std::string shelfIndicator2(ShelfSettings::Indicator indicator) {
    switch (indicator) {
    case ShelfSettings::Indicator::off: return say<"shelf.indicator.off">();
    case ShelfSettings::Indicator::whileScrolling: return say<"shelf.indicator.scrolling">();
    case ShelfSettings::Indicator::always: return say<"shelf.indicator.always">();
    }
    return say<"shelf.indicator.scrolling">();
}

std::string shelfIndicator3(bool atTop) {
    if (atTop) return say<"shelf.indicator.top">();
    return say<"shelf.indicator.bottom">();
}

// Sums up an app's rule in one line. Floating wins over the rest: a rule that floats is described
// by that alone, even if width or opensAt is set. Otherwise the parts that are set are joined with
// commas, width first, so a rule with a width that opens at the end gives the fraction's text, a
// comma and the shelfOpensEnd text. A rule with nothing set reads as shelfAsSet.
std::string shelf2(const ShelfRule& rule) {
    if (rule.floats) return shelfAlwaysFloats();
    std::vector<std::string> parts;
    if (rule.width) parts.emplace_back(fraction(*rule.width));
    if (rule.opensAt) parts.push_back(*rule.opensAt == ShelfRule::OpensAt::start ? shelfOpensStart() : shelfOpensEnd());
    if (parts.empty()) return shelfAsSet();
    // parts[0] exists because the empty case has already returned; the loop starts at 1 so that a
    // comma goes only between parts.
    std::string joined = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) joined += ", " + parts[i];
    return joined;
}

// The number is there to tell displays apart, so with fewer than two the bare name is returned and
// number is ignored. With displayCount 2, number 2 and a name, both go into the sentence.
std::string shelfDisplayName(std::int64_t number, std::string_view name, std::int64_t displayCount) {
    if (displayCount < 2) return std::string(name);
    return say<"shelf.displayName">(number, name);
}

// Position first, then the total, here and in the spoken form. Both are whole numbers, so the
// build check on value kinds would not notice a swap.
std::string shelfCount(std::int64_t position, std::int64_t count) { return say<"shelf.count">(position, count); }
std::string shelfCountSpoken(std::int64_t position, std::int64_t count) {
    return say<"shelf.countSpoken">(position, count);
}
std::string shelfWidthChip(std::string_view label) { return say<"shelf.widthChip">(label); }
std::string shelfSecondKey(std::string_view commandTitle) { return say<"shelf.secondKey">(commandTitle); }
// The sentence gets the count of windows beyond the first: 4 windows pass 3, and 1 window passes
// 0.
std::string shelfIconCount(std::string_view name, std::int64_t windows) { return say<"shelf.iconCount">(name, windows - 1); }
std::string shelfMapRow(std::int64_t number) { return say<"shelf.mapRow">(number); }
std::string shelfMapTabs(std::int64_t count) { return say<"shelf.mapTabs">(count); }
std::string shelfRuleLabel(std::string_view appName) { return say<"shelf.ruleLabel">(appName); }

std::string shelfSetupOther(std::string_view otherManager) { return say<"shelf.setup.other">(otherManager); }
std::string shelfSetupCorner() { return say<"shelf.setup.corner">(); }

// get_if yields null unless the issue is an OtherManager, the one case with a name to mention.
// Every other issue takes the corner text, so a new kind of issue needs its own branch here and in
// shelfSetupButton.
std::string shelfSetup(const ShelfSetup::Issue& issue) {
    if (const auto* other = std::get_if<ShelfSetup::OtherManager>(&issue)) return shelfSetupOther(other->name);
    return shelfSetupCorner();
}

// nullopt means that the issue has no button, which is so for another manager. The remaining
// issues offer to open the display settings, matching the corner text from shelfSetup.
std::optional<std::string> shelfSetupButton(const ShelfSetup::Issue& issue) {
    if (std::holds_alternative<ShelfSetup::OtherManager>(issue)) return std::nullopt;
    return shelfSetupOpenDisplays();
}

std::string wsShelfLine(std::int64_t columns) { return say<"ws.shelfLine">(columns); }
std::string wsImportTitle(std::string_view name) { return say<"ws.importTitle">(name); }
// Windows and columns choose singular or plural separately, and the two phrases are then set into
// one sentence. With 1 window and 3 columns, the first phrase is the fixed singular and the second
// is the plural filled with 3. A count of 0 takes the plural.
std::string wsImportDetail(std::int64_t windows, std::int64_t columns) {
    const std::string placed = windows == 1 ? say<"ws.importWindows.one">() : say<"ws.importWindows">(windows);
    const std::string shelf = columns == 1 ? say<"ws.importColumns.one">() : say<"ws.importColumns">(columns);
    return say<"ws.importDetail">(placed, shelf);
}

// Describes what an import would do besides placing windows: the things it opens, then the hiding
// of others. Returns nullopt when there is neither, so the caller can tell that there is nothing
// more to mention.
std::optional<std::string> wsImportMore(const std::vector<std::string>& opens, bool hides) {
    std::vector<std::string> lines;
    // A single entry has its own sentence and goes in as it is; two or more are joined into one
    // text by the list formatter.
    if (opens.size() == 1) lines.push_back(say<"ws.importOpensOne">(opens.front()));
    else if (!opens.empty()) lines.push_back(say<"ws.importOpens">(wendrix::Formatting::list(opens, "en")));
    if (hides) lines.push_back(say<"ws.importHides">());
    if (lines.empty()) return std::nullopt;
    // Added only after the empty check. If it were pushed earlier, lines would never be empty and
    // the function could not return nullopt.
    lines.push_back(say<"ws.importPlaceOnly">());
    std::string text;
    // Puts a space before each line except the first, while text is still empty. With one entry in
    // opens and hides set, three sentences are joined by two spaces.
    for (const auto& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

std::string wsImportMoreTitle(std::string_view name) { return say<"ws.importMoreTitle">(name); }
std::string wsImportAllow() { return say<"ws.importAllow">(); }

// Names a command in two stages: numbered families share one key per family and pass the number as
// a value, and the remaining commands have a key each in the switch.
std::string shelfCmd(ShelfCommand command) {
    using C = ShelfCommand;
    // A command without a number skips the range tests. One that has a number but lies outside the
    // four ranges goes on to the switch as well.
    if (const auto number = command.number()) {
        const std::int64_t n = *number;
        // These range tests rely on the order of the command values: each family must stay in one
        // unbroken run from its first member to its last. A command placed inside a run that also
        // has a number would take that family's text.
        if (command >= C::column1 && command <= C::column9) return say<"shelf.cmd.column">(n);
        if (command >= C::width1 && command <= C::width5) return say<"shelf.cmd.width">(n);
        if (command >= C::show1 && command <= C::show9) return say<"shelf.cmd.show">(n);
        if (command >= C::send1 && command <= C::send9) return say<"shelf.cmd.send">(n);
    }
    // The default label keeps the compiler from pointing out a command without a case, so a new
    // unnumbered command must be added here by hand; otherwise it gets the focusLeft text at the
    // end.
    switch (command) {
    case C::focusLeft: return say<"shelf.cmd.focusLeft">();
    case C::focusRight: return say<"shelf.cmd.focusRight">();
    case C::focusUp: return say<"shelf.cmd.focusUp">();
    case C::focusDown: return say<"shelf.cmd.focusDown">();
    case C::firstColumn: return say<"shelf.cmd.first">();
    case C::lastColumn: return say<"shelf.cmd.last">();
    case C::map: return say<"shelf.cmd.map">();
    case C::moveLeft: return say<"shelf.cmd.moveLeft">();
    case C::moveRight: return say<"shelf.cmd.moveRight">();
    case C::moveUp: return say<"shelf.cmd.moveUp">();
    case C::moveDown: return say<"shelf.cmd.moveDown">();
    case C::nextWidth: return say<"shelf.cmd.nextWidth">();
    case C::wider: return say<"shelf.cmd.wider">();
    case C::narrower: return say<"shelf.cmd.narrower">();
    case C::taller: return say<"shelf.cmd.taller">();
    case C::shorter: return say<"shelf.cmd.shorter">();
    case C::evenHeights: return say<"shelf.cmd.even">();
    case C::center: return say<"shelf.cmd.center">();
    case C::fullWidth: return say<"shelf.cmd.fullWidth">();
    case C::joinLeft: return say<"shelf.cmd.joinLeft">();
    case C::joinRight: return say<"shelf.cmd.joinRight">();
    case C::leaveLeft: return say<"shelf.cmd.leaveLeft">();
    case C::leaveRight: return say<"shelf.cmd.leaveRight">();
    case C::stackOrSplit: return say<"shelf.cmd.stackOrSplit">();
    case C::pinLeft: return say<"shelf.cmd.pinLeft">();
    case C::pinRight: return say<"shelf.cmd.pinRight">();
    // The underscore is needed because float is a C++ keyword; the catalog key does without it.
    case C::float_: return say<"shelf.cmd.float">();
    case C::showFloating: return say<"shelf.cmd.showFloating">();
    case C::fit: return say<"shelf.cmd.fit">();
    case C::fit1: return say<"shelf.cmd.fit1">();
    case C::fit2: return say<"shelf.cmd.fit2">();
    case C::fit3: return say<"shelf.cmd.fit3">();
    case C::fit2x2: return say<"shelf.cmd.fit2x2">();
    case C::fit1and2: return say<"shelf.cmd.fit1and2">();
    case C::fullScreen: return say<"shelf.cmd.fullScreen">();
    case C::pause: return say<"shelf.cmd.pause">();
    case C::toggleShelf: return say<"shelf.cmd.toggle">();
    default: break;  // the numbered families, handled above
    }
    return say<"shelf.cmd.focusLeft">();
}

// shelves and shelf are two different groups with their own texts. An unlisted group reads as
// shelf.
std::string shelfGroup(ShelfCommand::Group group) {
    using G = ShelfCommand::Group;
    switch (group) {
    case G::focus: return say<"shelf.group.focus">();
    case G::move: return say<"shelf.group.move">();
    case G::size: return say<"shelf.group.size">();
    case G::columns: return say<"shelf.group.columns">();
    case G::layouts: return say<"shelf.group.layouts">();
    case G::shelves: return say<"shelf.group.shelves">();
    case G::shelf: return say<"shelf.group.shelf">();
    }
    return say<"shelf.group.shelf">();
}

std::string shelfNoteCantResize(std::string_view appName) { return say<"shelf.note.cantResize">(appName); }
std::string shelfNoteTooShort(std::string_view appName) { return say<"shelf.note.tooShort">(appName); }
// The width goes in as a whole number, after the name; the check in say would reject a text for a
// number placeholder.
std::string shelfNoteTooNarrow(std::string_view appName, std::int64_t points) {
    return say<"shelf.note.tooNarrow">(appName, points);
}
// The singular text takes no value, since say refuses a value that the text has no placeholder
// for. Any count but 1, including 0, uses the plural.
std::string shelfNoteMost(std::int64_t count) { return count == 1 ? say<"shelf.note.most.one">() : say<"shelf.note.most">(count); }
std::string shelfNoteEmpty(std::int64_t shelf) { return say<"shelf.note.empty">(shelf); }
// Both forms name the product, but only the plural takes the count.
std::string shelfNotePutBack(std::string_view productName, std::int64_t count) {
    return count == 1 ? say<"shelf.note.putBack.one">(productName) : say<"shelf.note.putBack">(productName, count);
}
// Missing keys and empty keys both lead to the sentence without keys, so the note never shows a
// gap where a shortcut should be.
std::string shelfNoteOffShelf(std::optional<std::string_view> floatKeys) {
    if (!floatKeys || floatKeys->empty()) return say<"shelf.note.offShelf">();
    return say<"shelf.note.offShelfKeys">(*floatKeys);
}
std::string shelfNoteHasShelf() { return say<"shelf.note.hasShelf">(); }
std::string shelfNoteNoLeft() { return say<"shelf.note.noLeft">(); }
std::string shelfNoteNoRight() { return say<"shelf.note.noRight">(); }
std::string shelfNoteOnePin() { return say<"shelf.note.onePin">(); }
std::string shelfNotePinTooWide() { return say<"shelf.note.pinTooWide">(); }
std::string shelfNotePaused() { return say<"shelf.note.paused">(); }
std::string shelfNoteManagerRefuses() { return say<"shelf.note.managerRefuses">(); }
std::string shelfNoteNoShelf() { return say<"shelf.note.noShelf">(); }

// Picks the sentence from the type held in note.value and passes that type's own fields on. The
// two extra arguments are context that a note does not carry: productName is used only for
// PutBack, and floatKeys only for OffShelf.
std::string shelfNote(const ShelfNote& note, std::string_view productName, std::optional<std::string_view> floatKeys) {
    return std::visit(
        [&](const auto& n) -> std::string {
            using N = std::decay_t<decltype(n)>;
            // The branches must be if constexpr: the lambda is compiled once for each note type,
            // and a plain if would also compile n.points or n.count for types without such a
            // field.
            if constexpr (std::is_same_v<N, ShelfNote::CantResize>) return shelfNoteCantResize(n.name);
            else if constexpr (std::is_same_v<N, ShelfNote::TooShort>) return shelfNoteTooShort(n.name);
            else if constexpr (std::is_same_v<N, ShelfNote::TooNarrow>) return shelfNoteTooNarrow(n.name, n.points);
            else if constexpr (std::is_same_v<N, ShelfNote::MostInColumn>) return shelfNoteMost(n.most);
            else if constexpr (std::is_same_v<N, ShelfNote::EmptyShelf>) return shelfNoteEmpty(n.shelf);
            else if constexpr (std::is_same_v<N, ShelfNote::PutBack>) return shelfNotePutBack(productName, n.count);
            else if constexpr (std::is_same_v<N, ShelfNote::OffShelf>) return shelfNoteOffShelf(floatKeys);
            else if constexpr (std::is_same_v<N, ShelfNote::HasShelf>) return shelfNoteHasShelf();
            else if constexpr (std::is_same_v<N, ShelfNote::NoLeft>) return shelfNoteNoLeft();
            else if constexpr (std::is_same_v<N, ShelfNote::NoRight>) return shelfNoteNoRight();
            else if constexpr (std::is_same_v<N, ShelfNote::OnePin>) return shelfNoteOnePin();
            else if constexpr (std::is_same_v<N, ShelfNote::PinTooWide>) return shelfNotePinTooWide();
            else {
                // The last branch accepts only Paused. A note type added to the variant without a
                // branch above ends up here and stops the build, instead of being shown as paused.
                static_assert(std::is_same_v<N, ShelfNote::Paused>, "every note has a text");
                return shelfNotePaused();
            }
        },
        note.value);
}

} // namespace fenro::Words
