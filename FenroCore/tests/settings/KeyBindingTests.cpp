/*
 * Checks that a shortcut's name and the KeyBinding it stands for convert into each other without
 * loss. parse picks the kind from the prefix, and a trailing "#2" sets the flag beside it; name()
 * has to give back the same text. The last test applies this to the names that real settings
 * produce.
 */
#include "fenro/settings/KeyBinding.h"

#include "fenro/settings/FenroSettings.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {


TEST(KeyBinding, EveryKindOfNameReadsIntoItsBindingAndBack) {
    const struct {
        std::string_view name;
        KeyBinding binding;
    } cases[] = {
        {"leftHalf", {Command::leftHalf, false}},
        {"leftHalf#2", {Command::leftHalf, true}},
        {"showShortcuts", {Command::showShortcuts, false}},
        {"custom.0000abcd", {KeyBinding::LayoutOfYours{"0000abcd"}, false}},
        {"custom.0000abcd#2", {KeyBinding::LayoutOfYours{"0000abcd"}, true}},
        {"shelf.focusLeft", {ShelfCommand::focusLeft, false}},
        {"shelf.focusLeft#2", {ShelfCommand::focusLeft, true}},
        {"workspace.0000000a", {KeyBinding::WorkspaceRun{"0000000a"}, false}},
        {"workspace.0000000a#2", {KeyBinding::WorkspaceRun{"0000000a"}, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(KeyBinding::parse(c.name), c.binding);
        EXPECT_EQ(c.binding.name(), c.name);
    }
}

TEST(KeyBinding, ANameThatRunsNothingReadsAsNone) {
    // The whole name must match: ids are exactly eight lowercase hex digits, case counts, and only
    // a single "#2" is taken as a suffix, so "#3" and "#2#2" fail.
    for (const std::string_view name : {"", "#2", "leftHalves", "shape.1x1", "custom.", "custom.0000ABCD", "custom.00abcd",
                                        "shelf.", "shelf.nothing", "workspace.", "workspace.#2", "leftHalf#3",
                                        "leftHalf#2#2", "Shelf.focusLeft"}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(KeyBinding::parse(name), std::nullopt);
    }
}

// Every name the settings hand the registry is one binding, so a press always reaches something.
TEST(KeyBinding, EveryRegisteredNameOfTheDefaultsReads) {
    FenroSettings s = FenroSettings::defaults();
    // The workspace is added with a shortcut so that its name joins the bindings.
    s.addWorkspace(Workspace::make("0000000b", "Desk", wendrix::Shortcut{4, wendrix::Shortcut::Modifiers(11)}, {}));
    const auto bindings = s.bindings(true);
    // Without this an empty map would let the loop pass while checking nothing.
    ASSERT_FALSE(bindings.empty());
    for (const auto& [name, shortcut] : bindings) {
        SCOPED_TRACE(name);
        const auto binding = KeyBinding::parse(name);
        ASSERT_TRUE(binding);
        EXPECT_EQ(binding->name(), name);
    }
    // Confirms that the loop above really met a workspace name.
    EXPECT_TRUE(bindings.contains("workspace.0000000b"));
}

} // namespace
} // namespace fenro
