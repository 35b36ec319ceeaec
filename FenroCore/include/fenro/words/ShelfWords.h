#pragma once

#include "fenro/shelf/ShelfCommand.h"
#include "fenro/shelf/ShelfNote.h"
#include "fenro/shelf/ShelfRule.h"
#include "fenro/shelf/ShelfSettings.h"
#include "fenro/shelf/ShelfSetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everything the user reads about the shelf: the shelf tab and its cards, the setup problems that
// keep a shelf from starting, its row in the menu-bar panel and the count by the menu-bar icon,
// the shelf shortcuts, the overlays, the map and the tab strip of a stacked column, the shelf
// lines of workspaces, the titles of the shelf commands and their groups, and the shelf's notes.
namespace fenro::Words {

std::string shelfSetupOpenDisplays();
std::string shelfTab();
std::string shelfDisplaysCard();
std::string shelfKeep();
std::string shelfWhat();
std::string shelfParking();
std::string shelfScreenReader();
std::string shelfColumnsCard();
std::string shelfStartWidth();
std::string shelfStartWidthDetail();
std::string shelfWidthSteps();
std::string shelfWidthStepsDetail();
std::string shelfLastTwo();
std::string shelfKeepHeights();
std::string shelfKeepHeightsDetail();
std::string shelfMostInColumn();
std::string shelfNewWindows();
std::string shelfMovingCard();
std::string shelfSwipeKeys();
std::string shelfGlide();
std::string shelfGlideDetail();
std::string shelfLookCard();
std::string shelfIndicator();
std::string shelfMenuCount();
std::string shelfMenuCountDetail();
std::string shelfBorder();
std::string shelfBorderWidth();
std::string shelfDim();
std::string shelfShelvesCard();
std::string shelfStop();
std::string shelfReset();
std::string shelfResetDone();
// The way back for a window left at a corner: the Center layout by its shortcut's text, or
// without one in the panel.
std::string shelfByHand(std::string_view centerKeys);
std::string shelfByHandNoKeys();
std::string shelfAppsCard();
std::string shelfAppsDetail();
std::string shelfAlwaysFloats();
std::string shelfStartsAt();
std::string shelfStartingWidthChoice();
std::string shelfAsSet();
std::string shelfOpensStart();
std::string shelfOpensEnd();
std::string shelfPanelTitle();
std::string shelfStart();
std::string shelfTurnOff();
std::string shelfKeysNote();
std::string shelfIndicatorTitle();
std::string shelfBorderTitle();
std::string shelfDimTitle();
// The names on the look sample's windows: the front one and the others.
std::string shelfSampleFront();
std::string shelfSampleOther();
std::string shelfMapTitle();
std::string shelfMapSearch();
std::string shelfMapHint();
std::string shelfMapOnScreen();
std::string shelfMapNone();
std::string shelfTabsTitle();
std::string wsHideOthers();
std::string wsHideOthersDetail();
std::string wsImportAdd();

// Where new windows open: "Beside the front window" or "At the end".
std::string shelf(ShelfSettings::NewWindowPlace place);
// When the shelf's icons show.
std::string shelfIndicator2(ShelfSettings::Indicator indicator);
// Where the icons sit: "Top" or "Bottom".
std::string shelfIndicator3(bool atTop);
// One line about an application's rule: "Always floats" when it floats, else its width's label
// and where it opens ("1/3, Opens at the end"), or "As set above" when it sets neither.
std::string shelf2(const ShelfRule& rule);
// A display of the shelf tab: its own name while there is only one display, else "Display 2,
// Studio Display" with `number` counted from 1.
std::string shelfDisplayName(std::int64_t number, std::string_view name, std::int64_t displayCount);
// "3 of 8": the focused column's place from 1 and the number of columns, and its spoken form.
std::string shelfCount(std::int64_t position, std::int64_t count);
std::string shelfCountSpoken(std::int64_t position, std::int64_t count);
// The spoken label of a width chip labelled with a fraction ("1/3").
std::string shelfWidthChip(std::string_view label);
// The label of a shelf command's second-shortcut field.
std::string shelfSecondKey(std::string_view commandTitle);
// An icon standing for `windows` windows (2 or more) of one application: "Notes and 2 more".
std::string shelfIconCount(std::string_view name, std::int64_t windows);
std::string shelfMapRow(std::int64_t number);
std::string shelfMapTabs(std::int64_t count);
std::string shelfRuleLabel(std::string_view appName);

// The setup problems that keep a shelf from starting, each a sentence.
std::string shelfSetupOther(std::string_view otherManager);
std::string shelfSetupCorner();
// The sentence of any setup problem.
std::string shelfSetup(const ShelfSetup::Issue& issue);
// The button beside a setup problem, opening the settings that mend it: Displays for a missing
// free corner, none for another window manager.
std::optional<std::string> shelfSetupButton(const ShelfSetup::Issue& issue);

// The shelf lines of workspaces and the question before a workspace file is added.
std::string wsShelfLine(std::int64_t columns);
std::string wsImportTitle(std::string_view name);
// `columns` is 0 for a workspace without a shelf.
std::string wsImportDetail(std::int64_t windows, std::int64_t columns);
// The second question of an import, when the workspace does more than place windows: the
// applications it opens (by name) and whether it hides the others. None when it does neither.
std::optional<std::string> wsImportMore(const std::vector<std::string>& opens, bool hides);
std::string wsImportMoreTitle(std::string_view name);
std::string wsImportAllow();

// A shelf command's title: the numbered columns, widths, shows and sends share one text with their
// number; every other command (the fits too) has its own.
std::string shelfCmd(ShelfCommand command);
std::string shelfGroup(ShelfCommand::Group group);

// The shelf's notes. `offShelf` tells how to put the window back when the float command has a key
// combination (`floatKeys`: its display text).
std::string shelfNoteCantResize(std::string_view appName);
std::string shelfNoteTooShort(std::string_view appName);
std::string shelfNoteTooNarrow(std::string_view appName, std::int64_t points);
std::string shelfNoteMost(std::int64_t count);
std::string shelfNoteEmpty(std::int64_t shelf);
std::string shelfNotePutBack(std::string_view productName, std::int64_t count);
std::string shelfNoteOffShelf(std::optional<std::string_view> floatKeys);
std::string shelfNoteHasShelf();
std::string shelfNoteNoLeft();
std::string shelfNoteNoRight();
std::string shelfNoteOnePin();
std::string shelfNotePinTooWide();
std::string shelfNotePaused();
// The shelf turned itself off: the window manager that took over does not move windows.
std::string shelfNoteManagerRefuses();
// A shelf command where no shelf runs: it does nothing.
std::string shelfNoteNoShelf();
// The text of any note: `productName` fills the put-back note, `floatKeys` the off-shelf one.
std::string shelfNote(const ShelfNote& note, std::string_view productName, std::optional<std::string_view> floatKeys);

} // namespace fenro::Words
