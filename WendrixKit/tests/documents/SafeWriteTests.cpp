/*
 * Exercises how an output gets its name and how it is written without replacing an existing file.
 * Naming works on paths alone and asks a predicate whether a name is taken. Writing hands a
 * scratch location to a callback, then moves the finished file to a free name and chooses again if
 * that name was taken meanwhile. The outcome is a variant of the final path, the callback's own
 * error code or a SafeWriteError. The fixture supplies private folders, an invented environment
 * and fake file facts, so devices and name races can be staged on one disk.
 */
#include "FakeFileFacts.h"
#include "TempFolder.h"

#include "wendrix/documents/OutputNaming.h"
#include "wendrix/documents/SafeWrite.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

using namespace wendrix;
namespace fs = std::filesystem;

namespace {

// With the error-code overload a folder that does not exist yields an empty set instead of
// throwing, so a check for leftovers also passes where no folder was ever made.
std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code ignored;
    for (const auto& e : fs::directory_iterator(folder, ignored)) out.insert(e.path().filename().string());
    return out;
}

// Names are pure: a set of taken locations stands in for the folder.
OutputNaming::ExistsTest takenIn(std::set<fs::path> taken, std::vector<fs::path>* asked = nullptr) {
    // The set is moved into the predicate, which therefore owns it; the log is only pointed at and
    // must outlive the predicate. Logging comes before the answer, so free names are recorded too.
    return [taken = std::move(taken), asked](const fs::path& p) {
        if (asked) asked->push_back(p);
        return taken.count(p) > 0;
    };
}

} // namespace

TEST(OutputNaming, OutputsMadeFromAnInputNeverTakeTheInputOrATakenName) {
    const fs::path f = "/docs";
    struct Case {
        fs::path input;
        std::string extension;
        std::optional<std::string> suffix;
        std::set<fs::path> taken;
        fs::path expected;
    };
    // Report.pdf turned into a pdf would get its own name, so numbering starts at 2, and at 3 if
    // that is taken as well. The input is recognised even when only the case of the extension
    // differs. A slash in a suffix or extension becomes a hyphen: "../../x" ends up as "..-..-x"
    // and the output stays in its folder.
    const Case cases[] = {
        {f / "Report.pdf", "pdf", std::nullopt, {}, f / "Report 2.pdf"},
        {f / "Report.pdf", "pdf", std::nullopt, {f / "Report 2.pdf"}, f / "Report 3.pdf"},
        {f / "Report.docx", "pdf", "signed", {}, f / "Report signed.pdf"},
        {f / "Report.docx", "pdf", "signed", {f / "Report signed.pdf"}, f / "Report signed 2.pdf"},
        {f / "report.PDF", "pdf", std::nullopt, {}, f / "report 2.pdf"},
        {f / "Report.docx", "pdf", "", {}, f / "Report.pdf"},        // an empty suffix adds nothing
        {f / "Report.docx", ".pdf", std::nullopt, {}, f / "Report.pdf"}, // no doubled dot
        {f / "Notes", "", std::nullopt, {}, f / "Notes 2"},
        {f / "Report.docx", "pdf", "../../x", {}, f / "Report ..-..-x.pdf"},
        {f / "Report.docx", "p/df", std::nullopt, {}, f / "Report.p-df"},
    };
    for (const auto& c : cases) {
        // The call takes views, so the optional string is wrapped again. The view points into the
        // table row, which lives longer than the call, and an absent suffix stays distinct from an
        // empty one.
        const auto suffix = c.suffix ? std::optional<std::string_view>(*c.suffix) : std::nullopt;
        EXPECT_EQ(OutputNaming::outputURL(c.input, c.extension, suffix, std::nullopt, takenIn(c.taken)), c.expected)
            << c.input << " " << c.extension;
    }
}

TEST(OutputNaming, TheInputIsPassedOverWithoutAskingAndAnotherFolderIsUsedWhenGiven) {
    std::vector<fs::path> asked;
    const auto result = OutputNaming::outputURL("/docs/report.PDF", "pdf", std::nullopt, std::nullopt,
                                                takenIn({}, &asked));
    EXPECT_EQ(result, fs::path("/docs/report 2.pdf"));
    // The predicate has nothing taken and would have called /docs/report.pdf free. One logged
    // question shows that the input was ruled out by comparing paths, before the predicate came
    // into it.
    EXPECT_EQ(asked, std::vector<fs::path>{"/docs/report 2.pdf"});
    // "." and ".." in the paths do not hide the input.
    EXPECT_EQ(OutputNaming::outputURL("/docs/./a/../Report.pdf", "pdf", std::nullopt, fs::path("/docs/"), takenIn({})),
              fs::path("/docs/Report 2.pdf"));
    // In another folder the input's own name does not clash with the input, so no number is added.
    EXPECT_EQ(OutputNaming::outputURL("/docs/Report.pdf", "pdf", std::nullopt, fs::path("/out"), takenIn({})),
              fs::path("/out/Report.pdf"));
}

TEST(OutputNaming, GivenNamesStayInTheirFolder) {
    const fs::path f = "/docs";
    EXPECT_EQ(OutputNaming::freeURL("Summary", "txt", f, takenIn({f / "Summary.txt", f / "Summary 2.txt"})),
              f / "Summary 3.txt");
    EXPECT_EQ(OutputNaming::freeURL("Q1/Q2", "txt", f, takenIn({})), f / "Q1-Q2.txt");
    // An absolute path is treated as a name: both slashes turn into hyphens, and an empty
    // extension adds no dot.
    EXPECT_EQ(OutputNaming::freeURL("/etc/passwd", "", f, takenIn({})), f / "-etc-passwd");
    // The lengths are given because a view made from a plain literal ends at the first NUL. Inside
    // a name a NUL is replaced like a slash; passed on to the system it would cut the path short.
    EXPECT_EQ(OutputNaming::freeURL(std::string_view("a\0b", 3), std::string_view("t\0t", 3), f, takenIn({})),
              f / "a-b.t-t");
}

// Gives each test a docs folder with one input file, and a home, cache and temporary location
// below the same temporary folder. The code under test learns of them through env_, not through
// the process environment.
class SafeWriteTest : public ::testing::Test {
protected:
    SafeWriteTest()
        : env_({{"HOME", (temp_ / "home").string()},
                {"XDG_CACHE_HOME", (temp_ / "cache").string()},
                {"TMPDIR", (temp_ / "tmp").string()}}) {
        fs::create_directories(docs_);
        put(docs_ / "Report.pdf", "input");
    }

    // No scratch folder is left anywhere a scratch folder can be made.
    void expectNoScratch() {
        EXPECT_TRUE(names(temp_ / "cache" / "Wendrix").empty());
        EXPECT_TRUE(names(temp_ / "tmp").empty());
        // rfind with position 0 can match only at the start, so npos means that the name does not
        // begin with the prefix.
        for (const auto& name : names(docs_)) EXPECT_EQ(name.rfind(".wendrix-write-", 0), std::string::npos) << name;
    }

    // Makes a writer that succeeds: it owns its copy of the text, puts it at the location it is
    // given and returns a default error code, which stands for no error.
    static SafeWrite::Writer writing(std::string text) {
        return [text = std::move(text)](const fs::path& location) {
            put(location, text);
            return std::error_code();
        };
    }

    // The order of these members matters: docs_ and env_ are built from temp_, and members are
    // initialised in the order of their declaration.
    TempFolder temp_;
    fs::path docs_ = temp_ / "docs";
    Environment env_;
    FakeFileFacts facts_;
};

TEST_F(SafeWriteTest, TheOutputAppearsOnlyWhenCompleteUnderAFreeName) {
    fs::path written;
    const auto outcome = SafeWrite::write(
        docs_ / "Report.pdf", "pdf", std::nullopt, std::nullopt,
        [&](const fs::path& location) {
            written = location;
            put(location, "output");
            // While the writer works, nothing shows in the destination.
            EXPECT_EQ(names(docs_), std::set<std::string>{"Report.pdf"});
            return std::error_code();
        },
        env_, facts_);
    ASSERT_TRUE(std::holds_alternative<fs::path>(outcome));
    EXPECT_EQ(std::get<fs::path>(outcome), docs_ / "Report 2.pdf");
    // The writer sees "out" with the requested extension, not the name the file will finally have.
    EXPECT_EQ(written.filename(), "out.pdf");
    EXPECT_TRUE(FakeFileFacts::under(written, temp_ / "cache" / "Wendrix"));
    EXPECT_EQ(slurp(docs_ / "Report 2.pdf"), "output");
    EXPECT_EQ(slurp(docs_ / "Report.pdf"), "input");
    expectNoScratch();
}

TEST_F(SafeWriteTest, AFailingWriterLeavesNothingAndItsErrorArrivesUnchanged) {
    const std::error_code failure = std::make_error_code(std::errc::no_space_on_device);
    const auto outcome = SafeWrite::writeNamed(
        "Summary", "txt", docs_,
        [&](const fs::path& location) {
            put(location, "half");
            return failure;
        },
        env_, facts_);
    // The writer's error has its own alternative in the variant, so callers can tell it from a
    // SafeWriteError.
    ASSERT_TRUE(std::holds_alternative<std::error_code>(outcome));
    EXPECT_EQ(std::get<std::error_code>(outcome), failure);
    EXPECT_EQ(names(docs_), std::set<std::string>{"Report.pdf"});
    expectNoScratch();

    // An exception passes through to the caller, so the scratch folder has to be removed while the
    // stack unwinds and not just on the return paths.
    EXPECT_THROW(SafeWrite::writeNamed(
                     "Summary", "txt", docs_,
                     [](const fs::path& location) -> std::error_code {
                         put(location, "half");
                         throw std::runtime_error("writer failed");
                     },
                     env_, facts_),
                 std::runtime_error);
    EXPECT_EQ(names(docs_), std::set<std::string>{"Report.pdf"});
    expectNoScratch();
}

TEST_F(SafeWriteTest, AWriterThatWritesNothingCannotSave) {
    const auto outcome =
        SafeWrite::writeNamed("Summary", "txt", docs_, [](const fs::path&) { return std::error_code(); }, env_, facts_);
    ASSERT_TRUE(std::holds_alternative<SafeWriteError>(outcome));
    // A success code is not enough: with no file at the scratch location there is nothing to move,
    // and no empty output is made in its place.
    EXPECT_EQ(std::get<SafeWriteError>(outcome), SafeWriteError::cantSave);
    EXPECT_EQ(names(docs_), std::set<std::string>{"Report.pdf"});
    expectNoScratch();
}

TEST_F(SafeWriteTest, ANameTakenBetweenChoiceAndMoveGivesTheNextFreeName) {
    put(docs_ / "Summary.txt", "theirs");
    // The first look finds the name free, as if another writer took it just after.
    int looks = 0;
    // Returning nullopt leaves the answer to the ordinary lookup. The first look says free, the
    // move is refused because Summary.txt is there, the second look sees it, and the choice falls
    // on Summary 2.txt.
    facts_.existsAnswer = [&](const fs::path& p) -> std::optional<bool> {
        if (p == docs_ / "Summary.txt" && looks++ == 0) return false;
        return std::nullopt;
    };
    const auto outcome = SafeWrite::writeNamed("Summary", "txt", docs_, writing("mine"), env_, facts_);
    ASSERT_TRUE(std::holds_alternative<fs::path>(outcome));
    EXPECT_EQ(std::get<fs::path>(outcome), docs_ / "Summary 2.txt");
    EXPECT_EQ(slurp(docs_ / "Summary.txt"), "theirs");
    EXPECT_EQ(slurp(docs_ / "Summary 2.txt"), "mine");
    expectNoScratch();
}

TEST_F(SafeWriteTest, FiftyTakenMovesCannotSaveAndReplaceNothing) {
    put(docs_ / "Summary.txt", "theirs");
    int looks = 0;
    facts_.existsAnswer = [&](const fs::path& p) -> std::optional<bool> {
        if (p != docs_ / "Summary.txt") return std::nullopt;
        ++looks;
        return false;
    };
    const auto outcome = SafeWrite::writeNamed("Summary", "txt", docs_, writing("mine"), env_, facts_);
    ASSERT_TRUE(std::holds_alternative<SafeWriteError>(outcome));
    // There is one look per attempt, since the name is called free at once and it is the move that
    // fails. The limit keeps such a name from being tried for ever.
    EXPECT_EQ(looks, SafeWrite::attempts);
    EXPECT_EQ(slurp(docs_ / "Summary.txt"), "theirs");
    // No Summary 2.txt appears: the number goes up when a look reports a name as taken, not when a
    // move fails.
    EXPECT_EQ(names(docs_), (std::set<std::string>{"Report.pdf", "Summary.txt"}));
    expectNoScratch();
}

TEST_F(SafeWriteTest, ADanglingLinkCountsAsTaken) {
    // A check that follows links would find nothing here and call the name free. Writing through
    // the link would then create its target, which is why the target is checked below.
    fs::create_symlink(temp_ / "nowhere", docs_ / "Summary.txt");
    const auto outcome = SafeWrite::writeNamed("Summary", "txt", docs_, writing("mine"), env_, facts_);
    ASSERT_TRUE(std::holds_alternative<fs::path>(outcome));
    EXPECT_EQ(std::get<fs::path>(outcome), docs_ / "Summary 2.txt");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(docs_ / "Summary.txt")));
    EXPECT_FALSE(fs::exists(temp_ / "nowhere"));
    expectNoScratch();
}

TEST_F(SafeWriteTest, AMissingDestinationFolderIsMade) {
    const fs::path folder = temp_ / "new" / "deep";
    const auto outcome = SafeWrite::write(docs_ / "Report.pdf", "txt", "notes", folder, writing("x"), env_, facts_);
    ASSERT_TRUE(std::holds_alternative<fs::path>(outcome));
    EXPECT_EQ(std::get<fs::path>(outcome), folder / "Report notes.txt");
    EXPECT_EQ(slurp(folder / "Report notes.txt"), "x");
    expectNoScratch();
    // The shared scratch check does not look here, so this one shows that nothing was left beside
    // the new folder.
    EXPECT_TRUE(names(folder.parent_path()) == std::set<std::string>{"deep"});
}

// A rename cannot cross file systems, so the device decides where the scratch folder goes: the
// cache first, then a hidden folder near the destination, then the temporary folder. In each place
// it is open to its owner alone.
TEST_F(SafeWriteTest, ScratchFoldersArePrivateAndOnTheDestinationsDevice) {
    auto mode = [](const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 0777;
    };
    // The cache folder shares the destination's device.
    auto scratch = SafeWrite::scratchFolder(docs_, env_, facts_);
    ASSERT_TRUE(std::holds_alternative<fs::path>(scratch));
    fs::path folder = std::get<fs::path>(scratch);
    EXPECT_EQ(folder.parent_path(), temp_ / "cache" / "Wendrix");
    EXPECT_EQ(mode(folder), 0700U);
    // The folder belongs to whoever asked for it, and removing it is the caller's task.
    fs::remove_all(folder);

    // The cache lies elsewhere: a hidden folder in the nearest existing folder of the destination.
    facts_.devices = {{temp_ / "cache", 99}};
    // Neither "not" nor "yet" exists, so the search climbs to docs, and the missing folders are
    // not created on the way.
    scratch = SafeWrite::scratchFolder(docs_ / "not" / "yet", env_, facts_);
    ASSERT_TRUE(std::holds_alternative<fs::path>(scratch));
    folder = std::get<fs::path>(scratch);
    EXPECT_EQ(folder.parent_path(), docs_);
    EXPECT_EQ(folder.filename().string().rfind(".wendrix-write-", 0), 0U);
    EXPECT_EQ(mode(folder), 0700U);
    fs::remove_all(folder);

    // No folder of the destination can be looked at: the temporary folder, under a UUID.
    facts_.devices.clear();
    facts_.unreadableFolders = {"/"};
    scratch = SafeWrite::scratchFolder(docs_, env_, facts_);
    ASSERT_TRUE(std::holds_alternative<fs::path>(scratch));
    folder = std::get<fs::path>(scratch);
    EXPECT_EQ(folder.parent_path(), temp_ / "tmp");
    // The fixed 4 and the [89AB] are the version and variant digits of a random UUID; the letters
    // have to be capitals.
    EXPECT_TRUE(std::regex_match(folder.filename().string(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
    EXPECT_EQ(mode(folder), 0700U);
}
