#include "ModelFixture.h"
#include "IdleShelf.h"

#include "fenro/controller/automation/FenroActions.h"
#include "fenro/controller/automation/LayoutQuery.h"
#include "fenro/controller/automation/ShelfActionQuery.h"
#include "fenro/controller/automation/WorkspaceQuery.h"
#include "fenro/settings/Automation.h"
#include "fenro/words/CommandWords.h"

namespace fenro::test {
namespace {

using Case = FenroIntentError::Case;

class RecordingShelf : public test::IdleShelf {
public:
    void runShelfCommand(ShelfCommand command, std::optional<std::string>) override {
        sent.emplace_back(command.rawValue());
    }
    std::vector<std::string> sent;
};

class Actions : public ModelFixture {
protected:
    Actions() {
        arrangeServices = [this](FenroModel::Services& services) { services.shelf = shelf; };
    }
    FenroModel& makeWithItems() {
        auto& m = make();
        m.change([](FenroSettings& s) {
            ASSERT_TRUE(s.addCustomLayout(quarterLayout()));
            ASSERT_TRUE(s.addWorkspace(Workspace::make("0000aaaa", "First", std::nullopt, {})));
            ASSERT_TRUE(s.addWorkspace(Workspace::make("0000bbbb", "Second", std::nullopt, {})));
        });
        return m;
    }
    static std::vector<std::string> idsOf(const std::vector<AutomationEntity>& entities) {
        std::vector<std::string> ids;
        for (const auto& e : entities) ids.push_back(e.id);
        return ids;
    }
    std::shared_ptr<RecordingShelf> shelf = std::make_shared<RecordingShelf>();
};

TEST_F(Actions, WithoutTheControllerEveryActionIsNotReadyButAnUnknownLayoutName) {
    FenroActions actions(nullptr);
    const std::vector<std::pair<std::string, FenroActions::Result>> cases{
        {"move leftHalf", actions.moveWindow("leftHalf")},
        {"move custom", actions.moveWindow("custom.0000abcd")},
        {"move nosuch", actions.moveWindow("nosuch")},
        {"restore", actions.restoreWindow()},
        {"tile", actions.tileWindows()},
        {"side", actions.setSideApp()},
        {"ignore", actions.ignoreApp()},
        {"shortcuts", actions.showShortcuts()},
        {"workspace", actions.runWorkspace("0000aaaa")},
        {"shelf", actions.shelfAction("focusLeft")},
        {"column", actions.focusColumn(1)},
    };
    for (const auto& [name, result] : cases) {
        ASSERT_TRUE(result) << name;
        EXPECT_EQ(result->kind, name == "move nosuch" ? Case::noLayout : Case::notReady) << name;
    }
    EXPECT_EQ(actions.moveWindow("nosuch")->text(), "That layout is not in this version.");
    EXPECT_EQ(actions.restoreWindow()->text(), "The app is still starting. Try again in a moment.");
}

TEST_F(Actions, NamesThatNameNothingGiveTheirErrors) {
    auto& m = makeWithItems();
    FenroActions actions(&m);
    EXPECT_EQ(actions.moveWindow("custom.0badc0de"), FenroIntentError::of(Case::noLayout));
    EXPECT_EQ(actions.moveWindow("shape.grid(2,1,0,0,1,1)"), FenroIntentError::of(Case::noLayout));
    EXPECT_EQ(actions.focusColumn(0), FenroIntentError::of(Case::noLayout));
    EXPECT_EQ(actions.focusColumn(10), FenroIntentError::of(Case::noLayout));
    EXPECT_EQ(actions.shelfAction("nosuch"), FenroIntentError::of(Case::noLayout));
    m.edits().deleteWorkspace("0000bbbb");
    const auto gone = actions.runWorkspace("0000bbbb");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->text(), "That workspace is gone. Pick another.");
    EXPECT_TRUE(shelf->sent.empty());

    EXPECT_FALSE(actions.focusColumn(3));
    EXPECT_FALSE(actions.shelfAction("map"));
    EXPECT_EQ(shelf->sent, (std::vector<std::string>{"column3", "map"}));
}

TEST_F(Actions, MoveWindowPicksTheWindowItIsToldWhateverThePointerSettingSays) {
    auto& m = makeWithItems();
    m.change([](FenroSettings& s) { s.pointer.shortcutsUnderPointer = true; });
    const auto front = frontWindow(start);
    const auto otherPid = desktop.addApp("com.example.viewer", "Viewer");
    const auto other = desktop.addWindow(otherPid, {800, 400, 300, 200});
    desktop.bringToFront(front);
    m.hooks.underPointer = [&] {
        return std::optional<WindowMover::Under>(WindowMover::Under{WindowMover::Under::Other{AppWindow{other, otherPid}, 7}});
    };
    FenroActions actions(&m);

    EXPECT_FALSE(actions.moveWindow("leftHalf", WindowChoice{WindowChoice::Value::front}));
    EXPECT_EQ(frameOf(front), leftHalf);
    EXPECT_EQ(frameOf(other), (wendrix::Rect{800, 400, 300, 200}));

    EXPECT_FALSE(actions.moveWindow("rightHalf", WindowChoice{WindowChoice::Value::underPointer}));
    EXPECT_EQ(frameOf(other), (wendrix::Rect{720, 25, 720, 875}));

    EXPECT_FALSE(actions.moveWindow("custom.0000abcd", WindowChoice{WindowChoice::Value::underPointer}));
    EXPECT_EQ(frameOf(other), (wendrix::Rect{0, 25, 720, 438}));

    EXPECT_FALSE(actions.moveWindow("restore"));
    EXPECT_EQ(frameOf(front), start) << "restore, found by its name, puts the front window back";
}

TEST_F(Actions, AControllerRefusalFailsTheActionAndIsStillReportedAsForAShortcut) {
    auto& m = makeWithItems();
    std::vector<std::string> heard;
    m.hooks.refused = [&](const std::string& reason) { heard.push_back(reason); };
    FenroActions actions(&m);

    const auto result = actions.moveWindow("leftHalf");
    EXPECT_EQ(result, (FenroIntentError{Case::refused, "no front app (leftHalf)"}));
    EXPECT_EQ(result->text(), "no front app (leftHalf)");
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(count("refused: no front app (leftHalf)"), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"no front app (leftHalf)"})) << "the earlier listener stays";
    ASSERT_TRUE(m.hooks.refused);

    EXPECT_FALSE(actions.runWorkspace("0000aaaa")) << "an empty workspace runs: nothing to place is no refusal";
    desktop.setWindowManagerPresent(false);
    const auto noAccess = actions.runWorkspace("0000aaaa");
    ASSERT_TRUE(noAccess) << "a workspace run that is refused fails the action";
    EXPECT_EQ(noAccess->kind, Case::refused);
    desktop.setWindowManagerPresent(true);

    frontWindow(start);
    EXPECT_FALSE(actions.tileWindows(TileLayout{TileLayout::Value::grid}));
    EXPECT_FALSE(actions.showShortcuts());
    EXPECT_EQ(sheets, 1);
}

TEST_F(Actions, IgnoreAppPutsTheFrontApplicationOnTheListAndTakesItOff) {
    auto& m = makeWithItems();
    frontWindow(start);
    FenroActions actions(&m);
    EXPECT_FALSE(actions.ignoreApp(true));
    ASSERT_EQ(m.settings().ignored.size(), 1u);
    EXPECT_EQ(m.settings().ignored[0].scope, IgnoreScope::keys);
    EXPECT_FALSE(actions.ignoreApp(false));
    EXPECT_TRUE(m.settings().ignored.empty());
}

TEST_F(Actions, LayoutQueries) {
    auto& m = makeWithItems();
    const std::vector<std::string> ids{"leftHalf", "custom.0badc0de", "restore", "leftHalf", "custom.0000abcd"};
    EXPECT_EQ(idsOf(LayoutQuery::forIds(&m, ids)),
              (std::vector<std::string>{"leftHalf", "restore", "leftHalf", "custom.0000abcd"}));
    const std::vector<std::string> shapes{"shape.grid(2,1,0,0,1,1)"};
    EXPECT_TRUE(LayoutQuery::forIds(&m, shapes).empty());

    const auto suggested = idsOf(LayoutQuery::suggested(&m));
    for (const char* hidden : {"restore", "showShortcuts"}) {
        EXPECT_EQ(std::count(suggested.begin(), suggested.end(), hidden), 0) << hidden;
    }
    EXPECT_EQ(suggested.back(), "custom.0000abcd");
    const auto all = LayoutQuery::all(&m);
    EXPECT_EQ(all.size(), Automation::offeredCommands().size() + 1);
    EXPECT_EQ(all.back(), (AutomationEntity{"custom.0000abcd", "Quarter", std::nullopt}));
    EXPECT_EQ(LayoutQuery::all(nullptr).size(), Automation::offeredCommands().size());

    const auto half = LayoutQuery::command("leftHalf");
    EXPECT_EQ(half.title, Words::cmd2(Command::leftHalf));
    EXPECT_EQ(half.subtitle, Words::cmdDetail(Command::leftHalf));
}

TEST_F(Actions, WorkspaceAndShelfQueries) {
    auto& m = makeWithItems();
    const std::vector<std::string> ids{"0000bbbb", "0000aaaa", "0000bbbb", "0badc0de"};
    EXPECT_EQ(WorkspaceQuery::forIds(&m, ids), (std::vector<AutomationEntity>{{"0000aaaa", "First", std::nullopt},
                                                                               {"0000bbbb", "Second", std::nullopt}}));
    EXPECT_EQ(WorkspaceQuery::suggested(&m).size(), 2u);
    EXPECT_TRUE(WorkspaceQuery::all(nullptr).empty());

    EXPECT_EQ(idsOf(ShelfActionQuery::suggested()),
              (std::vector<std::string>{"focusLeft", "focusRight", "nextWidth", "fullWidth", "fit", "map", "toggleShelf"}));
    EXPECT_EQ(ShelfActionQuery::all().size(), ShelfCommand::count);
    EXPECT_EQ(ShelfActionQuery::entity("nosuch").title, "nosuch");
    const std::vector<std::string> shelfIds{"map", "nosuch", "fit"};
    EXPECT_EQ(idsOf(ShelfActionQuery::forIds(shelfIds)), (std::vector<std::string>{"map", "fit"}));
}

TEST_F(Actions, ChoiceListsReadTheirRawNames) {
    EXPECT_EQ(TileLayout::allCases().size(), 7u);
    for (const TileLayout t : TileLayout::allCases()) EXPECT_EQ(TileLayout::fromRaw(t.rawValue()), t);
    EXPECT_EQ(TileLayout::fromRaw("mirror")->command(), Command::reverseAll);
    EXPECT_EQ(TileLayout::fromRaw("appCascade")->title(), "Cascade the front app's windows");
    EXPECT_FALSE(TileLayout::fromRaw("Grid"));
    EXPECT_EQ(WindowChoice::fromRaw("underPointer")->title(), "The window under the pointer");
    EXPECT_FALSE(WindowChoice::fromRaw("pointer"));
    EXPECT_EQ(SideChoice::fromRaw("right")->title(), "On the right");
}

} // namespace
} // namespace fenro::test
