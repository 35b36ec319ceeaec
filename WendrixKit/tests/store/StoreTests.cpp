/*
 * Tests a JSON file store from load to save, along with the date text and folder rules it builds
 * on. Loading has three bad outcomes: a missing file is silent, an undecodable one is moved aside,
 * and one that cannot be read or moved stays and blocks saving until a load succeeds. The fixture
 * gives each test its own folder, a fixed clock, the UTC time zone and a captured log, so names
 * and log lines can be compared exactly.
 */
#include "wendrix/basics/IsoDate.h"
#include "wendrix/basics/Log.h"
#include "wendrix/store/JSONFileStore.h"
#include "wendrix/store/StoreFolders.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace wendrix;
namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// A small value to store. Its time has whole-second precision because the text form carries no
// fractions, so a saved note compares equal after loading.
struct Note {
    std::string title;
    int count = 0;
    sys_seconds when{};

    json::Json toJson() const { return {{"title", title}, {"count", count}, {"when", IsoDate::format(when)}}; }
    static std::optional<Note> fromJson(const json::Json& j) {
        auto title = json::string(j, "title");
        auto count = json::integer(j, "count");
        auto when = json::string(j, "when");
        auto date = when ? IsoDate::parse(*when) : std::nullopt;
        // One missing or unparsable field rejects the whole note, and the store then treats the
        // file as undecodable.
        if (!title || !count || !date) return std::nullopt;
        return Note{*title, static_cast<int>(*count), *date};
    }
    friend bool operator==(const Note&, const Note&) = default;
};

// 2026-03-01 08:05:09 UTC; the tests run with TZ=UTC so the local stamp is 20260301-080509.
const system_clock::time_point fixedTime = sys_days{year{2026} / 3 / 1} + hours{8} + minutes{5} + seconds{9};

// Time zone and log sink belong to the whole process, so SetUp saves both and TearDown puts them
// back; otherwise later tests would inherit them.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        // `mkdtemp` writes the chosen name over the X's, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/wendrix-store-XXXXXX";
        dir_ = mkdtemp(pattern);
        // The value is copied before `setenv`, which may invalidate the pointer from `getenv`. An
        // unset variable stays nullopt, so TearDown can unset it again.
        if (const char* tz = std::getenv("TZ")) previousTz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        // The sink captures `this`, so it must not stay installed once the fixture is gone.
        previousSink_ = Log::setSink([this](std::string_view sub, std::string_view cat, std::string_view line) {
            lines_.push_back(std::string(sub) + "|" + std::string(cat) + "|" + std::string(line));
        });
    }
    void TearDown() override {
        Log::setSink(previousSink_);
        if (previousTz_) setenv("TZ", previousTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        // With an error code passed in, a failed cleanup does not throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    JSONFileStore<Note> store(const fs::path& url) {
        // The store gets its time from this function, which makes the stamp in aside names
        // predictable.
        return JSONFileStore<Note>(url, "app.test", [] { return fixedTime; });
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so sorting is needed before names can be
        // compared.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    std::vector<std::string> lines_;
    Log::Sink previousSink_;
    std::optional<std::string> previousTz_;
};

} // namespace

TEST_F(Store, MissingFileLoadsNothingQuietly) {
    auto s = store(dir_ / "settings.json");
    EXPECT_FALSE(s.load());
    EXPECT_TRUE(lines_.empty());
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(s.guarded());
}

TEST_F(Store, SavesAreSortedOneLineAndByteIdentical) {
    auto s = store(dir_ / "a" / "b" / "settings.json"); // two missing folders
    const Note note{"x", 3, sys_seconds{seconds{1'772'352'309}}};
    ASSERT_FALSE(s.save(note));
    const std::string first = slurp(dir_ / "a" / "b" / "settings.json");
    // The keys come out in alphabetical order, although `toJson` lists the title first; this keeps
    // repeated saves byte for byte the same.
    EXPECT_EQ(first, R"({"count":3,"title":"x","when":"2026-03-01T08:05:09Z"})");
    ASSERT_FALSE(s.save(note));
    EXPECT_EQ(slurp(dir_ / "a" / "b" / "settings.json"), first);
    EXPECT_EQ(s.load(), note);
    EXPECT_EQ(fs::directory_iterator(dir_ / "a" / "b")->path().filename(), "settings.json"); // no temporary left
}

TEST_F(Store, UndecodableFilesAreMovedAsideUnderDistinctNames) {
    struct Case {
        const char* content;
        const char* reasonStart;
    };
    // The first content is not JSON at all. The other two parse, but `Note::fromJson` rejects
    // them, so the logged reason differs.
    const Case cases[] = {
        {"{", "[json.exception.parse_error"},
        {R"({"count":3,"title":"x","when":"2026-03-01T08:05:09.5Z"})", "the data isn't"}, // fractional seconds
        {R"({"count":3,"title":"x"})", "the data isn't"},
    };
    // The fixed clock gives the three files the same stamp, so the second and third need a number
    // to avoid overwriting an earlier one.
    const char* expected[] = {"settings.unreadable-20260301-080509.json", "settings.unreadable-20260301-080509 2.json",
                              "settings.unreadable-20260301-080509 3.json"};
    auto s = store(dir_ / "settings.json");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        put(dir_ / "settings.json", cases[i].content);
        EXPECT_FALSE(s.load());
        EXPECT_FALSE(fs::exists(dir_ / "settings.json"));
        ASSERT_TRUE(fs::exists(dir_ / expected[i])) << expected[i];
        EXPECT_EQ(slurp(dir_ / expected[i]), cases[i].content);
        ASSERT_EQ(lines_.size(), i + 1);
        const std::string line = "app.test|store|settings.json unreadable, moved to " + std::string(expected[i]) +
                                 ": " + cases[i].reasonStart;
        // Searching backwards from position 0 tests for a prefix, which leaves the rest of the
        // parser's message open.
        EXPECT_EQ(lines_[i].rfind(line, 0), 0u) << lines_[i];
    }
    EXPECT_FALSE(s.save(Note{"fresh", 1, {}})); // the next save starts clean
    // Three files set aside plus the newly saved one.
    EXPECT_EQ(names().size(), 4u);
}

// A damaged file's bytes reach the log only as escapes: the parser's excerpt of what it read
// last carries no raw control, DEL, C1 control or stray byte.
TEST_F(Store, ADamagedFileLogsItsBytesEscaped) {
    std::string everything;
    // The counter is an int because an unsigned char could never exceed 0xff and the loop would
    // not end.
    for (int b = 0x80; b <= 0xff; ++b) everything.push_back(static_cast<char>(b));
    for (int b = 0x01; b < 0x20; ++b) everything.push_back(static_cast<char>(b));
    const std::string inString = std::string(R"({"title":"ok)") + "\x7f\xC2\x85\xE2\x80\xAE" + everything;
    struct Case { std::string content; std::string excerpt; };
    for (const Case& c : std::vector<Case>{
             {everything, "last read: '\\x80'"},
             {"\x7f" + everything, "last read: '\\u007f'"},
             {inString, "last read: '\"ok\\u007f\\u0085\\u202e\\x80'"},
         }) {
        lines_.clear();
        put(dir_ / "settings.json", c.content);
        EXPECT_FALSE(store(dir_ / "settings.json").load());
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_NE(lines_[0].find(c.excerpt), std::string::npos) << lines_[0];
        for (const char ch : lines_[0]) {
            // Plain char may be signed, which would make bytes from 0x80 up negative and print
            // them as such.
            const auto u = static_cast<unsigned char>(ch);
            EXPECT_TRUE(u >= 0x20 && u < 0x7f) << "raw byte " << static_cast<int>(u) << " in " << lines_[0];
        }
    }
}

TEST_F(Store, AsideNames) {
    // The first attempt carries no number; a number is added from the second on.
    EXPECT_EQ(JsonFile::asideName("settings.json", "S", 1), "settings.unreadable-S.json");
    EXPECT_EQ(JsonFile::asideName("settings", "S", 1), "settings.unreadable-S.json");
    // Only the last extension is split off, so "shelf.session" stays together.
    EXPECT_EQ(JsonFile::asideName("shelf.session.json", "S", 4), "shelf.session.unreadable-S 4.json");
    EXPECT_EQ(JsonFile::stamp(fixedTime), "20260301-080509");
}

TEST_F(Store, AnUnreadableFileIsKeptAndNotSavedOver) {
    const fs::path url = dir_ / "settings.json";
    // A directory makes the read fail for any user, whereas permission bits would not stop root.
    fs::create_directory(url); // opens, but does not read
    auto s = store(url);
    EXPECT_FALSE(s.load());
    // Since the content is unknown, the store guards the path, and `save` refuses until a load has
    // worked.
    EXPECT_TRUE(s.guarded());
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("settings.json unreadable (Is a directory); kept"), std::string::npos) << lines_[0];
    const auto refused = s.save(Note{"over", 2, {}});
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->description.find("was not saved"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(url));

    fs::remove(url);
    put(url, R"({"count":1,"title":"precious","when":"2026-03-01T08:05:09Z"})");
    EXPECT_EQ(s.load()->title, "precious"); // read once: saving is allowed again
    EXPECT_FALSE(s.save(Note{"over", 2, {}}));
    EXPECT_EQ(s.load()->title, "over");
}

TEST_F(Store, AFileThatCannotBeMovedIsKept) {
    // The aside name would be longer than a file name may be, so the move fails.
    const fs::path url = dir_ / (std::string(240, 'n') + ".json");
    // The name has 245 characters, within the usual limit of 255. The aside name adds
    // ".unreadable-" and a 15-character stamp, 27 more, which makes 272.
    put(url, "{");
    auto s = store(url);
    EXPECT_FALSE(s.load());
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find(".json unreadable ([json.exception.parse_error"), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find(") and not moved: File name too long"), std::string::npos) << lines_[0];
    EXPECT_TRUE(s.save(Note{"over", 2, {}})); // refused: the undecodable file is kept
    EXPECT_EQ(slurp(url), "{");
}

TEST_F(Store, RemoveIgnoresAMissingFile) {
    auto s = store(dir_ / "settings.json");
    s.remove();
    ASSERT_FALSE(s.save(Note{}));
    s.remove();
    EXPECT_TRUE(names().empty());
}

TEST(IsoDate, WholeSecondsOnly) {
    const auto t = sys_days{year{2026} / 12 / 31} + hours{23} + minutes{59} + seconds{58};
    // The 900 milliseconds are cut off, not rounded up, which would have carried into the next
    // second.
    EXPECT_EQ(IsoDate::format(t + milliseconds{900}), "2026-12-31T23:59:58Z");
    EXPECT_EQ(IsoDate::parse("2026-12-31T23:59:58Z"), t);
    // Two hours are taken off to reach UTC, which moves the time back over midnight into the old
    // year.
    EXPECT_EQ(IsoDate::parse("2027-01-01T01:59:58+02:00"), t);
    for (const char* bad : {"2026-12-31T23:59:58.000Z", "2026-12-31T23:59:58", "2026-02-30T00:00:00Z",
                            "2026-12-31 23:59:58Z", "2026-12-31T24:00:00Z", "", "2026-12-31T23:59:58+0200",
                            // An offset would carry these out of the four-digit years.
                            "0000-01-01T00:30:00+01:00", "9999-12-31T23:30:00-01:00"})
        EXPECT_FALSE(IsoDate::parse(bad)) << bad;
    // What reads, writes back as text that reads as the same time.
    for (const char* good : {"0000-01-01T00:00:00Z", "9999-12-31T23:59:59Z", "0001-01-01T00:30:00+01:00",
                             "2026-03-01t08:05:09z"}) {
        const auto time = IsoDate::parse(good);
        ASSERT_TRUE(time) << good;
        // The text may change on the way, as with an offset or lower-case letters, so the times
        // are compared and not the strings.
        EXPECT_EQ(IsoDate::parse(IsoDate::format(*time)), time) << good;
    }
}

TEST(StoreFolders, Rules) {
    const Environment env{{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "relative/ignored"}};
    const std::string id = "app.fenro.Fenro";

    // The third argument is false, so the `--state-dir` option has no effect and the data folder
    // from the environment is used.
    const auto normal = StoreFolders::make(id, {"fenro", "--state-dir", "/s"}, false, false, env);
    EXPECT_EQ(normal.app, "/data/app.fenro.Fenro");
    EXPECT_FALSE(normal.shared);
    EXPECT_FALSE(normal.defaultsSuite);

    // With the third argument true the option counts, and of two given the first wins.
    const auto stateDir = StoreFolders::make(id, {"fenro", "--state-dir", "/s", "--state-dir", "/t"}, true, false, env);
    EXPECT_EQ(stateDir.app, "/s/app.fenro.Fenro");
    EXPECT_EQ(stateDir.shared, fs::path("/s/shared"));
    EXPECT_EQ(stateDir.defaultsSuite, "/s/defaults");

    EXPECT_EQ(StoreFolders::make(id, {"fenro", "--state-dir"}, true, false, env), normal); // nothing follows it
    // Without XDG_DATA_HOME the folder falls back to the usual place under the home folder.
    EXPECT_EQ(StoreFolders::make(id, {}, false, false, Environment{{"HOME", "/home/u"}}).app,
              "/home/u/.local/share/app.fenro.Fenro");
}

TEST(StoreFolders, ATestHostStartsEmpty) {
    char pattern[] = "/tmp/wendrix-cache-XXXXXX";
    const fs::path cache = mkdtemp(pattern);
    const Environment env{{"HOME", "/nonexistent"}, {"XDG_CACHE_HOME", cache.string()}};
    const fs::path base = cache / "Wendrix" / "state-apptest-x.y";
    // This stands for the remains of an earlier run, which must not leak into the next one.
    fs::create_directories(base / "x.y");
    put(base / "x.y" / "left-over.json", "{}");

    const auto folders = StoreFolders::make("x.y", {}, false, true, env);
    EXPECT_EQ(folders.app, base / "x.y");
    EXPECT_EQ(folders.shared, base / "shared");
    EXPECT_EQ(folders.defaultsSuite, (base / "defaults").string());
    // `make` removes the whole base folder and does not create it again; the paths it returns name
    // folders that do not exist yet.
    EXPECT_FALSE(fs::exists(base));
    fs::remove_all(cache);
}
