/*
 * Covers moving items without overwriting anything, from a single rename up to the trash. Moves
 * into a folder number their way past taken names, exact moves refuse an occupied target, and
 * trashing also leaves an info file that tells where the item came from. Results are variants of
 * the new path or a reason for failing, which two small helpers unwrap. Faked devices, owners and
 * read-only folders let one real disk play several volumes, so the choice between the home trash
 * and a volume's own can be tested.
 */
#include "FakeFileFacts.h"
#include "TempFolder.h"

#include "wendrix/documents/TrashMove.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace wendrix;
namespace fs = std::filesystem;

namespace {

// lstat looks at a link itself, not its target. The mask keeps the set-id and sticky bits as well,
// so an expected 0700 also says that none of those is set.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Unwraps the new path from any variant that can hold one. Otherwise it records a test failure and
// returns an empty path, so the test goes on to its remaining checks.
template <class Outcome>
fs::path placed(const Outcome& outcome) {
    if (const auto* path = std::get_if<fs::path>(&outcome)) return *path;
    ADD_FAILURE() << "not moved";
    return {};
}

// Gives nullopt for a path and for any other alternative, such as a system error code. Comparing
// the result with a Failure is then false instead of throwing.
template <class Outcome>
std::optional<TrashMove::Failure> failure(const Outcome& outcome) {
    if (const auto* f = std::get_if<TrashMove::Failure>(&outcome)) return *f;
    return std::nullopt;
}

} // namespace

TEST(TrashMoveNames, NumbersGoBeforeTheLastExtension) {
    const fs::path f = "/x";
    struct Case {
        std::string name;
        std::set<fs::path> taken;
        fs::path expected;
    };
    // Only the last extension is split off, so "report.tar.gz" becomes "report.tar 2.gz". The
    // leading dot of ".bashrc" starts no extension, and the number goes at the end.
    const Case cases[] = {
        {"Notes.txt", {}, f / "Notes.txt"},
        {"Notes.txt", {f / "Notes.txt", f / "Notes 2.txt"}, f / "Notes 3.txt"},
        {"Scan", {f / "Scan"}, f / "Scan 2"},
        {"report.tar.gz", {f / "report.tar.gz"}, f / "report.tar 2.gz"},
        {".bashrc", {f / ".bashrc"}, f / ".bashrc 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrashMove::freeURL(c.name, f, [&](const fs::path& p) { return c.taken.count(p) > 0; }), c.expected)
            << c.name;
}

TEST(TrashMoveFailure, EqualByCaseAndNumber) {
    // The error number is part of the value, so a test that expects one errno cannot pass on
    // another.
    EXPECT_EQ(TrashMove::Failure::failed(13), TrashMove::Failure::failed(13));
    EXPECT_NE(TrashMove::Failure::failed(13), TrashMove::Failure::failed(2));
    EXPECT_NE(TrashMove::Failure::failed(13), TrashMove::Failure::occupied());
    EXPECT_NE(TrashMove::Failure::noTrash(), TrashMove::Failure::otherVolume());
}

class TrashMoveTest : public ::testing::Test {
protected:
    TempFolder temp_;
    FakeFileFacts facts_;
};

TEST_F(TrashMoveTest, MovingIntoAFolderTakesTheNextFreeNumber) {
    put(temp_ / "in" / "Notes.txt", "new");
    put(temp_ / "out" / "Notes.txt", "one");
    put(temp_ / "out" / "Notes 2.txt", "two");
    // Notes.txt and Notes 2.txt are both taken, so counting goes on to 3.
    const auto outcome = TrashMove::moveInto(temp_ / "in" / "Notes.txt", temp_ / "out", facts_);
    EXPECT_EQ(placed(outcome), temp_ / "out" / "Notes 3.txt");
    EXPECT_EQ(slurp(temp_ / "out" / "Notes 3.txt"), "new");
    EXPECT_EQ(slurp(temp_ / "out" / "Notes.txt"), "one");
    EXPECT_FALSE(fs::exists(temp_ / "in" / "Notes.txt"));

    // A folder moves the same way.
    fs::create_directories(temp_ / "in" / "Scan" / "inside");
    fs::create_directories(temp_ / "out" / "Scan");
    // A path ending in a slash has an empty filename, so the slash has to be dropped before the
    // name is read. The existing Scan is not merged with the one moved in.
    EXPECT_EQ(placed(TrashMove::moveInto(temp_ / "in" / "Scan/", temp_ / "out", facts_)), temp_ / "out" / "Scan 2");
    EXPECT_TRUE(fs::is_directory(temp_ / "out" / "Scan 2" / "inside"));
}

TEST_F(TrashMoveTest, ADanglingLinkAtTheDestinationIsThere) {
    put(temp_ / "in" / "a.txt", "mine");
    fs::create_directories(temp_ / "out");
    fs::create_symlink(temp_ / "nowhere", temp_ / "out" / "a.txt");
    EXPECT_TRUE(TrashMove::exists(temp_ / "out" / "a.txt"));

    // An exact move has just one acceptable name and reports it as occupied, where moveInto below
    // goes on to the next number.
    EXPECT_EQ(failure(TrashMove::move(temp_ / "in" / "a.txt", temp_ / "out" / "a.txt", facts_)),
              TrashMove::Failure::occupied());
    EXPECT_EQ(slurp(temp_ / "in" / "a.txt"), "mine");

    EXPECT_EQ(placed(TrashMove::moveInto(temp_ / "in" / "a.txt", temp_ / "out", facts_)), temp_ / "out" / "a 2.txt");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp_ / "out" / "a.txt")));
    EXPECT_FALSE(fs::exists(temp_ / "nowhere"));
}

TEST_F(TrashMoveTest, AnotherDeviceIsRefusedBeforeAnythingMoves) {
    put(temp_ / "in" / "a.txt", "mine");
    fs::create_directories(temp_ / "out");
    EXPECT_TRUE(TrashMove::sameVolume(temp_ / "in" / "a.txt", temp_ / "out", facts_));
    // Both folders really share a disk and the rename would work, so the refusal can come only
    // from comparing the device numbers.
    facts_.devices = {{temp_ / "out", 77}};
    EXPECT_FALSE(TrashMove::sameVolume(temp_ / "in" / "a.txt", temp_ / "out", facts_));
    EXPECT_EQ(failure(TrashMove::moveInto(temp_ / "in" / "a.txt", temp_ / "out", facts_)),
              TrashMove::Failure::otherVolume());
    EXPECT_EQ(slurp(temp_ / "in" / "a.txt"), "mine");
    EXPECT_TRUE(fs::is_empty(temp_ / "out"));
    // A folder that cannot be looked at is not known to share the device.
    EXPECT_FALSE(TrashMove::sameVolume(temp_ / "in" / "a.txt", temp_ / "missing", facts_));
}

TEST_F(TrashMoveTest, AnExactMoveMakesItsFolderAndRenameErrorsMap) {
    put(temp_ / "in" / "a.txt", "mine");
    const fs::path destination = temp_ / "new" / "deep" / "b.txt";
    // Neither "new" nor "deep" exists yet; the move creates both before it renames.
    EXPECT_EQ(placed(TrashMove::move(temp_ / "in" / "a.txt", destination, facts_)), destination);
    EXPECT_EQ(slurp(destination), "mine");

    put(temp_ / "in" / "c.txt", "other");
    // The plain POSIX rename silently replaces an existing file, so this one has to ask for the
    // opposite. The content check below shows that the target survived.
    EXPECT_EQ(TrashMove::rename(temp_ / "in" / "c.txt", destination), TrashMove::Failure::occupied());
    EXPECT_EQ(slurp(destination), "mine");
    EXPECT_EQ(TrashMove::rename(temp_ / "in" / "gone.txt", temp_ / "in" / "d.txt"), TrashMove::Failure::failed(ENOENT));
    // A folder into itself: the system's own refusal, not mistaken for a missing flag.
    fs::create_directories(temp_ / "dir");
    // EINVAL is also how a file system can answer a rename flag it does not support, so any
    // fallback for that must still let this case through as a failure.
    EXPECT_EQ(TrashMove::rename(temp_ / "dir", temp_ / "dir" / "inner"), TrashMove::Failure::failed(EINVAL));
    // The result is an optional failure: nullopt means that the item was moved.
    EXPECT_EQ(TrashMove::rename(temp_ / "in" / "c.txt", temp_ / "in" / "e.txt"), std::nullopt);
}

class TrashTest : public TrashMoveTest {
protected:
    // temp_ belongs to the base class and is therefore ready before these members are initialised.
    // XDG_DATA_HOME decides where the home trash lies, here data/Trash.
    Environment env_{{"HOME", (temp_ / "home").string()}, {"XDG_DATA_HOME", (temp_ / "data").string()}};
    fs::path trash_ = temp_ / "data" / "Trash";
    std::string uid_ = std::to_string(::getuid());

    // A volume mounted at temp/vol, with the home folder on yet another device.
    void onOtherVolume() { facts_.devices = {{temp_ / "data", 2}, {temp_ / "vol", 3}}; }
};

TEST_F(TrashTest, TheHomeTrashGetsTheFileAndItsInfo) {
    put(temp_ / "docs" / "a.txt", "first");
    const auto outcome = TrashMove::trash(temp_ / "docs" / "a.txt", env_, facts_);
    EXPECT_EQ(placed(outcome), trash_ / "files" / "a.txt");
    EXPECT_EQ(slurp(trash_ / "files" / "a.txt"), "first");
    EXPECT_FALSE(fs::exists(temp_ / "docs" / "a.txt"));
    const std::string info = slurp(trash_ / "info" / "a.txt.trashinfo");
    // The info file is a header line, the original path and the deletion time to the second,
    // without a time zone.
    EXPECT_TRUE(std::regex_match(info, std::regex("\\[Trash Info\\]\nPath=" + (temp_ / "docs" / "a.txt").string() +
                                                  "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;
    EXPECT_EQ(modeOf(trash_ / "info" / "a.txt.trashinfo"), 0600U);
    EXPECT_EQ(modeOf(trash_), 0700U);

    put(temp_ / "docs" / "a.txt", "second");
    // The second a.txt gets the number 2, and its info file carries the same number, since the
    // shared name is what ties the two together.
    EXPECT_EQ(placed(TrashMove::trash(temp_ / "docs" / "a.txt", env_, facts_)), trash_ / "files" / "a 2.txt");
    EXPECT_EQ(slurp(trash_ / "files" / "a 2.txt"), "second");
    EXPECT_EQ(slurp(trash_ / "files" / "a.txt"), "first");
    EXPECT_TRUE(fs::exists(trash_ / "info" / "a 2.txt.trashinfo"));
}

TEST_F(TrashTest, PathsArePercentEncodedAndTakenInfoNamesAreSkipped) {
    put(temp_ / "docs" / "b c%ä.txt", "x");
    // A leftover info file without its item still claims the name.
    put(trash_ / "info" / "b c%ä.txt.trashinfo", "left over");
    // A name is free only if both the files and the info folder lack it. Going by the files folder
    // alone would pick the first name and clash with the leftover info.
    EXPECT_EQ(placed(TrashMove::trash(temp_ / "docs" / "b c%ä.txt", env_, facts_)), trash_ / "files" / "b c%ä 2.txt");
    const std::string info = slurp(trash_ / "info" / "b c%ä 2.txt.trashinfo");
    // The space becomes %20, the percent sign %25, and ä turns into its two UTF-8 bytes %C3%A4.
    // The slashes stay as they are.
    EXPECT_NE(info.find("/docs/b%20c%25%C3%A4.txt\n"), std::string::npos) << info;
    EXPECT_EQ(slurp(trash_ / "info" / "b c%ä.txt.trashinfo"), "left over");
}

TEST_F(TrashTest, ReadOnlyVolumesAndMissingItemsAreRefused) {
    put(temp_ / "docs" / "a.txt", "x");
    facts_.readOnlyFolders = {temp_ / "docs"};
    // canTrash gives the same answer that trash then acts on, without moving the item.
    EXPECT_FALSE(TrashMove::canTrash(temp_ / "docs" / "a.txt", env_, facts_));
    EXPECT_EQ(failure(TrashMove::trash(temp_ / "docs" / "a.txt", env_, facts_)), TrashMove::Failure::noTrash());
    EXPECT_EQ(slurp(temp_ / "docs" / "a.txt"), "x");

    facts_.readOnlyFolders.clear();
    EXPECT_TRUE(TrashMove::canTrash(temp_ / "docs" / "a.txt", env_, facts_));
    const auto missing = TrashMove::trash(temp_ / "docs" / "gone.txt", env_, facts_);
    // A missing item comes back as the system's own error code, not as a Failure, which speaks
    // about the trash and the move.
    ASSERT_TRUE(std::holds_alternative<std::error_code>(missing));
    EXPECT_EQ(std::get<std::error_code>(missing).value(), ENOENT);
    // The info folder exists by now, but no info file may stay behind for an item that was never
    // moved.
    EXPECT_TRUE(fs::is_empty(trash_ / "info"));
}

TEST_F(TrashTest, AnotherVolumeUsesItsTopDirectorysPrivateTrash) {
    onOtherVolume();
    put(temp_ / "vol" / "docs" / "a.txt", "x");
    // The folder at the top of the volume carries the user's number, which keeps the trash of
    // different users apart.
    const fs::path own = temp_ / "vol" / (".Trash-" + uid_);
    EXPECT_EQ(placed(TrashMove::trash(temp_ / "vol" / "docs" / "a.txt", env_, facts_)), own / "files" / "a.txt");
    EXPECT_EQ(modeOf(own), 0700U);
    const std::string info = slurp(own / "info" / "a.txt.trashinfo");
    // The path is relative to the top of the volume, so it stays right when the volume is mounted
    // somewhere else.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=docs/a.txt\n", 0), 0U) << info;
    // The home trash is not even created, since the item could not be renamed onto its device.
    EXPECT_FALSE(fs::exists(trash_));
}

TEST_F(TrashTest, ASharedTrashIsUsedOnlyWhenItIsAStickyFolder) {
    onOtherVolume();
    const fs::path vol = temp_ / "vol";
    const fs::path own = vol / (".Trash-" + uid_);
    put(vol / "a.txt", "x");

    fs::create_directories(vol / ".Trash");
    // Set in a separate step because the umask cuts down the mode of a newly created folder.
    fs::permissions(vol / ".Trash", fs::perms(01777));
    // Inside the shared folder each user has a subfolder named by number, and it is private
    // although its parent is open to all.
    EXPECT_EQ(placed(TrashMove::trash(vol / "a.txt", env_, facts_)), vol / ".Trash" / uid_ / "files" / "a.txt");
    EXPECT_EQ(modeOf(vol / ".Trash" / uid_), 0700U);

    // Without the sticky bit anyone could swap the folders inside: passed over.
    put(vol / "b.txt", "x");
    fs::permissions(vol / ".Trash", fs::perms(0777));
    EXPECT_EQ(placed(TrashMove::trash(vol / "b.txt", env_, facts_)), own / "files" / "b.txt");

    // A link, even to a sticky folder, is passed over too.
    put(vol / "c.txt", "x");
    fs::rename(vol / ".Trash", vol / "elsewhere");
    fs::permissions(vol / "elsewhere", fs::perms(01777));
    // Following the link leads to a folder with the right mode, so the check has to look at .Trash
    // itself to notice the difference.
    fs::create_directory_symlink(vol / "elsewhere", vol / ".Trash");
    EXPECT_EQ(placed(TrashMove::trash(vol / "c.txt", env_, facts_)), own / "files" / "c.txt");
}

TEST_F(TrashTest, AnotherUsersTrashFolderMeansNoTrash) {
    onOtherVolume();
    const fs::path vol = temp_ / "vol";
    const fs::path own = vol / (".Trash-" + uid_);
    put(vol / "a.txt", "x");
    fs::create_directories(own);
    fs::permissions(own, fs::perms(0700));
    // The owner is faked because handing a folder to another user takes privileges a test run
    // normally lacks. The mode is already 0700, so ownership alone decides here.
    facts_.owners = {{own, ::getuid() + 1}};
    // The home trash is on another device and cannot serve as a fallback, so the answer is no.
    EXPECT_FALSE(TrashMove::canTrash(vol / "a.txt", env_, facts_));
    EXPECT_EQ(failure(TrashMove::trash(vol / "a.txt", env_, facts_)), TrashMove::Failure::noTrash());
    EXPECT_EQ(slurp(vol / "a.txt"), "x");
    // The check comes first: no files or info folder was made inside the other user's folder.
    EXPECT_TRUE(fs::is_empty(own));

    // Ours but open to others: not used either.
    facts_.owners.clear();
    // Read access for others is enough to rule the folder out; nobody else needs to be able to
    // write to it.
    fs::permissions(own, fs::perms(0755));
    EXPECT_FALSE(TrashMove::canTrash(vol / "a.txt", env_, facts_));
}
