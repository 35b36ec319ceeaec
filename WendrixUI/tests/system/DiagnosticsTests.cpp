/*
 * Checks how a problem report is put together: the system and computer rows, one subsystem's log
 * lines, the removal of names and folder paths, and the mail that carries the text. Rows and log
 * lines flow into report(), and a finished body flows into mailAddress() and mail(). machine() and
 * context() supply fixed values, so results can be compared as exact strings; one test reads the
 * real computer instead. The log, its sink and the TZ variable belong to the whole process, so
 * tests that write to the log use their own subsystem names, and the sink and time zone are put
 * back after use.
 */
#include "wendrix/system/Diagnostics.h"

#include "wendrix/basics/Log.h"
#include "wendrix/texts/Copy.h"

#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktopCalls.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstdlib>
#include <ctime>

namespace wendrix {
namespace {

// Passing nullopt leaves the WXSupportEmail key out altogether, which is how the mail test gets a
// context without a recipient. HOME is given here so that folders do not depend on who runs the
// test, and the factory returns fresh simulated defaults whatever name it is asked for.
std::shared_ptr<AppContext> context(std::optional<std::string> supportAddress = "help@example.org") {
    OwnerConfig::Info info{{"CFBundleDisplayName", "Fenro"}};
    if (supportAddress) info["WXSupportEmail"] = *supportAddress;
    return AppContext::make("app.test.Diagnostics", AccentPair::fenro(), OwnerConfig(info), {}, false,
                            [](const std::optional<std::string>&) { return std::make_shared<platform::SimDefaults>(); },
                            Environment{{"HOME", "/home/ada"}});
}

// The third value is the host and the fourth the user. The report test relies on their spelling:
// "Orion" also begins "Orionids", and "ada" is also part of the home path.
Diagnostics::Machine machine() {
    return {"Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64", "LENOVO 21A0", "Orion", "ada", "/home/ada",
            Diagnostics::userFolders(Environment{{"HOME", "/home/ada"}})};
}

// The piece after the last newline is added even when it is empty, so "a\n" gives "a" and "". A
// stray newline at the end of a report therefore shows up as one element too many.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
}

TEST(Diagnostics, TheSystemRowComesFromOsReleaseAndTheKernel) {
    struct Case {
        const char* osRelease;
        const char* expected;
    };
    // The first four cases cover the quoting styles: double quotes, a backslash outside quotes,
    // single quotes that keep inner double quotes, and escaped quotes inside double ones. NAME
    // never stands in for PRETTY_NAME, even when it is the only key present.
    const Case cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm), kernel 6.1.0"},
        {"PRETTY_NAME=Arch\\ Linux\n", "Arch Linux, kernel 6.1.0"},
        {"PRETTY_NAME='Fedora \"40\"'\n", "Fedora \"40\", kernel 6.1.0"},
        {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\", kernel 6.1.0"},
        // The file's own default when the name is missing or empty, and an unreadable file.
        {"NAME=Something\n", "Linux, kernel 6.1.0"},
        {"PRETTY_NAME=\"\"\n", "Linux, kernel 6.1.0"},
        {"", "Linux, kernel 6.1.0"},
    };
    // The kernel release is passed with its trailing newline, which must not reach the row.
    for (const auto& c : cases) EXPECT_EQ(Diagnostics::systemText(c.osRelease, "6.1.0\n"), c.expected) << c.osRelease;
}

TEST(Diagnostics, TheComputerRowJoinsMakerAndModel) {
    // Each part is trimmed before joining, and the space between them appears only when both have
    // text, so a missing maker or model leaves no stray blank.
    EXPECT_EQ(Diagnostics::computerText("LENOVO\n", "21A0 \n"), "LENOVO 21A0");
    EXPECT_EQ(Diagnostics::computerText("", "Standard PC\n"), "Standard PC");
    EXPECT_EQ(Diagnostics::computerText("QEMU\n", ""), "QEMU");
    EXPECT_EQ(Diagnostics::computerText("", ""), "");
}

TEST(Diagnostics, ThisMachineReadsItsSystemAndNames) {
    const auto machine = Diagnostics::Machine::read();
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    // Only the ending is compared, since the distribution's name differs between computers; the
    // release comes from a separate uname() call.
    EXPECT_TRUE(machine.system.ends_with(std::string(", kernel ") + names.release)) << machine.system;
    EXPECT_FALSE(machine.user.empty());
    EXPECT_FALSE(machine.host.empty());
    EXPECT_EQ(machine.home, Environment::process().home());
}

TEST(Diagnostics, RowsComeInOrderThenTheApplications) {
    const auto rows = Diagnostics::rows("2.1", "57", machine(), {{"Shortcuts", "on"}, {"Layouts", "3"}});
    // The machine's host, user and home have no row of their own. The caller's rows follow in the
    // order given.
    const std::vector<Diagnostics::Field> expected{{"Version", "2.1 (57)"},
                                                   {"System", machine().system},
                                                   {"Computer", "LENOVO 21A0"},
                                                   {"Shortcuts", "on"},
                                                   {"Layouts", "3"}};
    EXPECT_EQ(rows, expected);
    // An empty build number leaves empty parentheses instead of dropping them.
    EXPECT_EQ(Diagnostics::rows("2.1", "", machine(), {}).front().second, "2.1 ()");
}

TEST(Diagnostics, LogLinesAreThisSubsystemsOwnWithLocalTime) {
    const char* zone = std::getenv("TZ");
    // Copied before setenv(), which may invalidate the pointer from getenv(). The pointer itself
    // is still tested later, as an unset TZ must be unset again and not left as an empty value.
    const std::string previous = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ, without which local time could still follow the old
    // zone.
    tzset();
    // 13 * 3600 + 4 * 60 + 5 is 47045 seconds after the epoch, which in UTC is 13:04:05.
    const Log::Entry entry{std::chrono::system_clock::from_time_t(13 * 3600 + 4 * 60 + 5), "s", "shelf", "parked 3"};
    EXPECT_EQ(Diagnostics::logLine(entry), "13:04:05 shelf: parked 3");
    if (zone) setenv("TZ", previous.c_str(), 1);
    else unsetenv("TZ");
    tzset();

    // The subsystem has to match exactly: neither the longer name that begins with it nor its
    // parent counts, leaving "first" and "second" in the order written.
    Log::write("app.test.LogLines", "one", "first");
    Log::write("app.test.LogLines.other", "two", "elsewhere");
    Log::write("app.test", "three", "parent");
    Log::write("app.test.LogLines", "four", "second");
    const auto found = Diagnostics::logLines("app.test.LogLines");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].ends_with(" one: first")) << found[0];
    EXPECT_TRUE(found[1].ends_with(" four: second")) << found[1];
    // The time of writing is unknown, so its width is checked by length: eight characters in front
    // of " one: first".
    EXPECT_EQ(found[0].size(), std::string("HH:mm:ss one: first").size());
}

TEST(Diagnostics, TheReportLeavesOutNamesAndKeepsItsLayout) {
    const auto app = context();
    const std::string footer = Copy::Diagnostics::footer("Fenro");
    const std::string bare = Diagnostics::report(*app, {{"Shortcuts", "on"}}, machine(), {});
    const std::vector<std::string> expected{"Fenro report",
                                            "Version: " + AppContext::version() + " (" + AppContext::build() + ")",
                                            "System: " + machine().system,
                                            "Computer: LENOVO 21A0",
                                            "Shortcuts: on",
                                            "",
                                            footer};
    EXPECT_EQ(lines(bare), expected) << "no log lines: the rows, one empty line and the footer";

    // Two of the four lines survive. The second goes because the host matches in another letter
    // case, the fourth because it holds the user's name. The first also contains "ada", but only
    // inside the folder path, which is replaced by a description and so does not cost the line.
    const std::string report = Diagnostics::report(
        *app, {}, machine(), {"10:00:00 fenro: read /home/ada/.config/x", "10:00:01 fenro: on ORION now",
                              "10:00:02 fenro: Orionids overhead", "10:00:03 fenro: ada signed in"});
    const auto got = lines(report);
    // Title, version, system and computer make 4, then an empty line, 2 log lines, another empty
    // line and the footer: 9 in all. The first log line is thus at index 5.
    ASSERT_EQ(got.size(), 4u + 1 + 2 + 1 + 1);
    EXPECT_EQ(got[5], "10:00:00 fenro: read x in the user's configuration folder");
    EXPECT_EQ(got[6], "10:00:02 fenro: Orionids overhead") << "the host inside a longer word stays";
    EXPECT_EQ(got[7], "");
    EXPECT_EQ(report.find("ORION"), std::string::npos);

    // An empty string is found in every text, so a search for an empty name would drop all log
    // lines.
    Diagnostics::Machine nameless = machine();
    nameless.user.clear();
    nameless.home.clear();
    EXPECT_NE(Diagnostics::report(*app, {}, nameless, {"x: ada was here"}).find("ada was here"), std::string::npos)
        << "an empty user name drops nothing";
}

TEST(Diagnostics, TheUsersFoldersComeFromTheXdgVariablesElseUnderHome) {
    using Folders = std::vector<DiagnosticReport::Folder>;
    EXPECT_EQ(Diagnostics::userFolders(Environment{{"HOME", "/home/ada"}}),
              (Folders{{"/home/ada/.config", "the user's configuration folder"},
                       {"/home/ada/.local/share", "the user's data folder"},
                       {"/home/ada/.local/state", "the user's state folder"},
                       {"/home/ada/.cache", "the user's cache folder"}}));
    // An absolute XDG path replaces the default under HOME, a relative one is ignored. The
    // positions stay fixed: configuration at 0, cache at 3.
    const auto set = Diagnostics::userFolders(
        Environment{{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "/srv/conf"}, {"XDG_CACHE_HOME", "relative/not/taken"}});
    EXPECT_EQ(set[0].path, "/srv/conf");
    EXPECT_EQ(set[3].path, "/home/ada/.cache");
}

// A report made where the user's and the computer's names and the home folder were planted in the
// log (the window manager's files named by their paths, a line naming the computer, the stall
// watch's details) and the computer's model is unknown: none of them is in it, nor an empty value.
TEST(Diagnostics, APlantedReportCarriesNoNamesNoFolderPathsNoStallsAndNoEmptyValues) {
    // The configuration folder lies outside the home here, so paths under each must be recognised
    // separately. The home path also contains the user's name.
    const std::string user = "zelda", host = "hyrule-ws", home = "/tmp/planted/home/zelda";
    Diagnostics::Machine planted{"Debian GNU/Linux 12 (bookworm), kernel 6.1.0", "", host, user, home,
                                 Diagnostics::userFolders(Environment{{"HOME", home}, {"XDG_CONFIG_HOME", "/tmp/planted/config"}})};
    const std::string subsystem = "app.test.Planted";
    // The silent sink keeps planted lines out of the test output, while logLines() can still find
    // them.
    const auto previous = Log::setSink([](std::string_view, std::string_view, std::string_view) {});
    Log::write(subsystem, "edge flip", "Openbox flips desktops: screenEdgeWarpTime in " + home + "/.config/openbox/rc.xml");
    Log::write(subsystem, "edge flip", "Openbox flips desktops: screenEdgeWarpTime in /tmp/planted/config/openbox/rc.xml");
    Log::write(subsystem, "edge tiling", "kwinrc read from /tmp/planted/config/kwinrc");
    Log::write(subsystem, "fenro", "fluxbox's init: " + home + "/.fluxbox/init");
    Log::write(subsystem, "fenro", "session of zelda on HYRULE-WS started");
    Log::write(subsystem, "fenro", "the display's name is hyrule-ws:0");
    Log::debug(subsystem, "fenro", "stall: 120 ms in Timer to QTimer; 70 ms of it working, 0 ms waiting for a processor");
    Log::write(subsystem, "fenro", "tiled 2 windows");
    Log::setSink(previous);

    // The unknown computer and the "Empty" row both have no value, so neither may leave a label
    // behind.
    const std::string report = Diagnostics::report(*context(), {{"Shortcuts changed", "0"}, {"Empty", ""}}, planted,
                                                   Diagnostics::logLines(subsystem));
    // Inside this loop "planted" is the searched text and hides the Machine of that name. "HYRULE"
    // is listed apart because find() minds letter case, and "~/" because a shortened home path is
    // not wanted either.
    for (const std::string& planted : {user, host, home, std::string("/tmp/planted"), std::string("HYRULE"), std::string("stall:"),
                                       std::string("~/")})
        EXPECT_EQ(report.find(planted), std::string::npos) << planted << " in\n" << report;
    for (const auto& line : lines(report)) {
        EXPECT_FALSE(line.ends_with(": ")) << "an empty value: " << line;
        EXPECT_FALSE(line.ends_with(":")) << "an empty value: " << line;
    }
    // A path is told from the file outwards: openbox/rc.xml becomes "openbox's rc.xml", a file
    // directly in the folder keeps just its name, and the folder's description follows.
    for (const char* kept : {"screenEdgeWarpTime in openbox's rc.xml in the user's configuration folder",
                             "kwinrc read from kwinrc in the user's configuration folder",
                             "fluxbox's init: .fluxbox's init in the user's home folder", "tiled 2 windows"})
        EXPECT_NE(report.find(kept), std::string::npos) << kept << " not in\n" << report;
}

TEST(Diagnostics, TheMailCarriesRecipientSubjectAndBody) {
    const auto app = context();
    const std::string address = Diagnostics::mailAddress(*app, "Fenro report\nVersion: 1 (2)\n\nA&B=C?");
    const std::string subject = "Fenro%20report%20" + AppContext::version() + "%20%28" + AppContext::build() + "%29";
    // Line breaks in the body become %0D%0A, the form mail links use. The body's own &, = and ?
    // are encoded, as they would otherwise be read as parts of the link.
    EXPECT_EQ(address, "mailto:help@example.org?subject=" + subject +
                           "&body=Fenro%20report%0D%0AVersion%3A%201%20%282%29%0D%0A%0D%0AA%26B%3DC%3F");
    EXPECT_TRUE(Diagnostics::mailAddress(*context(std::nullopt), "x").starts_with("mailto:?subject="))
        << "no address: a mail without a recipient";

    platform::SimDesktopCalls desktop;
    const SystemCalls calls = SystemCalls::over({&desktop, nullptr, nullptr, nullptr}, false, true);
    EXPECT_TRUE(Diagnostics::mail(*app, "body", calls));
    // The simulated desktop now turns the request down but still records the address, hence two
    // entries below.
    desktop.opens = false;
    EXPECT_FALSE(Diagnostics::mail(*app, "body", calls)) << "no mail application took it";
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(desktop.opened[0], Diagnostics::mailAddress(*app, "body"));
}

} // namespace
} // namespace wendrix
