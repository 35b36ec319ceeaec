/*
 * Checks the script text made for KWin without running it: output naming a version selects an
 * interface, and the interface selects the adapter put in the script and the D-Bus path the loaded
 * script is found under. The endpoint's three strings are written into that text as JavaScript
 * literals, so their escaping is checked here too. No KWin or JavaScript engine is needed, as the
 * checks are string searches.
 */
#include "platform/kwin/KWinScript.h"

#include <gtest/gtest.h>

namespace {

using platform::kwin::KWinScript;
using Api = KWinScript::Api;

TEST(KWinScript, TheVersionPicksTheInterface) {
    struct Case {
        const char* info;
        std::optional<Api> api;
        const char* version;
    };
    const Case cases[] = {
        {"Version\n=======\nKWin version: 5.27.5\nQt Version: 5.15.8\n", Api::plasma5, "5.27.5"},
        {"KWin version: 5.27.11\n", Api::plasma5, "5.27.11"},
        {"KWin version: 6.3.6\nQt Version: 6.8.2\n", Api::plasma6, "6.3.6"},
        {"KWin version: 6.0.0\n", Api::plasma6, "6.0.0"},
        {"KWin version: 5.26.5\n", std::nullopt, "5.26.5"},
        {"KWin version: 7.0.0\n", std::nullopt, "7.0.0"},
        {"KWin version: \n", std::nullopt, ""},
        {"KWin version: 99999999999999999999.1\n", std::nullopt, "99999999999999999999.1"},
        {"Qt Version: 6.8.2\n", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    // The version is returned as text even where no interface fits, as with 5.26.5 and 7.0.0. A
    // major number too large for 64 bits yields no interface rather than an error, and a Qt
    // version line alone counts as no version.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        EXPECT_EQ(KWinScript::apiFor(c.info), c.api);
        EXPECT_EQ(KWinScript::versionIn(c.info), c.version);
    }
}

TEST(KWinScript, EachInterfaceHasItsAdapterAndItsScriptPath) {
    const KWinScript::Endpoint endpoint{":1.42", "/app/fenro/Fenro/KWin", "app.fenro.Fenro.KWin"};
    const std::string five = KWinScript::text(Api::plasma5, endpoint);
    const std::string six = KWinScript::text(Api::plasma6, endpoint);
    // Searched both ways: a name of one interface left in the other's script would be missing from
    // that KWin's workspace when the script runs.
    for (const char* part : {"workspace.clientList()", "workspace.activeClient", "clientStartUserMovedResized", "clientStepUserMovedResized",
                             "clientFinishUserMovedResized", "workspace.clientAdded"}) {
        EXPECT_NE(five.find(part), std::string::npos) << part;
        EXPECT_EQ(six.find(part), std::string::npos) << part;
    }
    for (const char* part : {"workspace.windowList()", "workspace.activeWindow", "interactiveMoveResizeStarted", "interactiveMoveResizeStepped",
                             "interactiveMoveResizeFinished", "workspace.windowAdded"}) {
        EXPECT_NE(six.find(part), std::string::npos) << part;
        EXPECT_EQ(five.find(part), std::string::npos) << part;
    }
    // Outside the adapter the script speaks only through it.
    for (const std::string& text : {five, six}) {
        // The adapter stands before "function rect", so the cut leaves the shared part. If that
        // function is renamed, find gives npos and substr throws, which fails the test rather than
        // letting it pass on nothing.
        const std::string rest = text.substr(text.find("function rect"));
        for (const char* part : {"clientList", "windowList", "activeClient", "activeWindow"}) EXPECT_EQ(rest.find(part), std::string::npos) << part;
        EXPECT_NE(text.find("service: \":1.42\", path: \"/app/fenro/Fenro/KWin\", iface: \"app.fenro.Fenro.KWin\""), std::string::npos);
    }
    EXPECT_EQ(KWinScript::scriptPath(Api::plasma5, 3), "/3");
    EXPECT_EQ(KWinScript::scriptPath(Api::plasma6, 3), "/Scripting/Script3");
}

TEST(KWinScript, TheEndpointCannotBreakOutOfItsString) {
    // A quote gains a backslash, a backslash is doubled and a line break is dropped, so "i\nj"
    // comes out as "ij". Unescaped, the first quote would close the literal and the rest would run
    // as script.
    const std::string text = KWinScript::text(Api::plasma5, {"a\"; evil(); \"", "/p\\", "i\nj"});
    EXPECT_NE(text.find("service: \"a\\\"; evil(); \\\"\""), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("path: \"/p\\\\\""), std::string::npos);
    EXPECT_NE(text.find("iface: \"ij\""), std::string::npos);
}

} // namespace
