// Every symbol the application's views and the controller name is one the kit's painter draws:
// a name it lacks draws nothing, which no picture test sees where the symbol is small.

#include "fenro/app/glyphs/GlyphGeometry.h"
#include "fenro/app/settings/general/GeneralTab.h"
#include "fenro/app/settings/shortcuts/ShelfKeysSection.h"
#include "fenro/commands/Command.h"
#include "fenro/shelf/ShelfCommand.h"
#include "wendrix/views/paint/SymbolPainter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro {
namespace {

using wendrix::SymbolPainter;

TEST(SymbolNames, EveryNameTheViewsAndTheControllerUseIsKnown) {
    struct Case {
        const char* name;
        const char* where;
    };
    const std::vector<Case> named{
        // The controller's notes, shown as toasts.
        {"square.stack.3d.down.right", "CommandRuns: a window sent to the stack"},
        {"arrow.down.right.and.arrow.up.left", "CommandRuns: a window made smaller to fit"},
        {"rectangle.split.3x1", "ShelfControl: the shelf's notes"},
        {"rectangle.3.group", "WorkspaceRuns: the workspaces' notes"},
        {"exclamationmark.circle", "FenroModelRefusals: a refusal"},
        {"lock.fill", "FenroModelRefusals: no access"},
        // The panel.
        {"hand.raised", "Panel: the ignore button"},
        {"hand.raised.fill", "Panel: the ignored line"},
        {"pause.circle.fill", "Panel and the pointer tab: paused"},
        {"exclamationmark.triangle.fill", "Panel, banners, tabs and the guide: a warning"},
        {"chevron.left", "BackButton"},
        {"chevron.right", "MoreLayoutsButton"},
        // The settings window.
        {"info.circle", "the tabs' notes"},
        {"escape", "PointerTab: how to stop"},
        {"rectangle.inset.bottomright.filled", "ShelfTab: parking"},
        {"checkmark.circle.fill", "GeneralTab and the guide: access granted"},
        {"arrow.uturn.backward", "KeyColumns: the reset button"},
        {"chevron.down", "MenuButton and ResetMenuButton"},
        {"ellipsis", "MoreButton"},
        {"pencil", "YourLayoutRow and WorkspaceRow: change"},
        {"trash", "YourLayoutRow and WorkspaceRow: remove"},
        {"plus", "the add buttons"},
        {"minus", "ZoneChip"},
        {"minus.circle", "WorkspaceEditor: a removed entry"},
        {"checkmark", "SlotChip, WorkspaceEditor and StackListRow"},
        {"xmark", "RemoveButton"},
        {"magnifyingglass", "SearchBox"},
        // The guide, the shelf and the overlays.
        {"keyboard", "the guide's ready page"},
        {"macwindow", "the guide's welcome and the shelf's indicator"},
        {"plus.circle.fill", "the guide's welcome"},
        {"rectangle.split.2x1.fill", "the guide's access page"},
        {"app.dashed", "AppIcon and StackListRow: an application without an icon"},
    };
    for (const Case& c : named) EXPECT_TRUE(SymbolPainter::knows(c.name)) << c.name << " (" << c.where << ")";

    for (const bool granted : {true, false}) EXPECT_TRUE(SymbolPainter::knows(GeneralTab::accessSymbol(granted))) << granted;
    for (const ShelfCommand::Group group : ShelfCommand::Group::allCases())
        EXPECT_TRUE(SymbolPainter::knows(ShelfKeysSection::symbol(group))) << group.rawValue();
}

// The catalog's commands are drawn by their glyphs, some of them as a named symbol.
TEST(SymbolNames, EveryCommandsGlyphNamesAKnownSymbol) {
    for (const Command command : Command::allCases()) {
        const GlyphGeometry::Plan plan = GlyphGeometry::plan(command, std::nullopt, 60, 40);
        if (plan.symbol.empty()) continue;
        EXPECT_TRUE(SymbolPainter::knows(plan.symbol)) << plan.symbol << " for " << command.rawValue();
    }
}

} // namespace
} // namespace fenro
