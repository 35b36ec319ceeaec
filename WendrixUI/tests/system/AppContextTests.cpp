/*
 * Checks how an AppContext is put together from an id, a configuration, arguments, an environment
 * and a function that opens a defaults store. The tests pass these in, so the folders and stores
 * do not depend on the machine, and the opener doubles as a record of which suite was asked for.
 * The newest context can also be reached through AppContext::current, which does not keep it
 * alive.
 */
#include "wendrix/system/AppContext.h"

#include "platform/sim/SimDefaults.h"

#include <gtest/gtest.h>

namespace wendrix {
namespace {

using wendrix::json::Json;

// A value of the wrong type counts as absent: the number 2 is not turned into "2" but gives the
// default "1.0", and an array in place of the object does the same.
TEST(AppContextTests, VersionAndBuildTakeOnlyTexts) {
    struct Case {
        Json info;
        std::string version;
        std::string build;
    };
    const std::vector<Case> cases{
        {Json::object(), "1.0", ""},
        {Json{{"CFBundleShortVersionString", 2}, {"CFBundleVersion", 7}}, "1.0", ""},
        {Json{{"CFBundleShortVersionString", "2.3"}, {"CFBundleVersion", "41"}}, "2.3", "41"},
        {Json::array(), "1.0", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppContext::version(c.info), c.version) << c.info.dump();
        EXPECT_EQ(AppContext::build(c.info), c.build) << c.info.dump();
    }
}

TEST(AppContextTests, StateDirMovesFilesOnlyWhenArgumentsAreHonoured) {
    const auto env = wendrix::Environment{{"HOME", "/home/ada"}};
    // Each call of open adds an entry; nullopt stands for the standard store, a text for a named
    // suite.
    std::vector<std::optional<std::string>> suites;
    auto open = [&](const std::optional<std::string>& suite) -> std::shared_ptr<platform::Defaults> {
        suites.push_back(suite);
        return std::make_shared<platform::SimDefaults>();
    };
    const std::vector<std::string> args{"fenro", "--state-dir", "/tmp/state"};

    // The false before open says that arguments are not honoured, so --state-dir changes neither
    // the folder nor the store.
    const auto ignored = AppContext::make("app.fenro.Fenro", wendrix::AccentPair::fenro(), {}, args, false, open, env);
    EXPECT_EQ(ignored->folders().app, std::filesystem::path("/home/ada/.local/share/app.fenro.Fenro"));
    EXPECT_EQ(suites, (std::vector<std::optional<std::string>>{std::nullopt}));

    // Cleared so that the size checked below counts the second context alone.
    suites.clear();
    const auto honoured = AppContext::make("app.fenro.Fenro", wendrix::AccentPair::fenro(), {}, args, true, open, env);
    EXPECT_EQ(honoured->folders().app, std::filesystem::path("/tmp/state/app.fenro.Fenro"));
    ASSERT_EQ(suites.size(), 1u);
    // State kept elsewhere also needs a store of its own, or it would share settings with the
    // normal one.
    EXPECT_TRUE(suites[0].has_value());

    // The flag is the last argument and has no value; it is ignored, and nothing past the end is
    // read.
    const auto trailing = AppContext::make("app.fenro.Fenro", wendrix::AccentPair::fenro(), {}, {"fenro", "--state-dir"},
                                           true, open, env);
    EXPECT_EQ(trailing->folders().app, std::filesystem::path("/home/ada/.local/share/app.fenro.Fenro"));
}

TEST(AppContextTests, ProductComesFromTheConfigurationAndCurrentFollowsTheNewestContext) {
    auto open = [](const std::optional<std::string>&) { return std::make_shared<platform::SimDefaults>(); };
    const auto env = wendrix::Environment{{"HOME", "/home/ada"}};
    auto first = AppContext::make("a", wendrix::AccentPair::fenro(), wendrix::OwnerConfig(wendrix::OwnerConfig::Info{{"CFBundleName", "Fenro"}}), {},
                                  false, open, env);
    EXPECT_EQ(first->product().name, "Fenro");
    EXPECT_EQ(AppContext::current(), first);
    auto second = AppContext::make("b", wendrix::AccentPair::fenro(), {}, {}, false, open, env);
    EXPECT_EQ(second->product().name, "?");
    EXPECT_EQ(AppContext::current(), second);
    // Current does not fall back to first, although that context still exists; it follows the
    // newest one and becomes null with it.
    second.reset();
    EXPECT_EQ(AppContext::current(), nullptr);
}

TEST(AppContextTests, AnUnopenableSuiteFallsBackToTheStandardStore) {
    auto standard = std::make_shared<platform::SimDefaults>();
    auto open = [&](const std::optional<std::string>& suite) -> std::shared_ptr<platform::Defaults> {
        // The state dir makes the context ask for a named suite, which fails here; it must then
        // ask again with nullopt and not keep the null pointer.
        return suite ? nullptr : standard;
    };
    const auto context = AppContext::make("a", wendrix::AccentPair::fenro(), {}, {"fenro", "--state-dir", "/tmp/s"}, true,
                                          open, wendrix::Environment{{"HOME", "/home/ada"}});
    EXPECT_EQ(context->sharedDefaults(), standard);
}

} // namespace
} // namespace wendrix
