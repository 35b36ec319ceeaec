/*
 * Follows a key from its binding to the window it moves: the model registers its bindings with a
 * simulated hot key service, a press or a binding name runs the action, and the tests read the
 * window's frame, the log and the beeps. Registration happens in `start`, so refusals are set up
 * before it and recorded calls are cleared after it. The remaining tests cover when keys are
 * registered again or taken off, how clashes are published, and a press that arrives once the
 * model is gone.
 */
#include "ModelFixture.h"

#include <algorithm>

namespace fenro::test {
namespace {

using Shortcuts = ModelFixture;
using wendrix::Shortcut;

// Taken from the command itself, so the tests follow a changed default. leftHalf must keep a
// default key, since the optional is dereferenced here.
const Shortcut leftHalfKeys = *Command(Command::leftHalf).defaultShortcut();

TEST_F(Shortcuts, APressedShortcutMovesTheFrontWindow) {
    auto& m = make();
    const auto window = frontWindow({100, 100, 400, 300});
    m.start();
    ASSERT_TRUE(service.press(leftHalfKeys));
    // Half of a usable area 1440 wide gives 720; the area starts at y 25 and is 875 high.
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));
    EXPECT_EQ(count("leftHalf: {{100, 100}, {400, 300}} to {{0, 25}, {720, 875}}"), 1);
}

TEST_F(Shortcuts, BindingNamesMapToTheirActions) {
    auto& m = make();
    const auto window = frontWindow({100, 100, 400, 300});
    m.start();

    // The suffix #2 names the command's second key, which runs the same action as the first.
    runNamed(m, "leftHalf#2");
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));

    takeLines();
    runNamed(m, "custom.0000abcd");
    EXPECT_EQ(KeyBinding::parse("shape.1x1"), std::nullopt);
    // Only the unknown layout id logs a refusal. The shape name fails to parse as a binding and so
    // never runs, which also leaves the beeps at one.
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"refused: no layout of yours with the id 0000abcd"}));
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Shortcuts, ALayoutOfYoursRunsFromItsBindingAndAnUnknownOneIsRefused) {
    auto& m = make();
    const auto window = frontWindow({100, 100, 400, 300});
    m.start();
    CustomLayout layout;
    layout.id = "0000abcd";
    layout.name = "Mine";
    layout.shape = LayoutShape::frame(LayoutUnit::percent, 0, 0, 50, 50);
    m.change([&](FenroSettings& s) { ASSERT_TRUE(s.addCustomLayout(layout)); });
    takeLines();

    runNamed(m, "custom.0000abcd");
    // 50 percent each way: 1440 becomes 720, and 875 becomes 437.5, rounded to 438.
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 438}));
    runNamed(m, "custom.0000ffff");
    runNamed(m, "workspace.00000001");
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"custom.0000abcd: {{100, 100}, {400, 300}} to {{0, 25}, {720, 438}}",
                                                     "refused: no layout of yours with the id 0000ffff",
                                                     "refused: no workspace with the id 00000001"}));
    EXPECT_EQ(desktop.beeps, 2);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Shortcuts, RefusedRegistrationsAreLoggedInOneSortedLine) {
    service.refused = {*Command(Command::leftHalf).defaultShortcut(), *Command(Command::rightHalf).defaultShortcut()};
    auto& m = make();
    m.start();
    EXPECT_EQ(count("shortcuts not registered: leftHalf,rightHalf"), 1);
    // Two refused keys do not stop the others from being registered.
    EXPECT_FALSE(service.registered().empty());
}

TEST_F(Shortcuts, ConflictsArePublishedForCommandsAndForYourBindings) {
    auto& m = make();
    m.start();
    m.edits().setCommandShortcut(Command::rightHalf, leftHalfKeys);
    ASSERT_TRUE(m.conflicts().contains(Command::leftHalf));
    // The list names the other commands on the same key, not the command it is looked up by.
    EXPECT_EQ(m.conflicts().at(Command::leftHalf).others, (std::vector<Command>{Command::rightHalf}));
    EXPECT_TRUE(m.yourConflicts().empty());

    // A clash that involves a second key is published under the binding's name, leftHalf#2, and
    // the command center on the other side is not listed there.
    m.edits().setSecondShortcut("leftHalf", Shortcut{40, wendrix::Shortcut::Modifiers::control});
    m.edits().setCommandShortcut(Command::center, Shortcut{40, wendrix::Shortcut::Modifiers::control});
    EXPECT_TRUE(m.yourConflicts().contains("leftHalf#2"));
    EXPECT_FALSE(m.yourConflicts().contains("center"));
}

// A settings change that touches no key leaves the registrations alone; a shortcut change
// registers the keys again once, and the new keys run the command.
TEST_F(Shortcuts, KeysAreRegisteredAgainOnlyWhenABindingChanged) {
    using Kind = platform::SimHotKeyService::Call::Kind;
    auto& m = make();
    const auto window = frontWindow({100, 100, 400, 300});
    m.start();
    // Registering the keys again first takes the old ones off, id 1 among them, so the times id 1
    // was unregistered give the number of passes.
    const auto passes = [this] {
        return std::count_if(service.calls().begin(), service.calls().end(),
                             [](const auto& call) { return call.kind == Kind::unregistered && call.id == 1; });
    };
    ASSERT_FALSE(service.registered().empty());
    service.clearCalls();

    auto gap = m.edits().optionBinding(&Options::gap);
    // Sixty changes that end on 60 % 30 = 0, the value expected below; none of them may reach the
    // hot key service.
    for (std::int64_t step = 1; step <= 60; ++step) gap.set(step % 30);
    m.edits().setShowIcon(false);
    EXPECT_EQ(m.settings().layout.gap, 0);
    EXPECT_TRUE(service.calls().empty());

    const Shortcut mine{40, Shortcut::Modifiers::control | Shortcut::Modifiers::option};
    m.edits().setCommandShortcut(Command::leftHalf, mine);
    EXPECT_EQ(passes(), 1);
    EXPECT_FALSE(service.idOf(leftHalfKeys));
    ASSERT_TRUE(service.press(mine));
    // `leftHalf` is the fixture's expected frame here, not the command.
    EXPECT_EQ(frameOf(window), leftHalf);

    // A new window manager may hold other keys: every key is registered again.
    service.clearCalls();
    // Asked for directly, the pass runs although no binding has changed.
    m.registerShortcuts();
    EXPECT_EQ(passes(), 1);
}

TEST_F(Shortcuts, PausingTakesEveryShortcutOffAndIsRemembered) {
    auto& m = make();
    m.start();
    // Kept to check that ending the pause brings back the same number of keys.
    const auto registered = service.registered().size();
    ASSERT_GT(registered, 0u);

    m.setPaused(true);
    EXPECT_TRUE(service.registered().empty());
    EXPECT_EQ(defaults->boolean("shortcutsPaused"), true);
    EXPECT_EQ(count("shortcuts paused"), 1);

    takeLines();
    // Pausing again while paused is no change, so nothing is logged.
    m.setPaused(true);
    EXPECT_TRUE(takeLines().empty());

    m.setPaused(false);
    EXPECT_EQ(service.registered().size(), registered);
    EXPECT_EQ(defaults->boolean("shortcutsPaused"), false);
    EXPECT_EQ(count("shortcuts back on"), 1);
}

TEST_F(Shortcuts, APressAfterTheControllerIsGoneDoesNothing) {
    // The returned reference is not kept, since it would dangle after the reset below.
    make();
    const auto window = frontWindow({100, 100, 400, 300});
    model->start();
    model.reset();
    // The service and the window outlive the model, so the press can still be sent; the unchanged
    // frame shows that no action ran.
    service.press(leftHalfKeys);
    EXPECT_EQ(frameOf(window), (wendrix::Rect{100, 100, 400, 300}));
}

} // namespace
} // namespace fenro::test
