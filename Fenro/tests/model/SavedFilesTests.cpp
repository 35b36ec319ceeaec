// The three files the program replaces as the user changes things: the settings file, the shelf's
// session and the login (autostart) entry. Each is written by the kit's `SafeReplace`; here each
// user of it meets the faults of a real disk and keeps its old file through them.
#include "TempFolder.h"
#include "store/FakeFileWrites.h"

#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/settings/FenroSettings.h"

#include <wendrix/store/JSONFileStore.h>
#include <wendrix/system/XdgAutostart.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace fenro {
namespace {

namespace fs = std::filesystem;
using Fault = FakeFileWrites::Fault;

// One user of the writer: where its file lies under a home, and how it saves the file's
// `version` (1 or 2, each giving other bytes); its failure text, none when saved.
struct User {
    const char* name;
    fs::path file;
    std::function<std::optional<std::string>(const fs::path& file, int version, const wendrix::FileWrites&)> save;
};

std::vector<User> users() {
    const auto settings = [](const fs::path& file, int version, const wendrix::FileWrites& writes) {
        FenroSettings s;
        s.showIcon = version == 1;
        auto store = wendrix::JSONFileStore<FenroSettings>(
            file, "test", [] { return std::chrono::system_clock::now(); }, writes);
        const auto failure = store.save(s);
        return failure ? std::optional(failure->description) : std::nullopt;
    };
    const auto shelf = [](const fs::path& file, int version, const wendrix::FileWrites& writes) {
        ShelfSession session;
        session.running = true;
        session.windows.push_back({.pid = 100 + version, .app = "org.example.Edit", .order = 0,
                                   .home = {10, 20, 300, 200}, .parked = std::nullopt, .shown = std::nullopt});
        return ShelfEngine::saveSession(file, session, writes);
    };
    const auto autostart = [](const fs::path& file, int version, const wendrix::FileWrites& writes) {
        wendrix::XdgAutostart entries(file.parent_path(), "org.fenro.Fenro",
                                      {"Fenro " + std::to_string(version), {"/opt/fenro/bin/fenro"}, {}}, {}, writes);
        const auto failure = entries.registerItem("");
        return failure ? std::optional(failure->message) : std::nullopt;
    };
    return {
        {"settings", "config/fenro/settings.json", settings},
        {"shelf session", "state/fenro/shelf/session.json", shelf},
        {"autostart", "config/autostart/org.fenro.Fenro.desktop", autostart},
    };
}

std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// Saves version 1 as it should be saved; its bytes.
std::string savedFirst(const User& user, const fs::path& file) {
    EXPECT_EQ(user.save(file, 1, wendrix::FileWrites::system()), std::nullopt) << user.name;
    return TempFolder::read(file);
}

} // namespace

// A refused move, a full disk, a disk that fails its flush and a folder that refuses the new file:
// each user says it did not save, names its file or folder and why, keeps its old file byte for
// byte and leaves nothing beside it; the next save that can go through does.
TEST(SavedFiles, AFailedSaveKeepsEachUsersOldFile) {
    struct Case {
        Fault fault;
        std::string why;
    };
    const Case cases[] = {
        {Fault::renameRefused, std::error_code(EXDEV, std::system_category()).message()},
        {Fault::fullDisk, std::error_code(ENOSPC, std::system_category()).message()},
        {Fault::syncFails, std::error_code(EIO, std::system_category()).message()},
        {Fault::cannotCreate, std::error_code(EACCES, std::system_category()).message()},
    };
    for (const auto& user : users()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(user.name) + ", fault " + std::to_string(static_cast<int>(c.fault)));
            TempFolder home;
            const fs::path file = home / user.file;
            const std::string old = savedFirst(user, file);
            ASSERT_FALSE(old.empty());

            const auto failure = user.save(file, 2, FakeFileWrites(c.fault));
            ASSERT_TRUE(failure);
            EXPECT_NE(failure->find(c.why), std::string::npos) << *failure;
            EXPECT_TRUE(failure->find(file.filename().string()) != std::string::npos ||
                        failure->find(file.parent_path().string()) != std::string::npos)
                << *failure;
            EXPECT_EQ(TempFolder::read(file), old);
            EXPECT_EQ(names(file.parent_path()), std::set<std::string>{file.filename().string()});

            EXPECT_EQ(user.save(file, 2, wendrix::FileWrites::system()), std::nullopt);
            EXPECT_NE(TempFolder::read(file), old);
        }
    }
}

// The process ending just before the new file is moved over the old one (a crash, a kill) leaves
// the old file whole for the next start.
TEST(SavedFilesDeathTest, ACrashBeforeTheRenameLeavesEachUsersOldFileWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& user : users()) {
        SCOPED_TRACE(user.name);
        TempFolder home;
        const fs::path file = home / user.file;
        const std::string old = savedFirst(user, file);
        EXPECT_EXIT((void)user.save(file, 2, FakeFileWrites(Fault::crashBeforeRename)),
                    ::testing::ExitedWithCode(FakeFileWrites::crashCode), "");
        EXPECT_EQ(TempFolder::read(file), old);
    }
}

} // namespace fenro
