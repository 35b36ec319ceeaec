/*
 * Checks the registry that ties named actions to key combinations through a key service, simulated
 * here. set() replaces the bindings and the handler; a pass then offers each binding to the
 * service under ids counted from 1 in name order, and a press comes back as an id that is turned
 * into the name given to the handler. Holds keep all keys off until the last one is released. The
 * tests look at both ends: what the service holds and was asked, and the names pressed or refused.
 */
#include "wendrix/system/HotKeys.h"

#include "platform/sim/SimHotKeyService.h"

#include <gtest/gtest.h>

using platform::SimHotKeyService;
using wendrix::HotKeys;
using wendrix::Shortcut;
using Names = HotKeys::Names;

namespace {

constexpr auto kCtlOpt = Shortcut::Modifiers::control | Shortcut::Modifiers::option;
const Shortcut kA{0, kCtlOpt};
const Shortcut kB{11, kCtlOpt};
const Shortcut kC{8, kCtlOpt};

// The service is declared before the registry and so outlives it, which matters because a registry
// takes its keys off the service when it goes.
struct HotKeysFixture : ::testing::Test {
    SimHotKeyService service;
    HotKeys keys{&service};
    std::vector<std::string> pressed;
    std::vector<Names> refusals;

    void SetUp() override {
        keys.onRefused = [this](const Names& refused) { refusals.push_back(refused); };
    }
    // Each recorder appends to the same list, so presses stay in order even across handlers that
    // replace one another.
    HotKeys::Handler recorder() {
        return [this](const std::string& name) { pressed.push_back(name); };
    }
    int passes() const {
        // Every pass begins by registering (or refusing) the first binding again.
        int n = 0;
        // Refusals count too, but removals do not, as they also carry an id. A pass without
        // bindings has no id 1 and goes uncounted, and clearCalls() starts the count again from 0.
        for (const auto& c : service.calls()) n += c.kind != SimHotKeyService::Call::Kind::unregistered && c.id == 1;
        return n;
    }
};

using HotKeysTest = HotKeysFixture;

} // namespace

TEST(HotKeysSignature, PacksTheCreatorCodeBigEndian) {
    EXPECT_EQ(HotKeys::signature, 0x574E4458u);
}

TEST_F(HotKeysTest, IdsFollowNameOrderAndARefusedBindingKeepsItsId) {
    service.refused.insert(kB);
    // Inserted out of order: ids follow the names, not the order given.
    const Names refused = keys.set({{"c", kC}, {"a", kA}, {"b", kB}}, recorder());

    // Sorted, a gets id 1, b gets id 2 and is refused, and c gets id 3. A refusal does not end the
    // pass.
    EXPECT_EQ(refused, Names{"b"});
    EXPECT_EQ(refusals, std::vector<Names>{Names{"b"}}) << "onRefused is told once per pass";
    EXPECT_EQ(service.idOf(kA), 1u);
    EXPECT_EQ(service.idOf(kC), 3u) << "the refused binding still uses up id 2";
    EXPECT_EQ(keys.registeredCount(), 2u);

    ASSERT_TRUE(service.press(kC));
    EXPECT_EQ(pressed, std::vector<std::string>{"c"});
}

TEST_F(HotKeysTest, NamesSortByCodePoint) {
    // "Z" (0x5A) < "a" (0x61) < "é" (0xE9): byte order of UTF-8 is code-point order.
    keys.set({{"é", kC}, {"a", kB}, {"Z", kA}}, recorder());
    // The first byte of "é" in UTF-8 is 0xC3, which sorts after 0x61 because strings compare their
    // bytes as unsigned.
    EXPECT_EQ(keys.nameOf(1), "Z");
    EXPECT_EQ(keys.nameOf(2), "a");
    EXPECT_EQ(keys.nameOf(3), "é");
}

TEST_F(HotKeysTest, EmptyBindingsInstallTheHandlerOnceAndReportNothing) {
    EXPECT_TRUE(keys.set({}, recorder()).empty());
    EXPECT_TRUE(keys.installed());
    // A second pass over the same empty set must reuse the handler installed by the first.
    keys.registerAll();
    EXPECT_EQ(service.handlerSets(), 1) << "the press handler is installed at most once";
    EXPECT_TRUE(refusals.empty());
    EXPECT_TRUE(service.registered().empty());
}

TEST_F(HotKeysTest, EveryPassStartsAfresh) {
    keys.set({{"a", kA}, {"b", kB}}, recorder());
    // set() replaces the bindings and does not merge them, so "a" is gone although it is not
    // mentioned.
    keys.set({{"b", kB}}, recorder());
    // "b" moved from id 2 to id 1; a press for the old id finds nothing.
    EXPECT_EQ(service.registered(), (std::map<HotKeys::Id, Shortcut>{{1, kB}}));
    service.pressId(2);
    EXPECT_TRUE(pressed.empty());
    service.press(kB);
    EXPECT_EQ(pressed, std::vector<std::string>{"b"});
}

TEST_F(HotKeysTest, TwoBindingsOnOneCombinationOfferTheFirstNameFirst) {
    // "first" sorts before "second" and takes kA with id 1; when id 2 asks for the same
    // combination, the service refuses it.
    const Names refused = keys.set({{"second", kA}, {"first", kA}}, recorder());
    EXPECT_EQ(keys.nameOf(1), "first");
    EXPECT_EQ(refused, Names{"second"}) << "the service holds the key for the first";
}

TEST_F(HotKeysTest, HoldsRegisterAgainOnlyWhenTheyTurnFromNoneToSomeOrBack) {
    keys.set({{"a", kA}, {"b", kB}}, recorder());
    ASSERT_EQ(passes(), 1);

    keys.hold(HotKeys::paused, true);
    EXPECT_EQ(passes(), 1) << "the first hold takes everything off without registering";
    EXPECT_TRUE(service.registered().empty());
    EXPECT_TRUE(keys.isHeld());
    keys.hold(HotKeys::ignored, true);
    // Holding again for the same reason does not add up: one release of "paused" is enough to undo
    // both.
    keys.hold(HotKeys::paused, true);
    keys.hold(HotKeys::paused, false);
    EXPECT_TRUE(service.registered().empty()) << "\"ignored\" still holds";
    service.clearCalls();

    keys.hold(HotKeys::ignored, false);
    EXPECT_FALSE(keys.isHeld());
    EXPECT_EQ(passes(), 1) << "releasing the last hold is one pass";
    EXPECT_EQ(service.registered().size(), 2u);
}

// Whoever shows which keys are held hears of every pass that registered, also of one that
// refused nothing (the keys became free), and of none while a hold keeps everything off.
TEST_F(HotKeysTest, EveryPassThatRegistersToldWithItsRefusalsEvenNone) {
    std::vector<Names> passed;
    keys.onPass = [&](const Names& refused) { passed.push_back(refused); };
    service.refused.insert(kB);
    keys.set({{"a", kA}, {"b", kB}}, recorder());
    keys.hold(HotKeys::paused, true);
    // The service would now accept kB, so the pass on release has nothing to refuse and onPass
    // hears an empty list.
    service.refused.clear();
    keys.hold(HotKeys::paused, false);
    EXPECT_EQ(passed, (std::vector<Names>{Names{"b"}, Names{}}));
}

TEST_F(HotKeysTest, ReleasingAHoldThatIsNotHeldDoesNothing) {
    keys.set({{"a", kA}}, recorder());
    // With the record emptied first, an empty list afterwards shows that the service was not
    // contacted at all.
    service.clearCalls();
    keys.hold(HotKeys::recording, false);
    EXPECT_TRUE(service.calls().empty());
}

TEST_F(HotKeysTest, SetWhileRecordingStoresTheBindingsForLater) {
    keys.hold(HotKeys::recording, true);
    service.refused.insert(kB);
    // Empty because no pass ran; the refusal of kB only comes out when the hold is released.
    EXPECT_TRUE(keys.set({{"a", kA}, {"b", kB}}, recorder()).empty());
    EXPECT_TRUE(service.registered().empty());
    EXPECT_TRUE(refusals.empty()) << "nothing is offered, so nothing is refused";

    keys.hold(HotKeys::recording, false);
    EXPECT_EQ(service.idOf(kA), 1u);
    EXPECT_EQ(refusals, std::vector<Names>{Names{"b"}}) << "refusals are reported afresh";
}

TEST_F(HotKeysTest, PressesThatFindNoBindingOrNoHandlerAreDropped) {
    keys.set({{"a", kA}}, nullptr);
    // Id 1 has a binding here but no handler. Further down, id 7 has a handler but no binding.
    EXPECT_NO_FATAL_FAILURE(keys.fire(1));
    keys.set({{"a", kA}}, recorder());
    keys.fire(7);
    keys.hold(HotKeys::paused, true);
    keys.fire(1); // arrived after the hold took everything off
    EXPECT_TRUE(pressed.empty());
}

// The handler replaces both itself and the binding it was called for while it is still running, so
// the press must not depend on either of them staying stored.
TEST_F(HotKeysTest, AHandlerThatChangesTheBindingsMidPressIsSafe) {
    keys.set({{"a", kA}}, [this](const std::string& name) {
        pressed.push_back(name);
        keys.set({{"b", kB}}, recorder());
    });
    service.press(kA);
    service.press(kB);
    EXPECT_EQ(pressed, (std::vector<std::string>{"a", "b"}));
}

TEST(HotKeysService, WithoutAServiceEveryBindingIsRefused) {
    HotKeys keys;
    // Nothing can be registered without a service, so the names come back as refused and the
    // caller needs no separate check.
    EXPECT_EQ(keys.set({{"a", kA}}, nullptr), Names{"a"});
}

TEST(HotKeysService, ALeavingRegistryTakesItsKeysAndHandlerOff) {
    SimHotKeyService service;
    {
        // The inner scope ends the registry while the service lives on, so what it left behind can
        // be looked at.
        HotKeys keys(&service);
        keys.set({{"a", kA}}, [](const std::string&) {});
    }
    EXPECT_TRUE(service.registered().empty());
    EXPECT_FALSE(service.hasHandler());
}

TEST(HotKeysAllowed, FollowsTheFlagsAndTheArgument) {
    struct Case {
        std::vector<std::string> args;
        bool testHost, scriptedRun, allowed;
    };
    // Both the argument and a scripted run matter only under the test host. Outside it, the first
    // case is allowed although it has both; under it, either one is enough to turn the keys off.
    const Case cases[] = {
        {{"--no-hotkeys"}, false, true, true},
        {{}, true, true, false},
        {{}, true, false, true},
        {{"fenro", "--no-hotkeys"}, true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotKeys::allowed(c.args, c.testHost, c.scriptedRun), c.allowed)
            << c.testHost << c.scriptedRun << c.args.size();
    }
}
