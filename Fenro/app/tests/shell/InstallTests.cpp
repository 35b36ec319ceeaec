// What an install puts beside the programs, checked as the desktop's own tools read it: the
// desktop entry, the metainfo, the manual pages and the shell completion; and the programs'
// --version and --help.

#include "fenro/commands/Command.h"
#include "fenro/shelf/ShelfCommand.h"

#include "../../../../Platform/qt/tests/PrivateBus.h"
#include "BuiltPaths.h"
#include "Sanitized.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>


namespace {

namespace fs = std::filesystem;

struct Finished {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs a program to its end with the environment changed as given ("NAME=value" sets, "NAME"
// alone removes); a session bus nobody listens on keeps the D-Bus library from starting one.
Finished run(const QString& program, const QStringList& arguments, const QStringList& changes = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/fenro-test-bus"));
    for (const QString& change : changes) {
        const auto eq = change.indexOf(QLatin1Char('='));
        if (eq < 0) environment.remove(change);
        else environment.insert(change.left(eq), change.mid(eq + 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {-1, "", "did not finish"};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// The words a manual page's text lists: every run of letters and digits, with "name1 ... nameN"
// standing for name1, name2 and so on to nameN.
std::set<std::string> listedWords(const std::string& page) {
    std::set<std::string> words;
    const std::regex word("[A-Za-z][A-Za-z0-9_.-]*");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), word); it != std::sregex_iterator(); ++it) words.insert(it->str());
    const std::regex range("([A-Za-z0-9]*[A-Za-z])1 \\.\\.\\. ([A-Za-z0-9]*[A-Za-z])([0-9]+)");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), range); it != std::sregex_iterator(); ++it) {
        if ((*it)[1] != (*it)[2]) continue;
        for (int n = 1; n <= std::stoi((*it)[3]); ++n) words.insert((*it)[1].str() + std::to_string(n));
    }
    return words;
}

// The commands fenroctl's usage names: the first word of each line under "Actions:" and "Queries".
std::vector<std::string> fenroctlCommands(const std::string& usage) {
    std::vector<std::string> out;
    std::istringstream lines(usage);
    bool listing = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Actions:", 0) == 0 || line.rfind("Queries", 0) == 0) {
            listing = true;
            continue;
        }
        if (line.empty() || line[0] != ' ') {
            listing = false;
            continue;
        }
        if (listing) out.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return out;
}

TEST(ProgramOptions, VersionIsTheProjectsAndNeedsNoDisplay) {
    const Finished fenro = run(QString::fromUtf8(fenro::testing::built::program()), {QStringLiteral("--version")}, {QStringLiteral("DISPLAY")});
    EXPECT_EQ(fenro.code, 0) << fenro.err;
    EXPECT_EQ(fenro.out, "fenro " FENRO_VERSION "\n");
    const Finished ctl = run(QString::fromUtf8(fenro::testing::built::control()), {QStringLiteral("--version")});
    EXPECT_EQ(ctl.code, 0) << ctl.err;
    EXPECT_EQ(ctl.out, "fenroctl " FENRO_VERSION "\n");
}

// fenroctl is started by scripts and key bindings, which wait for it: it loads the C library and
// none of Qt, ICU, the bus library, libsystemd or the C++ runtime (what it needs of the last ones
// is linked into it), as the loader lists what it would load for it.
TEST(ProgramOptions, FenroctlLoadsNoLibraryButTheSystemsOwn) {
    const Finished listed = run(QString::fromUtf8(fenro::testing::built::control()), {QStringLiteral("--version")},
                                {QStringLiteral("LD_TRACE_LOADED_OBJECTS=1")});
    ASSERT_EQ(listed.code, 0) << listed.err;
    EXPECT_TRUE(has(listed.out, "libc.so")) << listed.out;
    for (const char* library : {"libQt6Core.so", "libQt6DBus.so", "libQt6Gui.so", "libQt6Widgets.so", "libQt6Svg.so", "libQt6Network.so",
                                "libxcb.so", "libicuuc.so", "libdbus-1.so", "libsystemd.so", "libstdc++.so"})
        EXPECT_FALSE(has(listed.out, library)) << library << " is in:\n" << listed.out;
}

// A fenroctl run that never calls on the bus (its version, its usage, a name it knows to be wrong)
// starts no thread: Qt's bus machinery, once touched, runs one of its own, whose bookkeeping the
// leak checker can find unfreed as the process ends while that thread is still ending. The
// address sanitizer, told to say more, names every thread it sees start ("T1: stack ...").
TEST(ProgramOptions, FenroctlStartsNoThreadForARunThatNeverCallsTheBus) {
#ifndef FENRO_TEST_SANITIZED
    GTEST_SKIP() << "not a sanitized build: no sanitizer to name the threads";
#endif
    const QString sanitizer = QStringLiteral("ASAN_OPTIONS=") + qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":verbosity=1");
    struct Case {
        QStringList arguments;
        int code;
    };
    const Case cases[] = {
        {{QStringLiteral("--version")}, 0},
        {{QStringLiteral("help")}, 0},
        {{}, 1},
        {{QStringLiteral("frobnicate")}, 1},
        {{QStringLiteral("move"), QStringLiteral("noSuchLayout")}, 1},
        {{QStringLiteral("tile"), QStringLiteral("spiral")}, 1},
        {{QStringLiteral("column"), QStringLiteral("12")}, 1},
    };
    for (const Case& c : cases) {
        // Without the suppressions, so that a leak of the system libraries would show too.
        const Finished ctl = run(QString::fromUtf8(fenro::testing::built::control()), c.arguments,
                                 {sanitizer, QStringLiteral("LSAN_OPTIONS=")});
        const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(ctl.code, c.code) << name << "\n" << ctl.err;
        EXPECT_TRUE(has(ctl.err, "T0: stack")) << name << ": the sanitizer did not name the main thread:\n" << ctl.err;
        EXPECT_FALSE(has(ctl.err, "T1: stack")) << name << " started a thread:\n" << ctl.err;
        EXPECT_FALSE(has(ctl.err, "LeakSanitizer")) << name << "\n" << ctl.err;
    }
}

// The installed program started where there is no display says what it needs, in terms of the
// desktop (an X11 session and its DISPLAY), not of the source tree's scripts.
TEST(ProgramOptions, WithoutADisplayItSaysItNeedsAnX11Session) {
    const Finished fenro = run(QString::fromUtf8(fenro::testing::built::program()), {}, {QStringLiteral("DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")});
    EXPECT_EQ(fenro.code, 1) << fenro.err;
    EXPECT_TRUE(has(fenro.err, "X11 session")) << fenro.err;
    EXPECT_TRUE(has(fenro.err, "DISPLAY")) << fenro.err;
    EXPECT_FALSE(has(fenro.err, "scripts/")) << fenro.err;
    EXPECT_EQ(fenro.out, "");
}

// In a Wayland session whose bus has no KWin on it (another Wayland desktop), the program says
// which sessions it runs in and ends with a failure, before it shows anything.
TEST(ProgramOptions, AWaylandSessionWithoutKWinIsRefusedNamingWhatIsSupported) {
    if (!platform::testing::PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    std::string why;
    const auto bus = platform::testing::PrivateBus::start(&why);
    ASSERT_TRUE(bus) << why;
    const Finished fenro = run(QString::fromUtf8(fenro::testing::built::program()), {},
                               {QStringLiteral("DISPLAY"), QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("XDG_SESSION_TYPE=wayland"),
                                QStringLiteral("WAYLAND_DISPLAY=wayland-fenro-none"), QStringLiteral("XDG_CURRENT_DESKTOP=GNOME"),
                                QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus->address)});
    EXPECT_EQ(fenro.code, 1) << fenro.err;
    for (const char* part : {"Wayland session (GNOME)", "KWin", "X11 session", "Plasma's Wayland session"})
        EXPECT_TRUE(has(fenro.err, part)) << part << " is not in: " << fenro.err;
    EXPECT_EQ(fenro.out, "");
}

TEST(ProgramOptions, HelpNamesTheAddressFormsAndWhereTheFilesAre) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Finished help = run(QString::fromUtf8(fenro::testing::built::program()), {QString::fromLatin1(option)},
                             {QStringLiteral("DISPLAY"), QStringLiteral("XDG_DATA_HOME=/elsewhere/data"),
                              QStringLiteral("XDG_CONFIG_HOME=/elsewhere/config")});
        EXPECT_EQ(help.code, 0) << help.err;
        for (const char* part : {"fenro://do/<command>", "window=pointer", "fenro://shelf/<shelf command>", "column=1...9",
                                 "fenro://ignore", "fenro://listen", "fenro://layout/", "fenro://workspace/",
                                 "/elsewhere/data/app.fenro.Fenro/settings.json", "/elsewhere/config/app.fenro.Fenro/defaults.json",
                                 "standard error"})
            EXPECT_TRUE(has(help.out, part)) << part << " is not in:\n" << help.out;
    }
}

TEST(InstalledFiles, TheDesktopEntryIsValidAndHandlesFenroAddressesWithItsIcon) {
    const std::string entry = readFile(fenro::testing::built::desktopEntry());
    EXPECT_TRUE(has(entry, "\nIcon=app.fenro.Fenro\n")) << entry;
    // The task bar groups the windows under their class, which the program sets to this name.
    EXPECT_TRUE(has(entry, "\nStartupWMClass=Fenro\n")) << entry;
    EXPECT_TRUE(has(entry, "\nMimeType=x-scheme-handler/fenro;\n")) << entry;
    EXPECT_TRUE(has(entry, "\nExec=fenro %u\n")) << entry;
    const QString validate = tool("desktop-file-validate");
    if (validate.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed (scripts/setup --test installs desktop-file-utils)";
    const Finished check = run(validate, {QString::fromUtf8(fenro::testing::built::desktopEntry())});
    EXPECT_EQ(check.code, 0) << check.out << check.err;
    EXPECT_EQ(check.out + check.err, "");
}

TEST(InstalledFiles, AppStreamAcceptsTheMetainfo) {
    const fs::path metainfo = fs::path(fenro::testing::built::installedFiles()) / "app.fenro.Fenro.metainfo.xml";
    const std::string text = readFile(metainfo);
    EXPECT_TRUE(has(text, "<mediatype>x-scheme-handler/fenro</mediatype>")) << text;
    EXPECT_TRUE(has(text, "<release version=\"" FENRO_VERSION "\"")) << text;
    const QString appstream = tool("appstreamcli");
    if (appstream.isEmpty()) GTEST_SKIP() << "appstreamcli is not installed (scripts/setup --test installs appstream)";
    const Finished check = run(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), QString::fromStdString(metainfo.string())});
    EXPECT_EQ(check.code, 0) << check.out << check.err;
}

// A DESTDIR install under another prefix puts every file below the prefix, with the bus's service
// file naming the program installed there.
TEST(InstalledFiles, ADestdirInstallPutsEveryFileUnderItsPrefix) {
    char tmpl[] = "/tmp/fenro-install-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path destdir = tmpl;
    const Finished install = run(QString::fromUtf8(fenro::testing::built::cmake()),
                                  {QStringLiteral("--install"), QString::fromUtf8(fenro::testing::built::buildFolder()), QStringLiteral("--component"),
                                   QStringLiteral("desktop"), QStringLiteral("--prefix"), QStringLiteral("/opt/fenro")},
                                  {QString::fromStdString("DESTDIR=" + destdir.string())});
    EXPECT_EQ(install.code, 0) << install.out << install.err;
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(destdir))
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(destdir).string());
    std::set<std::string> expected{
        "opt/fenro/share/applications/app.fenro.Fenro.desktop",
        "opt/fenro/share/metainfo/app.fenro.Fenro.metainfo.xml",
        "opt/fenro/share/dbus-1/services/app.fenro.Fenro.service",
        "opt/fenro/share/icons/hicolor/scalable/apps/app.fenro.Fenro.svg",
        "opt/fenro/share/man/man1/fenro.1",
        "opt/fenro/share/man/man1/fenroctl.1",
        "opt/fenro/share/bash-completion/completions/fenroctl",
    };
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        expected.insert("opt/fenro/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/app.fenro.Fenro.png");
    EXPECT_EQ(files, expected);
    EXPECT_EQ(readFile(destdir / "opt/fenro/share/dbus-1/services/app.fenro.Fenro.service"),
              "[D-BUS Service]\nName=app.fenro.Fenro\nExec=/opt/fenro/bin/fenro\n");
    std::error_code ec;
    fs::remove_all(destdir, ec);
}

TEST(ManualPages, FenroListsEveryCommandAndShelfCommand) {
    const std::string page = readFile(fs::path(fenro::testing::built::manPages()) / "fenro.1");
    ASSERT_FALSE(page.empty());
    const auto words = listedWords(page);
    for (const fenro::Command c : fenro::Command::allCases())
        EXPECT_TRUE(words.contains(std::string(c.rawValue()))) << c.rawValue() << " is not in fenro.1";
    for (const fenro::ShelfCommand c : fenro::ShelfCommand::allCases())
        EXPECT_TRUE(words.contains(std::string(c.rawValue()))) << c.rawValue() << " is not in fenro.1";
    for (const char* part : {"fenro://do/", "fenro://shelf/", "fenro://ignore", "fenro://listen", "fenro://layout/",
                             "fenro://workspace/", "settings.json", "FenroSettings.json", "shelf\\-session.json", "defaults.json",
                             "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "DISPLAY", "Fenro " FENRO_VERSION})
        EXPECT_TRUE(has(page, part)) << part << " is not in fenro.1";
}

TEST(ManualPages, FenroctlAndTheCompletionKnowEveryCommandTheUsageNames) {
    const Finished usage = run(QString::fromUtf8(fenro::testing::built::control()), {QStringLiteral("--help")});
    ASSERT_EQ(usage.code, 0) << usage.err;
    const auto commands = fenroctlCommands(usage.out);
    ASSERT_GE(commands.size(), 12u) << usage.out;
    const std::string page = readFile(fs::path(fenro::testing::built::manPages()) / "fenroctl.1");
    const auto words = listedWords(page);
    const std::string completion = readFile(fenro::testing::built::completion());
    for (std::string command : commands) {
        EXPECT_TRUE(has(completion, " " + command + " ") || has(completion, "\"" + command + " ")) << command;
        for (auto at = command.find('-'); at != std::string::npos; at = command.find('-', at + 2)) command.insert(at, "\\");
        EXPECT_TRUE(has(page, ".BI " + command + " ") || has(page, ".BR " + command + " ") || has(page, ".B " + command + "\n"))
            << command << " has no entry in fenroctl.1";
    }
    EXPECT_TRUE(words.contains("DBUS_SESSION_BUS_ADDRESS"));
}

TEST(ManualPages, RenderWithoutWarnings) {
    const QString man = tool("man");
    if (man.isEmpty()) GTEST_SKIP() << "man is not installed";
    for (const char* page : {"fenro.1", "fenroctl.1"}) {
        SCOPED_TRACE(page);
        const Finished shown = run(man, {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"),
                                    QString::fromStdString((fs::path(fenro::testing::built::manPages()) / page).string())},
                              {QStringLiteral("MANWIDTH=80"), QStringLiteral("MAN_KEEP_FORMATTING"), QStringLiteral("PAGER=cat")});
        EXPECT_EQ(shown.code, 0) << shown.err;
        EXPECT_EQ(shown.err, "");
        EXPECT_TRUE(has(shown.out, "NAME")) << shown.out;
    }
}

// What bash offers for the words typed so far, the last one being completed, with fenroctl on the
// session bus at `bus` (by default one nobody listens on).
std::string completions(const std::vector<std::string>& typed, const std::string& bus = {}) {
    std::string words;
    for (const auto& w : typed) words += " '" + w + "'";
    const std::string script = std::string("source '") + fenro::testing::built::completion() + "'; COMP_WORDS=(" + words + "); COMP_CWORD=" +
                               std::to_string(typed.size() - 1) + "; _fenroctl; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const std::string folder = fs::path(fenro::testing::built::control()).parent_path().string();
    QStringList changes{QString::fromStdString("PATH=" + folder + ":" + qEnvironmentVariable("PATH").toStdString())};
    if (!bus.empty()) changes << QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus);
    const Finished r = run(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), QString::fromStdString(script)}, changes);
    return r.out;
}

TEST(Completion, OffersCommandsWordsAndTheIdsFenroctlLists) {
    const struct {
        std::vector<std::string> typed;
        std::string offered;
    } cases[] = {
        {{"fenroctl", "mo"}, "move\n"},
        {{"fenroctl", "sh"}, "shortcuts\nshelf\nshelf-actions\n"},
        {{"fenroctl", "tile", "app"}, "appGrid\nappCascade\n"},
        {{"fenroctl", "move", "leftHalf", "u"}, "underPointer\n"},
        // Ids from `fenroctl layouts` (the window commands, when Fenro is not running).
        {{"fenroctl", "move", "bottomL"}, "bottomLeft\nbottomLeftTwoThirds\n"},
        {{"fenroctl", "shelf", "fit2"}, "fit2\nfit2x2\n"},
        {{"fenroctl", "layouts", "ids", "sixteenth1"}, "sixteenth1\nsixteenth10\nsixteenth11\nsixteenth12\nsixteenth13\n"
                                                      "sixteenth14\nsixteenth15\nsixteenth16\n"},
        {{"fenroctl", "restore", ""}, "\n"},
        // --no-autostart is offered where it may stand, before the command, and the command's
        // words follow it as they follow the program's name.
        {{"fenroctl", "--no"}, "--no-autostart\n"},
        {{"fenroctl", "--no-autostart", "--no-autostart", "--no"}, "--no-autostart\n"},
        {{"fenroctl", "--no-autostart", "mo"}, "move\n"},
        {{"fenroctl", "--no-autostart", "tile", "app"}, "appGrid\nappCascade\n"},
        {{"fenroctl", "--no-autostart", "move", "leftHalf", "u"}, "underPointer\n"},
        {{"fenroctl", "--no-autostart", "layouts", "ids", "sixteenth1"}, "sixteenth1\nsixteenth10\nsixteenth11\nsixteenth12\n"
                                                                        "sixteenth13\nsixteenth14\nsixteenth15\nsixteenth16\n"},
        {{"fenroctl", "move", "leftHalf", "--no"}, "\n"},
    };
    for (const auto& c : cases) {
        std::string typed;
        for (const auto& w : c.typed) typed += w + " ";
        EXPECT_EQ(completions(c.typed), c.offered) << typed;
    }
}

// Completing on a session bus that would start Fenro for any call to it: no completion lets it.
// The bus's service file for Fenro's name starts a program that only leaves a mark; a plain
// query afterwards does start it, so the test would see a start.
TEST(Completion, NeverLetsTheSessionBusStartFenro) {
    using platform::testing::PrivateBus;
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    char tmpl[] = "/tmp/fenro-completion-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path folder = tmpl;
    const fs::path services = folder / "services", marker = folder / "started", starter = folder / "start-fenro";
    fs::create_directories(services);
    // It fails at once (a start that ends well without taking the name keeps the bus waiting).
    std::ofstream(starter) << "#!/bin/sh\necho started >> '" << marker.string() << "'\nexit 1\n";
    fs::permissions(starter, fs::perms::owner_all);
    std::ofstream(services / "app.fenro.Fenro.service") << "[D-BUS Service]\nName=app.fenro.Fenro\nExec=" << starter.string() << "\n";
    std::string why;
    const auto bus = PrivateBus::start(&why, PrivateBus::Activation{services, {}});
    ASSERT_NE(bus, nullptr) << why;

    const std::vector<std::string> typed[] = {
        {"fenroctl", "workspace", ""}, {"fenroctl", "move", ""},         {"fenroctl", "shelf", ""},
        {"fenroctl", "layouts", "ids", ""}, {"fenroctl", "workspaces", "ids", ""}, {"fenroctl", "shelf-actions", "ids", ""},
    };
    for (const auto& words : typed) {
        std::string line;
        for (const auto& w : words) line += w + " ";
        const std::string offered = completions(words, bus->address);
        EXPECT_FALSE(fs::exists(marker)) << line << "started Fenro\n" << bus->errors();
        if (words[1] == "move") {
            EXPECT_TRUE(has(offered, "leftHalf\n")) << line << offered;
        }
    }

    const Finished plain = run(QString::fromUtf8(fenro::testing::built::control()), {QStringLiteral("workspaces")},
                               {QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus->address)});
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_TRUE(fs::exists(marker)) << "the bus did not start its service for a plain query\n" << bus->errors();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
