#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The user's own layouts (card, list and editor), the workspaces (card, rows, editor and
// entries), the shortcut sheet's section of both, and the notes after one is removed and after
// a workspace has run. `app` is the application's display name.
namespace fenro::Words {

std::string yoursCard();
std::string yoursNone();
std::string yoursLimits();
std::string yoursAdd();
std::string yoursNewTitle();
std::string yoursChangeTitle();
std::string yoursName();
std::string yoursKind();
std::string yoursColumns();
std::string yoursRows();
std::string yoursGridHint();
std::string yoursFirstCorner();
std::string yoursPercentUnit();
std::string yoursPercentHint();
std::string yoursPointsHint();
std::string yoursTooBig();
std::string yoursUseFront();
std::string yoursUseFrontNone();
std::string yoursShortcut();
std::string yoursSave();
std::string sheetYours();
std::string wsCard();
std::string wsSaveOpen();
std::string wsNew();
std::string wsRun();
std::string wsEmpty();
std::string wsLaunch();
std::string wsLaunchDetail();
std::string wsAuto();
std::string wsAutoOff();
std::string wsOwnDisplay();
std::string wsAsSaved();

// The name of a new layout, "Layout 2": the first number from 1 up whose name is not in `taken`.
std::string yoursNewName(std::span<const std::string> taken);
// The spoken label of a row's edit button, naming the layout or workspace.
std::string yoursChange(std::string_view name);
// The note after a layout or a workspace was removed.
std::string yoursRemoved(std::string_view name);
// The help of an add button once its list holds `limit` items.
std::string yoursAtMost(std::int64_t limit);
// The spoken label of a grid cell, both counted from 1.
std::string yoursCell(std::int64_t column, std::int64_t row);
// The name of a kind of layout: "grid", "percent", and anything else as points.
std::string yoursKind(std::string_view kind);
// The name of a field of the percent and points forms: 0 left, 1 top, 2 width, anything else height.
std::string yoursField(std::int64_t field);
std::string yoursUseFrontDetail(std::string_view frontApp);

std::string wsDetail(std::string_view app);
std::string wsRunNamed(std::string_view name);
// A workspace row's summary: "1 window", "3 windows", followed by ", runs when the displays
// change" when it runs by itself.
std::string wsSummary(std::int64_t entries, bool runsByItself);
std::string wsOrder(std::string_view app);
// What running by itself means for an arrangement of `displays` displays.
std::string wsAutoDetail(std::int64_t displays);
// The name of a new workspace, "Workspace 2", chosen like `yoursNewName`.
std::string wsNewName(std::span<const std::string> taken);
// The note after a run: how many windows were placed, then each skip's sentence in order, all
// joined by single spaces.
std::string wsRan(std::string_view name, std::int64_t placed, std::span<const std::string> skips);
std::string wsEntryLayout(std::string_view appName);
std::string wsEntryDisplay(std::string_view appName);

} // namespace fenro::Words
