#include "wendrix/texts/DiagnosticReport.h"

#include <gtest/gtest.h>

using wendrix::DiagnosticReport;

TEST(DiagnosticReport, CleaningLines) {
    struct Case {
        const char* line;
        const char* host;
        const char* user;
        const char* home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"read /home/alice/.config/x", "", "alice", "/home/alice", "read ~/.config/x"},
        {"home is /home/alice", "", "alice", "/home/alice/", "home is ~"},
        {"/home/alicex/y and /home/alice", "", "", "/home/alice", "/home/alicex/y and ~"},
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticReport::clean(c.line, c.host, c.user, c.home), c.expected) << c.line;
}

TEST(DiagnosticReport, Layout) {
    const std::string footer = "Log since Fenro last opened, newest last, up to 200 lines. Lines naming this computer or you are left out.";
    EXPECT_EQ(DiagnosticReport::build("Fenro", {{"Version", "1.0 (1)"}, {"System", "Linux"}}, {}, "", "", ""),
              "Fenro report\nVersion: 1.0 (1)\nSystem: Linux\n\n" + footer);
    EXPECT_EQ(DiagnosticReport::build("Fenro", {}, {"alice here", "kept"}, "", "alice", ""),
              "Fenro report\n\nkept\n\n" + footer);
}

TEST(DiagnosticReport, KeepsTheLastTwoHundredKeptLines) {
    std::vector<std::string> lines;
    for (int i = 0; i < 250; ++i) lines.push_back("line " + std::to_string(i));
    lines.insert(lines.begin() + 240, "about alice"); // dropped before counting
    const std::string report = DiagnosticReport::build("Fenro", {}, lines, "", "alice", "");
    EXPECT_EQ(report.find("line 49\n"), std::string::npos);
    const auto first = report.find("\n\nline 50\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, report.find("line 249\n\nLog since"));
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1 + 200 + 2);
}
