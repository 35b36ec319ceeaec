// The program's start and end in Plasma's Wayland session, as a user meets them there: the
// first-run guide, closed once with Escape, never comes back at a later start (KWin's script
// reports a moment after the start; the guide waits for that report, not for the silence before
// it), and KWin's end is named in the program's own log before the toolkit ends it.

#include "FakeInput.h"
#include "KWinProgram.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

namespace {

using namespace fenro::kwintests;
using platform::testing::FakeInput;

// The guide's window, by its title.
constexpr const char* guideCaption = "Every window in its place";

class KWinStart : public KWinProgram {
protected:
    std::string activated() {
        std::string out;
        for (const auto& a : activations()) out += "[" + a + "] ";
        return out;
    }
    // The program's stored defaults, as written.
    std::string defaults() { return platform::testing::readFile(home / "config" / "app.fenro.Fenro" / "defaults.json"); }
    // Whether the stored defaults hold `key` as true.
    bool stored(const std::string& key) { return std::regex_search(defaults(), std::regex("\"" + key + "\"\\s*:\\s*true")); }
    // Whether KWin has shown the guide since its log was `from` long.
    bool guideShownSince(std::size_t from) {
        const std::string log = session->log();
        return log.find("fenro-own [" + std::string(guideCaption), std::min(from, log.size())) != std::string::npos;
    }
};

TEST_F(KWinStart, TheGuideClosedWithEscapeNeverComesBackAtTheNextFiveStarts) {
    // A fresh account: nothing stored.
    fs::remove(home / "config" / "app.fenro.Fenro" / "defaults.json");
    ASSERT_GT(session->openClient("one", 420, 280), 0);
    ASSERT_TRUE(session->waitFrame("one", 60)) << session->log();
    ASSERT_TRUE(watchOverlays());
    std::string why;
    const auto input = FakeInput::open(session->socket(), &why);
    ASSERT_TRUE(input) << why;

    // The first start shows the guide, which has the keyboard: Escape closes it.
    startFenro();
    ASSERT_TRUE(session->until([&] { return guideShownSince(0); }, 60)) << overlaysSeen("") << fenro->log();
    ASSERT_TRUE(session->until([&] { const auto a = activations(); return !a.empty() && a.back() == guideCaption; }, 30))
        << "the guide never had the keyboard\n" << fenro->log();
    // At rest, as a user reads the guide before closing it.
    ASSERT_TRUE(fenro->settle()) << fenro->log();
    ASSERT_TRUE(input->key(FakeInput::escapeKey, true) && input->key(FakeInput::escapeKey, false));
    ASSERT_TRUE(session->until([&] { return ownWindowGone(guideCaption); }, 30))
        << "Escape left the guide open; KWin activated, in turn: " << activated() << "\n" << overlaysSeen("") << fenro->log();
    ASSERT_TRUE(waitUntil([&] { return stored("onboarded"); }, 30)) << defaults();
    // KWin's script has told the program a window manager runs, which it keeps for the next start.
    ASSERT_TRUE(waitUntil([&] { return stored("grant.accessibility.seen"); }, 30)) << defaults();
    ASSERT_TRUE(fenro->stop()) << fenro->log();

    for (int start = 1; start <= 5; ++start) {
        const std::size_t before = session->log().size();
        startFenro();
        // The guide is decided as the program takes requests, which it logs as automation goes on
        // the bus; once it has come to rest after that, a guide would be among KWin's windows.
        ASSERT_TRUE(fenro->settle()) << "start " << start << ": the program never came to rest\n" << fenro->log();
        EXPECT_FALSE(guideShownSince(before)) << "start " << start << ": the guide came back\n" << fenro->log();
        EXPECT_FALSE(fenro->logHas("none does now")) << "start " << start << "\n" << fenro->log();
        ASSERT_TRUE(fenro->stop()) << fenro->log();
    }
}

TEST_F(KWinStart, KWinsEndIsNamedInTheProgramsOwnLog) {
    startFenro();
    ASSERT_TRUE(session->killKWin());
    // The toolkit ends the program at once as its Wayland connection breaks.
    ASSERT_TRUE(fenro->exitWithin(30)) << fenro->log();
    EXPECT_TRUE(fenro->logHas("kwin: KWin has ended (the Wayland connection to it broke)")) << fenro->log();
}

} // namespace
