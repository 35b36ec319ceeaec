#include "platform/x11/StoredKeyCodes.h"
#include "platform/x11/XkbKeyLabels.h"

#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using platform::x11::StoredKeyCodes;
using platform::x11::XkbKeyLabels;

TEST(StoredKeyCodes, MapKeysBothWays) {
    struct Case {
        std::uint16_t mac;
        std::optional<std::uint32_t> x;
    };
    const Case cases[] = {
        {0, 38},     // A
        {49, 65},    // Space
        {36, 36},    // Return
        {53, 9},     // Escape
        {123, 113},  // Left
        {122, 67},   // F1
        {55, 133},   // Command: the left Super key
        {63, std::nullopt}, // fn never reaches the server
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredKeyCodes::toX(c.mac), c.x) << c.mac;
        if (c.x) {
            EXPECT_EQ(StoredKeyCodes::fromX(*c.x), c.mac) << c.mac;
        }
    }
    // The table is one to one.
    std::set<std::uint32_t> seen;
    for (std::uint16_t mac = 0; mac < 128; ++mac) {
        if (const auto x = StoredKeyCodes::toX(mac)) {
            EXPECT_TRUE(seen.insert(*x).second) << mac;
        }
    }
}

TEST(XkbKeyLabels, LabelsFollowTheLayout) {
    struct Case {
        const char* layout;
        std::uint16_t key;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"us", 0, "a"},
        {"us", 49, " "},        // Space: trimmed away by the caller
        {"us", 36, "\r"},       // Return: a control character
        {"us", 123, std::nullopt}, // Left types nothing
        {"de", 16, "z"},        // Y and Z swap places
        {"de", 6, "y"},
        {"fr", 0, "q"},
        {"fr", 18, "&"},        // the digit row types symbols without Shift
    };
    for (const auto& c : cases) {
        const auto labels = XkbKeyLabels::fromNames(c.layout);
        ASSERT_NE(labels, nullptr) << c.layout;
        EXPECT_EQ(labels->keyText(c.key), c.text) << c.layout << " " << c.key;
    }
}

TEST(XkbKeyLabels, ReadsTheServersKeymap) {
    std::string whyNot;
    platform::testing::XvfbSession::Options options;
    options.windowManager = false;
    auto session = platform::testing::XvfbSession::start(options, &whyNot);
    if (!session) GTEST_SKIP() << "no private X server: " << whyNot;
    xcb_connection_t* connection = session->connect();
    {
        const auto labels = XkbKeyLabels::fromConnection(connection);
        ASSERT_NE(labels, nullptr);
        EXPECT_EQ(labels->keyText(0), "a") << "Xvfb starts with the US layout";
        EXPECT_TRUE(labels->reload());
    }
    xcb_disconnect(connection);
}

// `setxkbmap de` while the labels watch the server: the server's notice is recognised among the
// connection's events, and read again the key beside T is named Z (it was Y), while other events
// announce nothing.
TEST(XkbKeyLabels, ANewKeymapTheServerAnnouncesIsReadAgain) {
    std::string whyNot;
    platform::testing::XvfbSession::Options options;
    options.windowManager = false;
    auto session = platform::testing::XvfbSession::start(options, &whyNot);
    if (!session) GTEST_SKIP() << "no private X server: " << whyNot;
    xcb_connection_t* connection = session->connect();
    {
        const auto labels = XkbKeyLabels::fromConnection(connection);
        ASSERT_NE(labels, nullptr);
        ASSERT_TRUE(labels->watchKeymap());
        EXPECT_EQ(labels->keyText(16), "y");
        EXPECT_FALSE(labels->announcesNewKeymap(nullptr));
        const xcb_generic_event_t other{XCB_PROPERTY_NOTIFY, 0, 0, {}, 0};
        EXPECT_FALSE(labels->announcesNewKeymap(&other));

        const pid_t setter = session->spawn({"setxkbmap", "-display", session->display(), "de"});
        ASSERT_GT(setter, 0);
        bool announced = false;
        ASSERT_TRUE(platform::testing::XvfbSession::waitFor([&] {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
                announced = announced || labels->announcesNewKeymap(e);
                std::free(e);
            }
            return announced;
        }, 10.0)) << "no new keymap announced";
        EXPECT_EQ(labels->keyText(16), "y") << "the old keymap until it is read again";
        ASSERT_TRUE(labels->reload());
        EXPECT_EQ(labels->keyText(16), "z");
        EXPECT_EQ(labels->keyText(6), "y");
    }
    xcb_disconnect(connection);
}
