/*
 * Tests how desktop entries are read and turned into running programs. The first test gives
 * command lines straight to DesktopExec::split. The others write entry files into a temporary
 * folder through Entries, point an X11InstalledApps at its applications folder, and ask for
 * entries by id or by file path. launch gives nothing on success and a message on failure, so that
 * a program really ran is seen from the file it makes.
 */
#include "platform/x11/DesktopExec.h"
#include "platform/x11/X11InstalledApps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace platform::x11 {
namespace {

using Args = std::vector<std::string>;

// A field code is cut out of its argument, and an argument that was nothing but a code disappears:
// `--name=%c` becomes `--name=`, a lone `%f` leaves nothing. An empty pair of quotes, by contrast,
// stays as an empty argument.
TEST(DesktopExec, SplitsByTheDesktopEntryRules) {
    const struct {
        const char* exec;
        // Nothing where the line is refused: an open quote, a % followed by no known code, or no
        // program left, as with `%U` alone once its code is dropped.
        std::optional<Args> args;
    } cases[] = {
        {"foo", Args{"foo"}},
        {R"(foo "a b" %U)", Args{"foo", "a b"}},
        {"  foo\t bar  ", Args{"foo", "bar"}},
        {"foo %f %F %u %i %c %k %d %D %n %N %v %m", Args{"foo"}},
        {"foo --name=%c x", Args{"foo", "--name=", "x"}},
        {"foo 100%%", Args{"foo", "100%"}},
        {R"(foo "")", Args{"foo", ""}},
        {R"(foo "say \"hi\"" "\$HOME" "\`x\`")", Args{"foo", R"(say "hi")", "$HOME", "`x`"}},
        // The value's own escapes come first: \\\\ is one backslash inside quotes, \s a space
        // (which still splits unless quoted).
        {R"(foo "a\\\\b" "x\sy" p\sq)", Args{"foo", R"(a\b)", "x y", "p", "q"}},
        {R"("/opt/My App/run" --flag)", Args{"/opt/My App/run", "--flag"}},
        // Nothing has a shell's meaning.
        {"foo ; rm -rf ~ | cat $(id) > out &", Args{"foo", ";", "rm", "-rf", "~", "|", "cat", "$(id)", ">", "out", "&"}},
        {R"(foo "a b)", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"%U", std::nullopt},
        {"foo %", std::nullopt},
        {"foo %z", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopExec::split(c.exec), c.args) << c.exec;
}

// A folder of desktop entries in a temporary place.
struct Entries {
    // The process id keeps test programs running side by side apart, the clock reading the folders
    // made within one process.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("fenro-apps-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    Entries() { std::filesystem::create_directories(root / "applications"); }
    // Also removes what a started program wrote under the root, such as the file made by `touch`.
    ~Entries() { std::filesystem::remove_all(root); }
    void write(const std::string& id, const std::string& body) {
        // The stream is a temporary, closed at the end of the statement, so the entry is complete
        // before it is read. An id with a slash needs its subfolder made beforehand, as opening
        // the file creates none.
        std::ofstream(root / "applications" / (id + ".desktop")) << "[Desktop Entry]\nType=Application\n" << body;
    }
};

bool waitFor(const std::function<bool()>& done) {
    // 200 looks 10 ms apart give about two seconds, plus the time the looks take, and one last
    // look follows.
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(X11InstalledApps, FindsEntriesByIdAndStartsTheirCommandLineWithoutAShell) {
    Entries e;
    // The spaces are the point: split at them, the command line would make other files and this
    // path would never appear.
    const auto made = e.root / "made a file";
    e.write("org.example.touch", "Name=Toucher\nIcon=org.example.touch\nExec=touch \"" + made.string() + "\" %U\n");
    e.write("nameless", "Exec=true\n");
    e.write("broken", "Name=Broken\nExec=touch \"unclosed\n");
    e.write("empty", "Name=Empty\nExec=\n");
    e.write("missing", "Name=Missing\nExec=fenro-no-such-program-here\n");
    X11InstalledApps apps({e.root / "applications"});

    EXPECT_EQ(apps.find("org.example.touch"), (InstalledApp{"org.example.touch", "Toucher", "org.example.touch"}));
    // Without a Name line the id serves as the name.
    EXPECT_EQ(apps.find("nameless"), (InstalledApp{"nameless", "nameless", {}}));
    EXPECT_EQ(apps.find("org.example.none"), std::nullopt);

    EXPECT_EQ(apps.launch("org.example.touch"), std::nullopt);
    // The program may still be at work when launch returns, hence the wait.
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(made); })) << "one argument with its space";

    EXPECT_EQ(apps.launch("broken"), "the command line of broken can't be used");
    EXPECT_FALSE(std::filesystem::exists(e.root / "unclosed"));
    EXPECT_EQ(apps.launch("empty"), "the command line of empty can't be used");
    EXPECT_EQ(apps.launch("org.example.none"), "no desktop entry org.example.none");
    const auto failed = apps.launch("missing");
    ASSERT_TRUE(failed.has_value());
    // Only the start is compared, as the reason that follows is not fixed by this test.
    EXPECT_TRUE(failed->starts_with("missing not started: ")) << *failed;
}

TEST(X11InstalledApps, NamesTheIconOfAnEntryAndNoneWithoutOne) {
    Entries e;
    e.write("org.example.themed", "Name=Themed\nExec=true\nIcon=utilities-terminal\n");
    e.write("org.example.file", "Name=File\nExec=true\nIcon=/opt/example/icon.png\n");
    e.write("org.example.plain", "Name=Plain\nExec=true\n");
    X11InstalledApps apps({e.root / "applications"});

    // The Icon value comes back as written, theme name or path alike; no file has to exist at that
    // path.
    EXPECT_EQ(apps.icon("org.example.themed"), "utilities-terminal");
    EXPECT_EQ(apps.icon("org.example.file"), "/opt/example/icon.png");
    EXPECT_EQ(apps.icon("org.example.plain"), std::nullopt);
    EXPECT_EQ(apps.icon("org.example.none"), std::nullopt);
}

TEST(X11InstalledApps, ReadsAPickedEntryFileAsItsApplication) {
    Entries e;
    std::filesystem::create_directories(e.root / "applications" / "kde4");
    e.write("org.example.Editor", "Name=Editor\nExec=true\nIcon=accessories-text-editor\n");
    e.write("kde4/viewer", "Name=Viewer\nExec=true\n");
    e.write("nameless", "Exec=true\n");
    std::ofstream(e.root / "applications" / "link.desktop") << "[Desktop Entry]\nType=Link\nName=Site\n";
    // It has no Exec line, and must still be read.
    std::ofstream(e.root / "loose.desktop") << "[Desktop Entry]\nType=Application\nName=Loose\n";
    // The comment line alone has as many bytes as the limit, so the heading lines push the file
    // over it. The entry is otherwise well formed, which leaves its size as the ground for
    // refusing it.
    std::ofstream(e.root / "applications" / "huge.desktop")
        << "[Desktop Entry]\nType=Application\nName=Huge\n#" << std::string(X11InstalledApps::maxEntryBytes, 'x') << "\n";
    X11InstalledApps apps({e.root / "applications"});
    const auto at = [&](const std::filesystem::path& p) { return apps.entryAt(p); };

    EXPECT_EQ(at(e.root / "applications/org.example.Editor.desktop"),
              (InstalledApp{"org.example.Editor", "Editor", "accessories-text-editor"}));
    // The id is the path below the applications folder with the slash turned into a dash:
    // kde4/viewer gives kde4-viewer. For a file outside such a folder, as below, it is the file
    // name without its ending.
    EXPECT_EQ(at(e.root / "applications/kde4/viewer.desktop"), (InstalledApp{"kde4-viewer", "Viewer", {}}));
    EXPECT_EQ(at(e.root / "applications/nameless.desktop"), (InstalledApp{"nameless", "nameless", {}}));
    EXPECT_EQ(at(e.root / "loose.desktop"), (InstalledApp{"loose", "Loose", {}})) << "outside an applications folder";
    EXPECT_EQ(at(e.root / "applications/link.desktop"), std::nullopt) << "not an application";
    EXPECT_EQ(at(e.root / "applications/missing.desktop"), std::nullopt) << "no file";
    EXPECT_EQ(at(e.root / "applications"), std::nullopt) << "a folder";
    EXPECT_EQ(at(e.root / "applications/huge.desktop"), std::nullopt) << "larger than any entry";
}

} // namespace
} // namespace platform::x11
