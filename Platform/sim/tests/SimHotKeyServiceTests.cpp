/*
 * Checks that the simulated hot key service gives a combination to one id at a time, turns down
 * those listed in `refused`, and hands a press to the handler as the id it was registered under.
 * Its call log is compared as a whole, so the order of calls counts.
 */
#include "platform/sim/SimHotKeyService.h"

#include <gtest/gtest.h>

using platform::SimHotKeyService;
using wendrix::Shortcut;
using Call = SimHotKeyService::Call;

namespace {
const Shortcut kLeft{123, Shortcut::Modifiers::control | Shortcut::Modifiers::option};
const Shortcut kRight{124, Shortcut::Modifiers::control | Shortcut::Modifiers::option};
} // namespace

TEST(SimHotKeyService, RegistersRefusesAndDeliversPressesById) {
    SimHotKeyService s;
    std::vector<SimHotKeyService::Id> pressed;
    s.setPressHandler([&](SimHotKeyService::Id id) { pressed.push_back(id); });
    s.refused.insert(kRight);

    EXPECT_TRUE(s.registerHotKey(1, kLeft));
    EXPECT_FALSE(s.registerHotKey(2, kRight));
    EXPECT_FALSE(s.registerHotKey(3, kLeft)) << "a combination registered now is taken";

    EXPECT_TRUE(s.press(kLeft));
    EXPECT_FALSE(s.press(kRight)) << "a refused combination never reaches the handler";
    EXPECT_EQ(pressed, (std::vector<SimHotKeyService::Id>{1}));

    s.unregisterHotKey(1);
    EXPECT_TRUE(s.registered().empty());
    EXPECT_FALSE(s.press(kLeft));
    // Refusals are logged beside successes, while the presses above leave no entry. An
    // unregistration carries the id but no combination.
    EXPECT_EQ(s.calls(), (std::vector<Call>{{Call::Kind::registered, 1, kLeft},
                                            {Call::Kind::refused, 2, kRight},
                                            {Call::Kind::refused, 3, kLeft},
                                            {Call::Kind::unregistered, 1, std::nullopt}}));
}

TEST(SimHotKeyService, ReRegisteringAnIdReplacesItsCombination) {
    SimHotKeyService s;
    ASSERT_TRUE(s.registerHotKey(1, kLeft));
    // The second call moves id 1 from kLeft to kRight: one registration remains, and kLeft belongs
    // to no id any more.
    ASSERT_TRUE(s.registerHotKey(1, kRight));
    EXPECT_EQ(s.registered().size(), 1u);
    EXPECT_EQ(s.idOf(kRight), 1u);
    EXPECT_EQ(s.idOf(kLeft), std::nullopt);
    EXPECT_FALSE(s.pressId(1)) << "no handler: the press goes nowhere";
}
