/*
 * Covers what the program knows about itself and how it was started: owner settings read from an
 * info dictionary, the product name taken from them, address syntax, and the flags for test hosts
 * and scripted runs. The settings and detection functions get their input as arguments, so most
 * cases need no real bundle or environment; a few checks read the compiled-in values.
 */
#include "wendrix/basics/Url.h"
#include "wendrix/identity/MainBundle.h"
#include "wendrix/identity/OwnerConfig.h"
#include "wendrix/identity/Product.h"
#include "wendrix/identity/ScriptedRun.h"
#include "wendrix/identity/TestHost.h"

#include <gtest/gtest.h>

using namespace wendrix;

// An empty text or one containing PLACEHOLDER counts as unset. So the display name is passed over,
// CFBundleName supplies "Fenro", and "?" fills in where nothing is left.
TEST(OwnerConfig, UnsetValuesAndNames) {
    const auto config = OwnerConfig::fromInfoDictionary(*json::parse(R"({
        "CFBundleDisplayName": "My PLACEHOLDER name", "CFBundleName": "Fenro",
        "WXSupportEmail": "", "WXSiteURL": "not an address", "WXBoxAppsURL": "https://example.org/apps.json",
        "WXPellucorURL": 12, "WXUpdateFeedURL": "https://example.org/feed"})"));
    EXPECT_EQ(config.info().count("WXPellucorURL"), 0u); // numbers are not texts
    EXPECT_FALSE(config.string("WXPellucorURL"));
    EXPECT_FALSE(config.supportEmail());
    // The text is there, but its spaces keep it from parsing as an address.
    EXPECT_FALSE(config.siteURL());
    EXPECT_EQ(config.boxAppsURL()->scheme(), "https");
    EXPECT_FALSE(config.updatesConfigured()); // only the feed is set
    EXPECT_EQ(Product::from(config), (Product{"Fenro", "?"}));
    EXPECT_EQ(Product::from(OwnerConfig()), (Product{"?", "?"}));

    const OwnerConfig both({{"WXUpdateFeedURL", "https://e.org/f"}, {"WXUpdatePublicKey", "abc"}});
    EXPECT_TRUE(both.updatesConfigured());
    // Updates need both the feed and a real key; a placeholder anywhere inside the key is enough
    // to turn them off.
    const OwnerConfig placeholderKey({{"WXUpdateFeedURL", "https://e.org/f"}, {"WXUpdatePublicKey", "xPLACEHOLDERx"}});
    EXPECT_FALSE(placeholderKey.updatesConfigured());
}

TEST(OwnerConfig, TheMainBundleIsCompiledIn) {
    EXPECT_EQ(MainBundle::identifier(), "app.fenro.Fenro");
    EXPECT_EQ(Product::from(OwnerConfig::main()).name, "Fenro");
    EXPECT_FALSE(OwnerConfig::main().updatesConfigured());
}

TEST(Url, SyntaxCheck) {
    struct Case {
        const char* text;
        bool parses;
        const char* scheme;
    };
    // The scheme keeps its case. In "a/b:c" the colon comes after a slash, so the text is a
    // relative address without a scheme.
    for (const Case& c : {Case{"https://example.org/a?b=c#d", true, "https"}, Case{"HTTPS://x", true, "HTTPS"},
                          Case{"mailto:someone@example.org", true, "mailto"}, Case{"relative/path", true, ""},
                          Case{"has space", false, ""}, Case{"bad%zz", false, ""}, Case{"", false, ""},
                          Case{"1http://x", false, ""}, Case{"a/b:c", true, ""}}) {
        const auto url = Url::parse(c.text);
        EXPECT_EQ(url.has_value(), c.parses) << c.text;
        if (url) {
            EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        }
    }
}

TEST(RunFlags, Detection) {
    const Environment none;
    // The variable counts by being present, even with an empty value.
    const Environment testConfig({{"XCTestConfigurationFilePath", ""}});
    EXPECT_TRUE(TestHost::detect(testConfig, false, true));
    // A false last argument wins over both other signs; when it is true, either the variable or
    // the middle argument is enough.
    EXPECT_FALSE(TestHost::detect(testConfig, true, false));
    EXPECT_TRUE(TestHost::detect(none, true, true));
    EXPECT_FALSE(TestHost::detect(none, false, true));

    EXPECT_FALSE(ScriptedRun::detect(Environment({{"WENDRIX_TEST_DESKTOP", "true"}}), {}, false));
    EXPECT_TRUE(ScriptedRun::detect(Environment({{"WENDRIX_NEEDS_SCREEN", "1"}}), {}, false));
    // The option is found behind other arguments and without a value after it.
    EXPECT_TRUE(ScriptedRun::detect(none, {"fenro", "-v", "--state-dir"}, false));
    EXPECT_TRUE(ScriptedRun::detect(none, {}, true));
    // The process running these tests must itself count as neither.
    EXPECT_FALSE(TestHost::isActive || ScriptedRun::isActive);
}
