/*
 * Drives AppDelegate through launch, address opening, published state and termination, with a
 * FakeController in place of the real one. Each test builds a Launch, acts on its delegate, then
 * compares the fake's recorded calls or the counters. The controller is made lazily, so the fake
 * can be reached only after something has caused its creation.
 */
#include "fenro/app/AppDelegate.h"

#include "FakeController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fenro {
namespace {

using testing::FakeController;
using Calls = std::vector<std::string>;

// Holds a delegate and counts what it does. The delegate owns the controller; model is just a view
// of it and stays null until the factory has run.
struct Launch {
    FakeController* model = nullptr;
    int made = 0;
    int published = 0;
    // Declared after the members the factory writes, so they are initialised before the delegate
    // can call it.
    AppDelegate delegate{[this] {
        ++made;
        auto m = std::make_unique<FakeController>();
        model = m.get();
        return m;
    }};
    Launch() {
        delegate.onPublishedChange = [this] { ++published; };
    }
};

TEST(AppDelegate, AddressesBeforeLaunchWaitForTheStartedControllerInOrder) {
    Launch l;
    l.delegate.openAddress("fenro://run?command=leftHalf", 42);
    l.delegate.openAddress("not an address", std::nullopt); // dropped without a line
    l.delegate.openAddress("fenro://pause", std::nullopt);
    EXPECT_EQ(l.made, 0) << "nothing is handled before launch";

    l.delegate.didFinishLaunching();
    ASSERT_EQ(l.made, 1);
    // The whole list is compared, so this also proves that start comes before the waiting
    // addresses, and that each address is logged before it is handled.
    EXPECT_EQ(l.model->calls, (Calls{"start",
                                     "log: url sender pid 42, app none", "handle fenro://run?command=leftHalf",
                                     "log: url sender pid none, app none", "handle fenro://pause"}));
    EXPECT_TRUE(l.delegate.launched());

    l.model->calls.clear();
    l.delegate.openAddress("fenro://resume", 7);
    EXPECT_EQ(l.model->calls, (Calls{"log: url sender pid 7, app none", "handle fenro://resume"}));

    l.model->calls.clear();
    l.delegate.didFinishLaunching();
    EXPECT_EQ(l.model->calls, Calls{}) << "launch happens once";
    EXPECT_EQ(l.made, 1) << "the controller is made once";
}

TEST(AppDelegate, PublishedStateMirrorsTheControllerAndPassesOnlyChanges) {
    Launch l;
    EXPECT_TRUE(l.delegate.showIcon());
    EXPECT_FALSE(l.delegate.paused());
    EXPECT_EQ(l.delegate.shelfCount(), std::nullopt);

    // Values the controller already holds at launch arrive with the subscriptions.
    l.delegate.model();
    // The model() call above has made the controller, so these fields can be set before launch.
    // Plain assignment notifies nobody.
    l.model->paused = true;
    l.model->showIcon = false;
    l.delegate.didFinishLaunching();
    EXPECT_TRUE(l.delegate.paused());
    EXPECT_FALSE(l.delegate.showIcon());
    // Paused and showIcon differ from the delegate's defaults and count one each; the shelf count
    // is still none and adds nothing.
    EXPECT_EQ(l.published, 2);

    const struct {
        const char* what;
        std::function<void(FakeController&)> change;
        // How many changes the delegate should pass on for this step. The steps build on each
        // other: the second "3" counts 0 only because the step before it published "3".
        int published;
    } steps[] = {
        {"same paused again", [](FakeController& m) { m.publishPaused(true); }, 0},
        {"resumed", [](FakeController& m) { m.publishPaused(false); }, 1},
        {"icon back", [](FakeController& m) { m.publishShowIcon(true); }, 1},
        {"shelf count", [](FakeController& m) { m.publishShelfCount("3"); }, 1},
        {"same count", [](FakeController& m) { m.publishShelfCount("3"); }, 0},
        {"no shelf", [](FakeController& m) { m.publishShelfCount(std::nullopt); }, 1},
    };
    for (const auto& s : steps) {
        l.published = 0;
        s.change(*l.model);
        EXPECT_EQ(l.published, s.published) << s.what;
        EXPECT_EQ(l.delegate.paused(), l.model->paused) << s.what;
        EXPECT_EQ(l.delegate.showIcon(), l.model->showIcon) << s.what;
        EXPECT_EQ(l.delegate.shelfCount(), l.model->shelfCount) << s.what;
    }
}

TEST(AppDelegate, TerminationStopsTheControllerAndActivationReachesIt) {
    Launch quitEarly;
    // Neither launch nor model() has run here, so there is no controller to stop.
    quitEarly.delegate.willTerminate();
    EXPECT_EQ(quitEarly.made, 0) << "no controller is made just to stop it";

    Launch l;
    l.delegate.didBecomeActive();
    EXPECT_EQ(l.made, 0) << "activation before launch is not passed on";
    l.delegate.didFinishLaunching();
    l.delegate.didBecomeActive();
    l.delegate.willTerminate();
    // Two activations but one "active": the one before launch is lost, not kept for later as
    // addresses are.
    EXPECT_EQ(l.model->calls, (Calls{"start", "active", "stop"}));
}

} // namespace
} // namespace fenro
