/*
 * Tests the automation actions, and the queries that list what they can be given, on a controller
 * over the simulated desktop. An action reports through a callback: an empty result means it was
 * carried out, an error says why not. Where the answer comes before the call returns, tests use
 * `reply`; those that hold back the desktop's answers pass callbacks of their own.
 * `RecordingShelf` stands in for the shelf, so a test decides where one runs and reads which
 * commands reached it.
 */
#include "ModelFixture.h"
#include "IdleShelf.h"

#include "fenro/controller/automation/FenroActions.h"
#include "fenro/controller/automation/LayoutQuery.h"
#include "fenro/controller/automation/ShelfActionQuery.h"
#include "fenro/controller/automation/WorkspaceQuery.h"
#include "fenro/settings/Automation.h"
#include "fenro/words/CommandWords.h"
#include "fenro/controller/model/RectText.h"
#include "fenro/windows/WindowMover.h"

#include <functional>
#include <set>

namespace fenro::test {
namespace {

using Case = FenroIntentError::Case;

// A shelf running on the displays it is given, which records the commands it is handed.
class RecordingShelf : public test::IdleShelf {
public:
    // Derived from the display set, so emptying `displays` is all it takes to have no shelf
    // running.
    bool running() const override { return !displays.empty(); }
    std::set<std::string> displaysWithShelf() const override { return displays; }
    void runShelfCommand(ShelfCommand command, std::optional<std::string>) override {
        // The raw name is kept, so tests compare plain text such as "column3"; the second argument
        // is not recorded.
        sent.emplace_back(command.rawValue());
    }
    std::set<std::string> displays;
    std::vector<std::string> sent;
};

// What an action replied, when it replied before the call returned (the simulated desktop
// answers every write at once).
struct Replied {
    bool replied = false;
    FenroActions::Result result;
};

// Runs an action and returns its result, failing the test if the callback comes twice or not at
// all. Use it only where the answer comes before the call returns: the callback writes to the
// local `heard`, which is gone afterwards.
template <class Call>
FenroActions::Result reply(Call call) {
    Replied heard;
    call([&heard](const FenroActions::Result& result) {
        EXPECT_FALSE(heard.replied) << "an action replies once";
        heard = {true, result};
    });
    EXPECT_TRUE(heard.replied);
    return heard.result;
}

class Actions : public ModelFixture {
protected:
    Actions() {
        // `make` runs this just before the controller is built. The test and the controller then
        // share one shelf object, so changing its `displays` later takes effect at once.
        arrangeServices = [this](FenroModel::Services& services) { services.shelf = shelf; };
    }
    FenroModel& makeWithItems() {
        auto& m = make();
        // A failed ASSERT_TRUE here leaves only the lambda, not the test, which goes on with the
        // items added so far.
        m.change([](FenroSettings& s) {
            ASSERT_TRUE(s.addCustomLayout(quarterLayout()));
            ASSERT_TRUE(s.addWorkspace(Workspace::make("0000aaaa", "First", std::nullopt, {})));
            ASSERT_TRUE(s.addWorkspace(Workspace::make("0000bbbb", "Second", std::nullopt, {})));
        });
        return m;
    }
    // The shelf runs on every display.
    void shelfOn(FenroModel& m) {
        const auto identifiers = m.shelfControl().shelfScreens().identifiers;
        shelf->displays = {identifiers.begin(), identifiers.end()};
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
    using Reply = FenroActions::Reply;
    const std::vector<std::pair<std::string, FenroActions::Result>> cases{
        {"move leftHalf", reply([&](Reply r) { actions.moveWindow("leftHalf", {}, r); })},
        {"move custom", reply([&](Reply r) { actions.moveWindow("custom.0000abcd", {}, r); })},
        {"move nosuch", reply([&](Reply r) { actions.moveWindow("nosuch", {}, r); })},
        {"restore", reply([&](Reply r) { actions.restoreWindow(r); })},
        {"tile", reply([&](Reply r) { actions.tileWindows({}, r); })},
        {"side", reply([&](Reply r) { actions.setSideApp({}, r); })},
        {"ignore", reply([&](Reply r) { actions.ignoreApp(true, r); })},
        {"shortcuts", reply([&](Reply r) { actions.showShortcuts(r); })},
        {"workspace", reply([&](Reply r) { actions.runWorkspace("0000aaaa", r); })},
        {"shelf", reply([&](Reply r) { actions.shelfAction("focusLeft", r); })},
        {"column", reply([&](Reply r) { actions.focusColumn(1, r); })},
    };
    for (const auto& [name, result] : cases) {
        ASSERT_TRUE(result) << name;
        // Of the three moves, only "nosuch" can be judged without the controller; a custom id
        // could name a layout in its settings, so it gets notReady.
        EXPECT_EQ(result->kind, name == "move nosuch" ? Case::noLayout : Case::notReady) << name;
    }
    EXPECT_EQ(reply([&](Reply r) { actions.moveWindow("nosuch", {}, r); })->text(), "That layout is not in this version.");
    EXPECT_EQ(reply([&](Reply r) { actions.restoreWindow(r); })->text(), "The app is still starting. Try again in a moment.");
}

TEST_F(Actions, NamesThatNameNothingGiveTheirErrorsNamingWhatIsWrong) {
    using Reply = FenroActions::Reply;
    auto& m = makeWithItems();
    shelfOn(m);
    FenroActions actions(&m);
    // An id of the right form that no layout carries is an unknown layout now that there is a
    // controller to ask; without one, a custom id gets notReady.
    EXPECT_EQ(reply([&](Reply r) { actions.moveWindow("custom.0badc0de", {}, r); }), FenroIntentError::of(Case::noLayout));
    EXPECT_EQ(reply([&](Reply r) { actions.moveWindow("shape.grid(2,1,0,0,1,1)", {}, r); }), FenroIntentError::of(Case::noLayout));
    struct Named {
        std::function<void(Reply)> call;
        FenroIntentError error;
        std::string text;
    };
    // Columns are tried just outside 1 to 9 and at the largest int, which must come back whole in
    // the message. In the last case the error keeps all 100,000 characters, while its text cuts
    // the name to `longestName` and adds an ellipsis.
    const std::vector<Named> named{
        {[&](Reply r) { actions.focusColumn(0, r); }, {Case::noColumn, "0"}, "No column 0: a shelf's columns are 1 to 9."},
        {[&](Reply r) { actions.focusColumn(10, r); }, {Case::noColumn, "10"}, "No column 10: a shelf's columns are 1 to 9."},
        {[&](Reply r) { actions.focusColumn(2147483647, r); }, {Case::noColumn, "2147483647"},
         "No column 2147483647: a shelf's columns are 1 to 9."},
        {[&](Reply r) { actions.shelfAction("nosuch", r); }, {Case::noShelfAction, "nosuch"}, "No shelf action named \"nosuch\"."},
        {[&](Reply r) { actions.shelfAction(std::string(100'000, 'x'), r); }, {Case::noShelfAction, std::string(100'000, 'x')},
         "No shelf action named \"" + std::string(FenroIntentError::longestName, 'x') + "…\"."},
    };
    for (const auto& c : named) {
        const auto result = reply(c.call);
        ASSERT_TRUE(result) << c.text;
        EXPECT_EQ(*result, c.error) << c.text;
        EXPECT_EQ(result->text(), c.text);
    }
    m.edits().deleteWorkspace("0000bbbb");
    const auto gone = reply([&](Reply r) { actions.runWorkspace("0000bbbb", r); });
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->text(), "That workspace is gone. Pick another.");
    EXPECT_TRUE(shelf->sent.empty());

    // Valid calls do get through to the shelf, and `focusColumn(3)` arrives as the ordinary
    // command "column3".
    EXPECT_FALSE(reply([&](Reply r) { actions.focusColumn(3, r); }));
    EXPECT_FALSE(reply([&](Reply r) { actions.shelfAction("map", r); }));
    EXPECT_EQ(shelf->sent, (std::vector<std::string>{"column3", "map"}));
}

TEST_F(Actions, ShelfActionsWithNoShelfRunningAreRefusedWithTheNoteTheUserSees) {
    using Reply = FenroActions::Reply;
    auto& m = makeWithItems();
    FenroActions actions(&m);
    const std::vector<std::pair<std::string, std::function<void(Reply)>>> cases{
        {"shelf.focusLeft", [&](Reply r) { actions.shelfAction("focusLeft", r); }},
        {"shelf.column3", [&](Reply r) { actions.focusColumn(3, r); }},
        {"shelf.map", [&](Reply r) { actions.shelfAction("map", r); }},
    };
    int beeps = desktop.beeps;
    for (const auto& [name, call] : cases) {
        // Toasts are cleared for each case because exactly one is expected. The log lines pile up,
        // but each carries its own command name and can still be counted as 1.
        toasts.clear();
        const auto result = reply(call);
        EXPECT_EQ(result, (FenroIntentError{Case::refused, "There is no shelf on this display."})) << name;
        ASSERT_EQ(toasts.size(), 1u) << name;
        EXPECT_EQ(toasts[0].text, "There is no shelf on this display.");
        // The expected count rises with the loop: one more beep for each refusal, so none is
        // silent or doubled.
        EXPECT_EQ(desktop.beeps, ++beeps) << name;
        EXPECT_EQ(count("refused: no shelf on the display (" + name + ")"), 1) << name;
    }
    EXPECT_TRUE(shelf->sent.empty());
    EXPECT_FALSE(reply([&](Reply r) { actions.shelfAction("toggleShelf", r); })) << "turning the shelf on needs none running";
}

TEST_F(Actions, MoveWindowPicksTheWindowItIsToldWhateverThePointerSettingSays) {
    using Reply = FenroActions::Reply;
    auto& m = makeWithItems();
    // With this setting on, an action that ignored its window argument could pick the window under
    // the pointer instead of the front one.
    m.change([](FenroSettings& s) { s.pointer.shortcutsUnderPointer = true; });
    const auto front = frontWindow(start);
    const auto otherPid = desktop.addApp("com.example.viewer", "Viewer");
    const auto other = desktop.addWindow(otherPid, {800, 400, 300, 200});
    desktop.bringToFront(front);
    // Answers with the viewer's window wherever the simulated pointer is.
    m.hooks.underPointer = [&] {
        return std::optional<WindowMover::Under>(WindowMover::Under{WindowMover::Under::Other{AppWindow{other, otherPid}, 7}});
    };
    FenroActions actions(&m);

    EXPECT_FALSE(reply([&](Reply r) { actions.moveWindow("leftHalf", WindowChoice{WindowChoice::Value::front}, r); }));
    EXPECT_EQ(frameOf(front), leftHalf);
    EXPECT_EQ(frameOf(other), (wendrix::Rect{800, 400, 300, 200}));

    EXPECT_FALSE(reply([&](Reply r) { actions.moveWindow("rightHalf", WindowChoice{WindowChoice::Value::underPointer}, r); }));
    EXPECT_EQ(frameOf(other), (wendrix::Rect{720, 25, 720, 875}));

    // The custom layout takes 50% each way: 1440 / 2 = 720 wide and 875 / 2 = 437.5 high, rounded
    // to 438.
    EXPECT_FALSE(reply([&](Reply r) { actions.moveWindow("custom.0000abcd", WindowChoice{WindowChoice::Value::underPointer}, r); }));
    EXPECT_EQ(frameOf(other), (wendrix::Rect{0, 25, 720, 438}));

    // No window is chosen here, and the front window is restored even though the viewer's was
    // moved last and the pointer setting is on.
    EXPECT_FALSE(reply([&](Reply r) { actions.moveWindow("restore", {}, r); }));
    EXPECT_EQ(frameOf(front), start) << "restore, found by its name, puts the front window back";
}

TEST_F(Actions, AControllerRefusalFailsTheActionWithTheNotesWordsAndIsStillReportedAsForAShortcut) {
    using Reply = FenroActions::Reply;
    auto& m = makeWithItems();
    FenroActions actions(&m);

    const auto result = reply([&](Reply r) { actions.moveWindow("leftHalf", {}, r); });
    EXPECT_EQ(result, (FenroIntentError{Case::refused, "No window to move"}));
    EXPECT_EQ(result->text(), "No window to move");
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_EQ(count("refused: no front app (leftHalf)"), 1);

    EXPECT_FALSE(reply([&](Reply r) { actions.runWorkspace("0000aaaa", r); })) << "an empty workspace runs: nothing to place is no refusal";
    // The same workspace ran a moment ago, so the missing window manager is the only thing that
    // can cause this refusal.
    desktop.setWindowManagerPresent(false);
    const auto noAccess = reply([&](Reply r) { actions.runWorkspace("0000aaaa", r); });
    ASSERT_TRUE(noAccess) << "a workspace run that is refused fails the action";
    EXPECT_EQ(noAccess->kind, Case::refused);
    desktop.setWindowManagerPresent(true);

    const auto window = frontWindow(start);
    const auto oneDisplay = reply([&](Reply r) { actions.moveWindow("nextDisplay", {}, r); });
    EXPECT_EQ(oneDisplay, (FenroIntentError{Case::refused, "There is only 1 display"}));
    EXPECT_EQ(count("refused: nothing to do for nextDisplay (nextDisplay)"), 1) << "the log keeps its own words";
    EXPECT_EQ(frameOf(window), start);

    EXPECT_FALSE(reply([&](Reply r) { actions.tileWindows(TileLayout{TileLayout::Value::grid}, r); }));
    EXPECT_FALSE(reply([&](Reply r) { actions.showShortcuts(r); }));
    EXPECT_EQ(sheets, 1);
}

TEST_F(Actions, AMoveRepliesOnlyOnceItsWritesHaveLandedAndWithNoAnswerWhenTheirBoundPasses) {
    auto& m = makeWithItems();
    const auto window = frontWindow(start);
    // From here writes wait until the test answers them, so the reply comes after `moveWindow`
    // returns and `reply` cannot be used.
    desktop.holdAnswers();
    FenroActions actions(&m);
    std::vector<FenroActions::Result> replies;
    // Appends rather than overwrites, so a second reply to the same move would show up in the
    // count.
    const auto heard = [&](const FenroActions::Result& result) { replies.push_back(result); };

    actions.moveWindow("leftHalf", {}, heard);
    EXPECT_TRUE(replies.empty()) << "the write is out: no reply yet";
    desktop.answerAll();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0]);
    EXPECT_EQ(frameOf(window), leftHalf);

    actions.moveWindow("rightHalf", {}, heard);
    // This write is never answered. The clock stops 0.1 seconds short of the bound, then moves 0.2
    // on, ending 0.1 past it, so the timeout is pinned from both sides.
    queue.advance(WindowMover::commandBound - 0.1);
    EXPECT_EQ(replies.size(), 1u) << "within the bound the write may still be answered";
    queue.advance(0.2);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1], FenroIntentError::of(Case::noAnswer));
    EXPECT_EQ(replies[1]->text(), "The window manager did not answer in time.");
    EXPECT_EQ(count("rightHalf: " + rectText(leftHalf) + ": the window manager did not answer"), 1);
    EXPECT_EQ(frameOf(window), leftHalf);
}

// A second move that waits behind the first one's write (the window manager holding it) replies
// once both have landed, from where the first left the window.
TEST_F(Actions, AMoveWaitingBehindAnEarlierWriteRepliesOnceBothHaveLanded) {
    auto& m = makeWithItems();
    // Makes a repeated left half give another size; otherwise the second move would ask for the
    // same frame and the last check could not tell it had run.
    m.change([](FenroSettings& s) { s.layout.pressAgain = PressAgain::cycleSizes; });
    const auto window = frontWindow(start);
    desktop.holdAnswers();
    FenroActions actions(&m);
    std::vector<std::string> replies;
    // Pushes a marker on success and the error's text on failure, so the comparisons below check
    // order and success together.
    actions.moveWindow("leftHalf", {}, [&](const FenroActions::Result& r) { replies.push_back(r ? r->text() : "first"); });
    actions.moveWindow("leftHalf", {}, [&](const FenroActions::Result& r) { replies.push_back(r ? r->text() : "second"); });
    ASSERT_EQ(desktop.answersWaiting(), 1u) << "the second waits for the first one's write";
    // Landing the first write replies to the first move and releases the second, whose own write
    // then waits in slot 0.
    desktop.answer(0);
    EXPECT_EQ(replies, std::vector<std::string>{"first"});
    EXPECT_EQ(frameOf(window), leftHalf);
    ASSERT_EQ(desktop.answersWaiting(), 1u);
    desktop.answer(0);
    EXPECT_EQ(replies, (std::vector<std::string>{"first", "second"}));
    EXPECT_NE(frameOf(window), leftHalf) << "a press again, from where the first one left the window";
}

TEST_F(Actions, IgnoreAppPutsTheFrontApplicationOnTheListAndTakesItOff) {
    using Reply = FenroActions::Reply;
    auto& m = makeWithItems();
    frontWindow(start);
    FenroActions actions(&m);
    EXPECT_FALSE(reply([&](Reply r) { actions.ignoreApp(true, r); }));
    ASSERT_EQ(m.settings().ignored.size(), 1u);
    EXPECT_EQ(m.settings().ignored[0].scope, IgnoreScope::keys);
    EXPECT_FALSE(reply([&](Reply r) { actions.ignoreApp(false, r); }));
    EXPECT_TRUE(m.settings().ignored.empty());
}

TEST_F(Actions, LayoutQueries) {
    auto& m = makeWithItems();
    // Layouts come back in the order asked, repeats included, and unknown ids are dropped: five go
    // in and four come out.
    const std::vector<std::string> ids{"leftHalf", "custom.0badc0de", "restore", "leftHalf", "custom.0000abcd"};
    EXPECT_EQ(idsOf(LayoutQuery::forIds(&m, ids)),
              (std::vector<std::string>{"leftHalf", "restore", "leftHalf", "custom.0000abcd"}));
    const std::vector<std::string> shapes{"shape.grid(2,1,0,0,1,1)"};
    EXPECT_TRUE(LayoutQuery::forIds(&m, shapes).empty());

    const auto suggested = idsOf(LayoutQuery::suggested(&m));
    // `restore` is not suggested, yet the lookup by id above finds it: being left out of the
    // suggestions does not make a command unknown.
    for (const char* hidden : {"restore", "showShortcuts"}) {
        EXPECT_EQ(std::count(suggested.begin(), suggested.end(), hidden), 0) << hidden;
    }
    EXPECT_EQ(suggested.back(), "custom.0000abcd");
    const auto all = LayoutQuery::all(&m);
    // The one extra entry is the custom layout, listed last. Without a controller there are no
    // settings to read, so just the offered commands remain.
    EXPECT_EQ(all.size(), Automation::offeredCommands().size() + 1);
    EXPECT_EQ(all.back(), (AutomationEntity{"custom.0000abcd", "Quarter", std::nullopt}));
    EXPECT_EQ(LayoutQuery::all(nullptr).size(), Automation::offeredCommands().size());

    const auto half = LayoutQuery::command("leftHalf");
    EXPECT_EQ(half.title, Words::cmd2(Command::leftHalf));
    EXPECT_EQ(half.subtitle, Words::cmdDetail(Command::leftHalf));
}

TEST_F(Actions, WorkspaceAndShelfQueries) {
    auto& m = makeWithItems();
    // Unlike layouts, workspaces come back in the settings' order and once each: four ids, with
    // one repeated and one unknown, give two entries.
    const std::vector<std::string> ids{"0000bbbb", "0000aaaa", "0000bbbb", "0badc0de"};
    EXPECT_EQ(WorkspaceQuery::forIds(&m, ids), (std::vector<AutomationEntity>{{"0000aaaa", "First", std::nullopt},
                                                                               {"0000bbbb", "Second", std::nullopt}}));
    EXPECT_EQ(WorkspaceQuery::suggested(&m).size(), 2u);
    EXPECT_TRUE(WorkspaceQuery::all(nullptr).empty());

    EXPECT_EQ(idsOf(ShelfActionQuery::suggested()),
              (std::vector<std::string>{"focusLeft", "focusRight", "nextWidth", "fullWidth", "fit", "map", "toggleShelf"}));
    EXPECT_EQ(ShelfActionQuery::all().size(), ShelfCommand::count);
    // An unknown name still gets an entity, titled with the name itself, whereas `forIds` below
    // leaves it out.
    EXPECT_EQ(ShelfActionQuery::entity("nosuch").title, "nosuch");
    const std::vector<std::string> shelfIds{"map", "nosuch", "fit"};
    EXPECT_EQ(idsOf(ShelfActionQuery::forIds(shelfIds)), (std::vector<std::string>{"map", "fit"}));
}

TEST_F(Actions, ChoiceListsReadTheirRawNames) {
    EXPECT_EQ(TileLayout::allCases().size(), 7u);
    // Each raw name has to read back as the same choice, or a stored name would change its
    // meaning.
    for (const TileLayout t : TileLayout::allCases()) EXPECT_EQ(TileLayout::fromRaw(t.rawValue()), t);
    // The raw name and the command need not match: "mirror" runs `reverseAll`.
    EXPECT_EQ(TileLayout::fromRaw("mirror")->command(), Command::reverseAll);
    EXPECT_EQ(TileLayout::fromRaw("appCascade")->title(), "Cascade the front app's windows");
    // Raw names are matched exactly: "Grid" is not "grid", and "pointer" is not short for
    // "underPointer".
    EXPECT_FALSE(TileLayout::fromRaw("Grid"));
    EXPECT_EQ(WindowChoice::fromRaw("underPointer")->title(), "The window under the pointer");
    EXPECT_FALSE(WindowChoice::fromRaw("pointer"));
    EXPECT_EQ(SideChoice::fromRaw("right")->title(), "On the right");
}

} // namespace
} // namespace fenro::test
