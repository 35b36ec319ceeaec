/*
 * Checks how a login item is read and changed through a service, how a support mail link is built
 * from the owner's configuration, and how XdgAutostart provides that service with desktop entry
 * files. LoginItem translates states and passes changes and errors on, so its tests use a
 * simulated service. The autostart tests write real files in a temporary folder: registering
 * writes an entry, and status() reads the file again, so an edit made outside the object counts at
 * once. followProgram() rewrites an entry that no longer matches its program.
 */
#include "wendrix/system/Links.h"
#include "wendrix/system/LoginItem.h"
#include "wendrix/system/XdgAutostart.h"

#include "platform/sim/SimLoginItems.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using platform::LoginItemService;
using platform::SimLoginItems;
using wendrix::Links;
using wendrix::LoginItem;
using wendrix::OwnerConfig;
using wendrix::XdgAutostart;

TEST(LoginItem, StatusMapsTheServicesAnswer) {
    // Two different answers become off: an item that is not registered and one that is not found.
    // Waiting for approval stays a state of its own.
    const std::pair<LoginItemService::Status, LoginItem::Status> cases[] = {
        {LoginItemService::Status::enabled, LoginItem::Status::on},
        {LoginItemService::Status::requiresApproval, LoginItem::Status::needsApproval},
        {LoginItemService::Status::notRegistered, LoginItem::Status::off},
        {LoginItemService::Status::notFound, LoginItem::Status::off},
    };
    for (const auto& [service, status] : cases) EXPECT_EQ(LoginItem::fromService(service), status);
}

TEST(LoginItem, SetPassesTheServicesRefusalOn) {
    SimLoginItems service;
    EXPECT_EQ(LoginItem::status(service), LoginItem::Status::off);
    // The last argument tells whether a test host is running. It is false here so that the change
    // reaches the simulated service; the death test below shows what true does.
    EXPECT_EQ(LoginItem::set(true, service, false), std::nullopt);
    EXPECT_EQ(LoginItem::status(service), LoginItem::Status::on);

    // The service's error comes back unchanged, and the status is read from the service again, so
    // it still says on.
    service.refusal = LoginItem::Error{"not allowed"};
    EXPECT_EQ(LoginItem::set(false, service, false), service.refusal);
    EXPECT_EQ(LoginItem::status(service), LoginItem::Status::on) << "a refused change changes nothing";

    service.refusal.reset();
    // Helpers are told apart by identifier: switching one on says nothing about another.
    EXPECT_EQ(LoginItem::setItem("org.example.helper", true, service, false), std::nullopt);
    EXPECT_TRUE(LoginItem::itemEnabled("org.example.helper", service));
    EXPECT_FALSE(LoginItem::itemEnabled("org.example.other", service));
}

TEST(LoginItemDeathTest, ChangingItUnderATestHostStops) {
    SimLoginItems service;
    // The guard stops the process before asking what kind of service it was given, so even a
    // simulated one does not get past it. The death runs in a child process, and the message names
    // the item and the direction of the change.
    EXPECT_DEATH(LoginItem::set(true, service, true),
                 "open at login on under the test host: a test reached the live system calls");
    EXPECT_DEATH(LoginItem::setItem("x", false, service, true),
                 "a helper's login item off under the test host: a test reached the live system calls");
}

TEST(Links, SupportMail) {
    struct Case {
        std::optional<std::string> address;
        std::optional<std::string> mail;
    };
    // An address that begins with PLACEHOLDER gives no link, and neither does an empty or a
    // missing one. In the last case the space and the question mark before the @ are encoded,
    // since a bare question mark would start the subject part too early.
    const Case cases[] = {
        {"help@example.org", "mailto:help@example.org?subject=Notes%20support"},
        {"PLACEHOLDER", std::nullopt},
        {"PLACEHOLDER@example.org", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"odd name?@example.org", "mailto:odd%20name%3F@example.org?subject=Notes%20support"},
    };
    for (const auto& c : cases) {
        // A missing address leaves the key out, which is a different input from a key with an
        // empty value.
        OwnerConfig::Info info{{"CFBundleDisplayName", "Notes"}};
        if (c.address) info["WXSupportEmail"] = *c.address;
        const auto mail = Links::supportMail(OwnerConfig(info));
        EXPECT_EQ(mail ? std::optional(mail->text()) : std::nullopt, c.mail) << c.address.value_or("(none)");
    }
}

namespace {

// The process id and test name in the path keep parallel runs apart. The autostart folder itself
// is not created, so a test starts like a user who has never had one, and the folder above it is
// removed before and after.
struct AutostartTest : ::testing::Test {
    std::filesystem::path folder;
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("fenro-autostart-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "autostart";
        std::filesystem::remove_all(folder.parent_path());
    }
    void TearDown() override { std::filesystem::remove_all(folder.parent_path()); }
    // Each program is a name, its command line and a TryExec value. With that value empty, as
    // here, the entry gets no TryExec line.
    XdgAutostart make() {
        return XdgAutostart(folder, "org.fenro.Fenro", {"Fenro", {"/opt/fenro/bin/fenro", "--hidden"}, {}},
                            {{"org.fenro.Helper", {"Helper", {"/opt/fenro/bin/helper"}, {}}}});
    }
    // A file that cannot be opened reads as an empty string, so a missing entry fails the text
    // comparison and not the reading.
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

TEST_F(AutostartTest, RegisterWritesTheEntryAndUnregisterRemovesIt) {
    auto items = make();
    EXPECT_EQ(LoginItem::status(items), LoginItem::Status::off);
    ASSERT_EQ(items.registerItem(LoginItemService::mainApp), std::nullopt) << "the folder is made as needed";
    EXPECT_EQ(read(folder / "org.fenro.Fenro.desktop"),
              "[Desktop Entry]\nType=Application\nName=Fenro\nExec=/opt/fenro/bin/fenro --hidden\n"
              "X-GNOME-Autostart-enabled=true\n");
    EXPECT_EQ(items.status(""), LoginItemService::Status::enabled);
    // The helper is known to the object but has no file yet, and the file decides.
    EXPECT_EQ(items.status("org.fenro.Helper"), LoginItemService::Status::notFound);
    int files = 0;
    // A leftover from writing would be counted as a second regular file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left behind";

    ASSERT_EQ(items.unregisterItem(""), std::nullopt);
    EXPECT_EQ(items.status(""), LoginItemService::Status::notFound);
    EXPECT_EQ(items.unregisterItem(""), std::nullopt) << "removing an absent entry is not an error";
}

TEST_F(AutostartTest, AnEntryTheUserSwitchedOffReadsNotRegistered) {
    auto items = make();
    for (const char* off : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before status() reads it. Opening it also empties the file, so each key is tried
        // alone.
        std::ofstream(folder / "org.fenro.Fenro.desktop") << "[Desktop Entry]\nName=Fenro\n" << off << "\n";
        EXPECT_EQ(items.status(""), LoginItemService::Status::notRegistered) << off;
    }
    // Hidden=true stands under [Other], so a reader that ignored group headings would take this
    // entry for switched off.
    std::ofstream(folder / "org.fenro.Fenro.desktop") << "[Desktop Entry]\nExec=fenro\n[Other]\nHidden=true\n";
    EXPECT_EQ(items.status(""), LoginItemService::Status::enabled) << "keys of other groups do not count";
}

TEST_F(AutostartTest, UnknownItemsAndUnwritableFoldersAreRefused) {
    auto items = make();
    // Only the main program and the helpers named at construction can be registered, as there is
    // no command line to write for others.
    EXPECT_TRUE(items.registerItem("org.example.Unknown").has_value());
    EXPECT_EQ(items.status("org.example.Unknown"), LoginItemService::Status::notFound);

    std::filesystem::create_directories(folder.parent_path());
    // A plain file in the folder's place makes creating the folder fail even for root, whom
    // missing write permission would not stop.
    std::ofstream(folder) << "a file where the folder should be";
    const auto error = items.registerItem("");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->message.find(folder.string()), std::string::npos) << error->message;
}

TEST(XdgAutostart, ExecArgumentsAreQuotedAsTheDesktopEntryFormatNeeds) {
    // A space, quote or dollar sign puts the argument in double quotes, with a backslash before
    // the last two. A percent sign is doubled because a single one starts a field code, and an
    // empty argument needs quotes to exist at all. The whole entry escapes once more: a"b becomes
    // "a\"b" by quoting and "a\\"b" in the file.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/fenro", "/usr/bin/fenro"},
        {"/home/me/My Apps/fenro", "\"/home/me/My Apps/fenro\""},
        {"100%", "100%%"},
        {"a\"b$c", "\"a\\\"b\\$c\""},
        {"", "\"\""},
    };
    for (const auto& [arg, quoted] : cases) EXPECT_EQ(XdgAutostart::quoteArgument(arg), quoted) << arg;
    // The key's own escaping doubles the backslash the quoting added.
    EXPECT_NE(XdgAutostart::entryText({"F", {"a\"b"}, {}}).find("Exec=\"a\\\\\"b\"\n"), std::string::npos);
}

TEST_F(AutostartTest, ThisProcessStartsItself) {
    // The configuration folder given is the parent, so the entry lands in the fixture's autostart
    // folder. No PATH is given, so the program is named by its full path.
    auto items = XdgAutostart::forThisProcess("org.fenro.Fenro", "Fenro",
                                              wendrix::Environment{{"XDG_CONFIG_HOME", folder.parent_path().string()}});
    ASSERT_EQ(items.registerItem(""), std::nullopt);
    const std::string text = read(folder / "org.fenro.Fenro.desktop");
    EXPECT_NE(text.find("Exec=" + XdgAutostart::quoteArgument(std::filesystem::read_symlink("/proc/self/exe").string())),
              std::string::npos)
        << text;
}

TEST(XdgAutostart, TheProgramIsThePathTheUpdateReplacedNotTheGoneFile) {
    // Linux adds " (deleted)" to the link of a running program whose file was removed or replaced.
    // It is cut only at the very end: inside a path it belongs to a folder's name, and when
    // nothing stands before it the text is kept, as cutting would leave no program.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/fenro", "/usr/bin/fenro"},
        {"/usr/bin/fenro (deleted)", "/usr/bin/fenro"},
        {"/home/me/My Apps/fenro (deleted)", "/home/me/My Apps/fenro"},
        {" (deleted)", " (deleted)"},
        {"/opt/fenro (deleted)/fenro", "/opt/fenro (deleted)/fenro"},
    };
    for (const auto& [link, program] : cases) EXPECT_EQ(XdgAutostart::programFrom(link), program) << link;
}

TEST(XdgAutostart, FolderFollowsXdgConfigHome) {
    EXPECT_EQ(XdgAutostart::folderFor(wendrix::Environment{{"XDG_CONFIG_HOME", "/x/config"}, {"HOME", "/home/u"}}),
              "/x/config/autostart");
    // A relative XDG_CONFIG_HOME is passed over in favour of .config under HOME.
    EXPECT_EQ(XdgAutostart::folderFor(wendrix::Environment{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/u"}}),
              "/home/u/.config/autostart");
}

// The entry names the program by name only when a login session's PATH finds this very file
// under that name: an installed program (or a link to it on PATH); a program run where it was
// built, beside another one installed, or with only a relative PATH entry is named by its path.
TEST_F(AutostartTest, TheEntryStartsTheProgramByNameOnlyWhenPathFindsThisVeryFile) {
    namespace fs = std::filesystem;
    const fs::path base = folder.parent_path();
    // Two programs share one name: the built one is the program asked about, the other is the
    // rival that PATH may find first.
    const fs::path built = base / "build" / "fenro", other = base / "usr" / "fenro";
    fs::create_directories(built.parent_path());
    fs::create_directories(other.parent_path());
    fs::create_directories(base / "linked");
    fs::create_directories(base / "plain");
    for (const auto& program : {built, other}) {
        std::ofstream(program) << "#!/bin/sh\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    fs::create_symlink(built, base / "linked" / "fenro");
    // This file is never made executable, so the search has to go past it.
    std::ofstream(base / "plain" / "fenro") << "not a program";
    const std::string linked = (base / "linked").string(), usr = other.parent_path().string(),
                      plain = (base / "plain").string(), buildDir = built.parent_path().string();
    // The first runnable match on PATH decides. With usr before linked, the rival is found first
    // and the path is used, although the link to the right file comes later. With plain before
    // linked, the file that cannot run is skipped and the link counts. The relative entry "build"
    // does not count even though a folder of that name exists.
    const std::pair<std::string, std::string> cases[] = {
        {linked, "fenro"},
        {"/nowhere:" + linked, "fenro"},
        {buildDir, "fenro"},
        {usr, built.string()},
        {usr + ":" + linked, built.string()},
        {plain + ":" + linked, "fenro"},
        {"", built.string()},
        {"build", built.string()},
    };
    for (const auto& [path, started] : cases)
        EXPECT_EQ(XdgAutostart::startedAs(built, wendrix::Environment{{"PATH", path}}), started) << path;
    EXPECT_EQ(XdgAutostart::onPath("fenro", wendrix::Environment{{"PATH", plain + ":" + usr}}), other)
        << "a file that does not run is passed over";
    EXPECT_EQ(XdgAutostart::onPath("fenro", wendrix::Environment{}), std::nullopt);
}

// The entry of a program that has moved is written again, naming the program where it is now,
// with TryExec; an entry the user switched off, or one already right, is left as it is.
TEST_F(AutostartTest, AnEntryStartingAnotherProgramFollowsTheProgram) {
    // The last "fenro" is the TryExec value, so entries written in this test carry that line.
    auto items = XdgAutostart(folder, "org.fenro.Fenro", {"Fenro", {"fenro"}, "fenro"});
    EXPECT_EQ(items.followProgram(), std::nullopt) << "no entry, nothing to follow";
    std::filesystem::create_directories(folder);
    const auto entry = folder / "org.fenro.Fenro.desktop";
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Fenro\nExec=/home/me/fenro/build/run/Fenro/app/fenro\n";
    const auto followed = items.followProgram();
    // The result tells the old and new command, with an error if the writing failed. It must be
    // present before it is read.
    ASSERT_TRUE(followed.has_value());
    EXPECT_EQ(followed->was, "/home/me/fenro/build/run/Fenro/app/fenro");
    EXPECT_EQ(followed->now, "fenro");
    EXPECT_EQ(followed->error, std::nullopt);
    // The whole entry is written anew, not just its Exec line, so the missing TryExec and enabled
    // lines appear as well.
    EXPECT_EQ(read(entry), "[Desktop Entry]\nType=Application\nName=Fenro\nExec=fenro\nTryExec=fenro\nX-GNOME-Autostart-enabled=true\n");
    EXPECT_EQ(items.followProgram(), std::nullopt) << "right already";

    // The command differs here too, so only Hidden=true keeps the entry from being rewritten.
    const std::string off = "[Desktop Entry]\nName=Fenro\nExec=/old/fenro\nHidden=true\n";
    std::ofstream(entry) << off;
    EXPECT_EQ(items.followProgram(), std::nullopt);
    EXPECT_EQ(read(entry), off) << "switched off by the user: left alone";

    // Without TryExec an entry outlives its program: it is written again with it.
    std::ofstream(entry) << "[Desktop Entry]\nName=Fenro\nExec=fenro\n";
    // The command already matches, so the missing TryExec alone is reason enough to write.
    ASSERT_TRUE(items.followProgram().has_value());
    EXPECT_NE(read(entry).find("TryExec=fenro\n"), std::string::npos);
}
