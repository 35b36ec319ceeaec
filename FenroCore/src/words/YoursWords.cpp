/*
 * Builds the texts for custom layouts and workspaces through fixed keys given to `say`. Besides
 * plain lookups it picks singular or counted forms, maps kinds and field numbers to keys, and
 * builds some texts out of others. The two functions for new names share `firstFree`, which
 * numbers a name until it differs from those already taken. No state is kept, so a caller must
 * pass the current names each time.
 */
#include "fenro/words/YoursWords.h"

#include "Say.h"

#include <algorithm>

namespace fenro::Words {

using detail::say;

namespace {

// Tries `name(1)`, `name(2)` and so on, and returns the first text not in `taken`. If the texts
// for 1 and 3 are taken, the result is the one for 2, so gaps are filled. The loop has no other
// exit: `name` must give a different text for each number, or it might never end.
template <class Name>
std::string firstFree(std::span<const std::string> taken, Name name) {
    // Among n + 1 numbers at least one is free when n names are taken.
    for (std::int64_t number = 1;; ++number) {
        std::string candidate = name(number);
        // The whole text is compared exactly, so a name that differs only in case or spacing
        // doesn't block a candidate.
        if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) return candidate;
    }
}

} // namespace

std::string yoursCard() { return say<"yours.card">(); }
std::string yoursNone() { return say<"yours.none">(); }
std::string yoursLimits() { return say<"yours.limits">(); }
std::string yoursAdd() { return say<"yours.add">(); }
std::string yoursNewTitle() { return say<"yours.newTitle">(); }
std::string yoursChangeTitle() { return say<"yours.changeTitle">(); }
std::string yoursName() { return say<"yours.name">(); }
std::string yoursKind() { return say<"yours.kind">(); }
std::string yoursColumns() { return say<"yours.columns">(); }
std::string yoursRows() { return say<"yours.rows">(); }
std::string yoursGridHint() { return say<"yours.gridHint">(); }
std::string yoursFirstCorner() { return say<"yours.firstCorner">(); }
std::string yoursPercentUnit() { return say<"yours.percentUnit">(); }
std::string yoursPercentHint() { return say<"yours.percentHint">(); }
std::string yoursPointsHint() { return say<"yours.pointsHint">(); }
std::string yoursTooBig() { return say<"yours.tooBig">(); }
std::string yoursUseFront() { return say<"yours.useFront">(); }
std::string yoursUseFrontNone() { return say<"yours.useFrontNone">(); }
std::string yoursShortcut() { return say<"yours.shortcut">(); }
std::string yoursSave() { return say<"yours.save">(); }
std::string sheetYours() { return say<"sheet.yours">(); }
std::string wsCard() { return say<"ws.card">(); }
std::string wsSaveOpen() { return say<"ws.saveOpen">(); }
std::string wsNew() { return say<"ws.new">(); }
std::string wsRun() { return say<"ws.run">(); }
std::string wsEmpty() { return say<"ws.empty">(); }
std::string wsLaunch() { return say<"ws.launch">(); }
std::string wsLaunchDetail() { return say<"ws.launchDetail">(); }
std::string wsAuto() { return say<"ws.auto">(); }
std::string wsAutoOff() { return say<"ws.autoOff">(); }
std::string wsOwnDisplay() { return say<"ws.ownDisplay">(); }
std::string wsAsSaved() { return say<"ws.asSaved">(); }

std::string yoursNewName(std::span<const std::string> taken) {
    return firstFree(taken, [](std::int64_t n) { return say<"yours.newName">(n); });
}
std::string yoursChange(std::string_view name) { return say<"yours.change">(name); }
std::string yoursRemoved(std::string_view name) { return say<"yours.removed">(name); }
std::string yoursAtMost(std::int64_t limit) { return say<"yours.atMost">(limit); }
// Column first, then row; both are integers, so a swap would go unnoticed by the compiler.
std::string yoursCell(std::int64_t column, std::int64_t row) { return say<"yours.cell">(column, row); }

// Expects the kind's identifier, not a text for people. Anything but "grid" and "percent",
// including an empty view, is worded as points. The overload without arguments gives a different
// text, `yours.kind`.
std::string yoursKind(std::string_view kind) {
    if (kind == "grid") return say<"yours.kind.grid">();
    if (kind == "percent") return say<"yours.kind.percent">();
    return say<"yours.kind.points">();
}

std::string yoursField(std::int64_t field) {
    switch (field) {
    case 0: return say<"yours.field.left">();
    case 1: return say<"yours.field.top">();
    case 2: return say<"yours.field.width">();
    // Field 3 and any number outside 0 to 2 end up here.
    default: return say<"yours.field.height">();
    }
}

std::string yoursUseFrontDetail(std::string_view frontApp) { return say<"yours.useFrontDetail">(frontApp); }

std::string wsDetail(std::string_view app) { return say<"ws.detail">(app); }
std::string wsRunNamed(std::string_view name) { return say<"ws.runNamed">(name); }

// Works in two steps: first the count text, then, for a workspace that runs by itself, that
// finished text becomes the value inside `ws.summary.auto`. With 1 entry and `runsByItself` set,
// `ws.summary.one` is thus wrapped by the second text.
std::string wsSummary(std::int64_t entries, bool runsByItself) {
    std::string count = entries == 1 ? say<"ws.summary.one">() : say<"ws.summary">(entries);
    if (!runsByItself) return count;
    return say<"ws.summary.auto">(count);
}

std::string wsOrder(std::string_view app) { return say<"ws.order">(app); }

// Only exactly 1 display takes the singular; 0 falls to the counted text.
std::string wsAutoDetail(std::int64_t displays) {
    if (displays == 1) return say<"ws.autoDetail.one">();
    return say<"ws.autoDetail">(displays);
}

std::string wsNewName(std::span<const std::string> taken) {
    return firstFree(taken, [](std::int64_t n) { return say<"ws.newName">(n); });
}

// The skips must arrive already worded, since they are added as they are, each after one space.
// With 2 placed and two skips, the note is the counted text, a space, the first skip, a space and
// the second. No skips leaves the first text alone.
std::string wsRan(std::string_view name, std::int64_t placed, std::span<const std::string> skips) {
    std::string note = placed == 1 ? say<"ws.ran.one">(name) : say<"ws.ran">(name, placed);
    for (const std::string& skip : skips) note += " " + skip;
    return note;
}

std::string wsEntryLayout(std::string_view appName) { return say<"ws.entryLayout">(appName); }
std::string wsEntryDisplay(std::string_view appName) { return say<"ws.entryDisplay">(appName); }

} // namespace fenro::Words
