// A workspace in Plasma's Wayland session: run by fenroctl, it opens its two applications from
// their desktop entries and puts each one's window into its place in the layout, as KWin's own
// account of the frames shows.

#include "KWinProgram.h"

#include <gtest/gtest.h>

namespace {

using namespace fenro::kwintests;

TEST_F(KWinProgram, AWorkspaceOpensTwoClientsIntoItsLayout) {
    // Two applications the session knows by their desktop entries, neither of them running.
    fs::create_directories(home / "data" / "applications");
    const std::vector<std::pair<std::string, std::string>> apps{{"fenro-test-alpha", "alpha"}, {"fenro-test-bravo", "bravo"}};
    for (const auto& [id, title] : apps)
        std::ofstream(home / "data" / "applications" / (id + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << title << "\nExec=" << KWinSession::clientCommand(title, 360, 240, id) << "\n";
    writeSettings(R"({"workspaces": [{"id": "0000abcd", "name": "Pair", "launch": true,
        "entries": [{"bundleId": "fenro-test-alpha", "name": "alpha", "place": "leftHalf"},
                    {"bundleId": "fenro-test-bravo", "name": "bravo", "place": "rightHalf"}]}]})");
    startFenro();

    ASSERT_TRUE(fenroctl({"workspace", "0000abcd"})) << fenro->log();
    const Frame left{0, 0, screenWidth / 2, screenHeight};
    const Frame right{screenWidth / 2, 0, screenWidth - screenWidth / 2, screenHeight};
    EXPECT_TRUE(session->waitFrame("alpha", 60, left)) << text(session->waitFrame("alpha", 1).value_or(Frame{})) << "\n" << fenro->log();
    EXPECT_TRUE(session->waitFrame("bravo", 60, right)) << text(session->waitFrame("bravo", 1).value_or(Frame{})) << "\n" << fenro->log();
    EXPECT_TRUE(waitUntil([&] { return fenro->logHas("workspace: a window of fenro-test-bravo took its place"); }, 20)) << fenro->log();
    shot("kwin-workspace-opened");
}

} // namespace
