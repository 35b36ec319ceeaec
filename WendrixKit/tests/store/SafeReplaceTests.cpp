/*
 * Tests replacing a file as a whole: the new bytes go to a temporary file in the same folder,
 * which is then renamed over the old one. The fake writes make one chosen step fail, and the tests
 * then look at the old content, the folder's listing and the reported step. `SafeReplace::write`
 * returns a failure or nothing, so EXPECT_FALSE on it means that the save worked.
 */
#include "FakeFileWrites.h"
#include "TempFolder.h"

#include "wendrix/store/SafeReplace.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

using namespace wendrix;
namespace fs = std::filesystem;

namespace {

using Fault = FakeFileWrites::Fault;

// Lists everything in the folder, so a temporary file left behind shows up as an extra name.
std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// Gives the permission bits without the file type, or 0 when the file cannot be examined, which
// matches none of the modes expected here.
std::uint32_t modeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777U) : 0;
}

} // namespace

TEST(SafeReplace, ReplacesTheFileWholeWithTheModeAskedFor) {
    TempFolder folder;
    const fs::path file = folder / "entry.desktop";
    TempFolder::write(file, "old and longer than the new");
    ::chmod(file.c_str(), 0600);
    // The old file has mode 0600, so finding 0644 afterwards shows that the mode comes from the
    // options and not from the file being replaced.
    EXPECT_FALSE(SafeReplace::write(file, "new", {.mode = 0644, .newFolderMode = std::nullopt}));
    EXPECT_EQ(TempFolder::read(file), "new");
    EXPECT_EQ(modeOf(file), 0644U);
    EXPECT_EQ(names(folder.path()), std::set<std::string>{"entry.desktop"});
}

TEST(SafeReplace, MakesAMissingFolderWithItsMode) {
    TempFolder folder;
    const fs::path file = folder / "a" / "shelf" / "session.json";
    // Both "a" and "shelf" are missing, so more than one level has to be made.
    EXPECT_FALSE(SafeReplace::write(file, "{}", {.mode = 0600, .newFolderMode = 0700}));
    EXPECT_EQ(TempFolder::read(file), "{}");
    EXPECT_EQ(modeOf(file), 0600U);
    EXPECT_EQ(modeOf(file.parent_path()), 0700U);
}

TEST(SafeReplace, AFolderThatCannotBeMadeIsTheFolderStep) {
    TempFolder folder;
    TempFolder::write(folder / "taken", "a file where the folder would be");
    // "taken" is a regular file, so no folder can be made at that path and the save ends before
    // any file is created.
    const auto failure = SafeReplace::write(folder / "taken" / "settings.json", "{}");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, SafeReplace::Step::folder);
    EXPECT_TRUE(failure->error);
}

// Each failing step leaves the old file as it was and no new file beside it, and says which step
// failed and why.
TEST(SafeReplace, AFailedStepKeepsTheOldFileAndLeavesNothingBehind) {
    struct Case {
        Fault fault;
        SafeReplace::Step step;
        int error;
    };
    // A full disk and a failed flush both count as the write step; the error code tells them
    // apart.
    const Case cases[] = {
        {Fault::cannotCreate, SafeReplace::Step::create, EACCES},
        {Fault::fullDisk, SafeReplace::Step::write, ENOSPC},
        {Fault::syncFails, SafeReplace::Step::write, EIO},
        {Fault::renameRefused, SafeReplace::Step::rename, EXDEV},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        TempFolder folder;
        const fs::path file = folder / "settings.json";
        TempFolder::write(file, "old");
        const FakeFileWrites writes(c.fault);
        const auto failure = SafeReplace::write(file, "the new and longer text", {}, writes);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, c.step);
        EXPECT_EQ(failure->error.value(), c.error);
        EXPECT_EQ(TempFolder::read(file), "old");
        EXPECT_EQ(names(folder.path()), std::set<std::string>{"settings.json"});
        // When creation fails there is no temporary file to name. In the other cases it must lie
        // in the target's own folder, since a rename cannot cross file systems.
        if (c.step != SafeReplace::Step::create) EXPECT_EQ(failure->temporary.parent_path(), folder.path());
    }
}

TEST(SafeReplaceDeathTest, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    const fs::path file = folder / "settings.json";
    TempFolder::write(file, "old");
    const FakeFileWrites crashing(Fault::crashBeforeRename);
    // The fake ends the process with its own exit code inside `rename`, so a matching code shows
    // that the save got as far as the move.
    EXPECT_EXIT((void)SafeReplace::write(file, "the new and longer text", {}, crashing),
                ::testing::ExitedWithCode(FakeFileWrites::crashCode), "");
    EXPECT_EQ(TempFolder::read(file), "old");
    // The next save replaces it, whatever the crash left beside it.
    EXPECT_FALSE(SafeReplace::write(file, "new"));
    EXPECT_EQ(TempFolder::read(file), "new");
}
