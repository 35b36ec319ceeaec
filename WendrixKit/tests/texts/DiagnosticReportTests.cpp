/*
 * Pins down how a diagnostic report is put together and how its log lines lose what identifies a
 * person. Single lines go straight to `clean`, which gives back the reworded line, or nothing when
 * the line has to be left out. Whole reports go through `build`, which takes a title, labelled
 * fields, the log and the same private details, and lays out only the lines that survive.
 */
#include "wendrix/texts/DiagnosticReport.h"

#include <gtest/gtest.h>

using wendrix::DiagnosticReport;

// Private details with no named folders, so the home folder is the one folder that can be reworded
// in the tests using it.
DiagnosticReport::Private leftOut(const char* host, const char* user, const char* home) {
    return {host, user, home, {}};
}

TEST(DiagnosticReport, CleaningLines) {
    struct Case {
        const char* line;
        const char* host;
        const char* user;
        const char* home;
        // Holds no value when the whole line must be left out.
        std::optional<std::string> expected;
    };
    // Folders are reworded before names are looked for: in the first row /home/alice goes,
    // .config/x becomes ".config's x", and as no alice remains the line is kept. Names match
    // whatever their case, accented letters included, but not inside a longer word, so malice,
    // alice_b and émilef pass. A host that ends in a bracket is found even with a letter right
    // after it, and the dot and plus in a host are plain characters, not a pattern.
    const Case cases[] = {
        {"read /home/alice/.config/x", "", "alice", "/home/alice", "read .config's x in the user's home folder"},
        {"home is /home/alice", "", "alice", "/home/alice/", "home is the user's home folder"},
        {"home is /home/alice.", "", "alice", "/home/alice", "home is the user's home folder."},
        {"/home/alicex/y and /home/alice", "", "", "/home/alice", "/home/alicex/y and the user's home folder"},
        {"signed in as Alice", "", "alice", "/home/alice", std::nullopt},
        {"malice aforethought", "", "alice", "/home/alice", "malice aforethought"},
        {"alice_b is someone else", "", "alice", "", "alice_b is someone else"},
        {"ÉMILE logged in", "", "émile", "", std::nullopt},
        {"émilef logged in", "", "émile", "", "émilef logged in"},
        {"seen on Jo's Laptop (2).", "Jo's Laptop (2)", "", "", std::nullopt},
        {"seen on jo's laptop (2)x", "Jo's Laptop (2)", "", "", std::nullopt},
        {"seen on Jo's Laptop (2", "Jo's Laptop (2)", "", "", "seen on Jo's Laptop (2"},
        {"a.b+c matched literally", "a.b+c", "", "", std::nullopt},
        {"axb+c is not it", "a.b+c", "", "", "axb+c is not it"},
        {"nothing to hide", "", "", "", "nothing to hide"},
        {"root folder / stays", "", "", "/", "root folder / stays"},
        // A path written from the home folder, and "~" that starts no path.
        {"wrote ~/notes.txt, then ~/a/b/c.json", "", "", "/home/alice", "wrote notes.txt in the user's home folder, then a's c.json in the user's home folder"},
        {"took ~5 ms in ~x", "", "", "/home/alice", "took ~5 ms in ~x"},
        // A file whose name still names the user after the folder is gone.
        {"read /home/alice/alice.txt", "", "alice", "/home/alice", std::nullopt},
    };
    // The streamed input tells which row failed, since the loop goes on after a failed EXPECT.
    for (const auto& c : cases) EXPECT_EQ(DiagnosticReport::clean(c.line, leftOut(c.host, c.user, c.home)), c.expected) << c.line;
}

// A path in one of the user's folders reads as what it names there, wherever the folder lies and
// however the line writes it; the longest folder that holds it names it.
TEST(DiagnosticReport, PathsInTheUsersFoldersReadAsWhatTheyName) {
    // One folder lies inside the home folder and one outside it, and only one is written with a
    // closing slash, so neither detail may change the result.
    const DiagnosticReport::Private folders{"", "", "/home/ada",
                                            {{"/home/ada/.config", "the user's configuration folder"},
                                             {"/tmp/run-7/data/", "the user's data folder"}}};
    // Of the path below the folder only the first and last parts are told:
    // xfce4/xfconf/xfce-perchannel-xml/xfwm4.xml becomes "xfce4's xfwm4.xml". A folder matches
    // whole path parts only, so /tmp/run-7/database is not in /tmp/run-7/data.
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"screenEdgeWarpTime in ~/.config/openbox/rc.xml", "screenEdgeWarpTime in openbox's rc.xml in the user's configuration folder"},
        {"screenEdgeWarpTime in /home/ada/.config/openbox/rc.xml", "screenEdgeWarpTime in openbox's rc.xml in the user's configuration folder"},
        {"kwinrc at /home/ada/.config/kwinrc: unreadable", "kwinrc at kwinrc in the user's configuration folder: unreadable"},
        {"(/home/ada/.config/xfce4/xfconf/xfce-perchannel-xml/xfwm4.xml)",
         "(xfce4's xfwm4.xml in the user's configuration folder)"},
        {"settings=/tmp/run-7/data/org.fenro/settings.json", "settings=org.fenro's settings.json in the user's data folder"},
        {"\"/tmp/run-7/data\" is empty", "\"the user's data folder\" is empty"},
        {"~/.fluxbox/init and /etc/xdg/openbox/rc.xml", ".fluxbox's init in the user's home folder and /etc/xdg/openbox/rc.xml"},
        {"/tmp/run-7/database is another folder", "/tmp/run-7/database is another folder"},
        {"x/home/ada/y is not a path of hers", "x/home/ada/y is not a path of hers"},
    };
    for (const auto& c : cases) EXPECT_EQ(DiagnosticReport::clean(c.line, folders), c.expected) << c.line;
}

TEST(DiagnosticReport, Layout) {
    // Spelled out in full, so a change to the closing text or to the limit it states must be made
    // here too.
    const std::string footer = "Log since Fenro last opened, newest last, up to 200 lines. Lines naming this computer or you are left out.";
    // With no log lines, a single blank line parts the fields from the footer.
    EXPECT_EQ(DiagnosticReport::build("Fenro", {{"Version", "1.0 (1)"}, {"Computer", ""}, {"System", "Linux"}}, {}, leftOut("", "", "")),
              "Fenro report\nVersion: 1.0 (1)\nSystem: Linux\n\n" + footer)
        << "a field without a value is left out";
    EXPECT_EQ(DiagnosticReport::build("Fenro", {}, {"alice here", "kept"}, leftOut("", "alice", "")),
              "Fenro report\n\nkept\n\n" + footer);
}

TEST(DiagnosticReport, KeepsTheLastTwoHundredKeptLines) {
    std::vector<std::string> lines;
    for (int i = 0; i < 250; ++i) lines.push_back("line " + std::to_string(i));
    lines.insert(lines.begin() + 240, "about alice"); // dropped before counting
    const std::string report = DiagnosticReport::build("Fenro", {}, lines, leftOut("", "alice", ""));
    EXPECT_EQ(report.find("line 49\n"), std::string::npos);
    const auto first = report.find("\n\nline 50\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, report.find("line 249\n\nLog since"));
    // One break ends the title, 200 end the log lines, and two make the blank lines around the
    // log.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1 + 200 + 2);
}
