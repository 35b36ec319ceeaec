/*
 * Checks how settings are written to bytes, read back, compared section by section, and picked up
 * from a folder at launch. Reading gives a variant that holds either settings or a problem, and
 * the tests turn it into a short text or test which side it holds before taking the value out. The
 * comparison tests edit copies of one base and expect a count for each section. The launch tests
 * run in a temporary folder of their own with a fixed local time, so the names of the files moved
 * aside can be predicted exactly.
 */
#include "fenro/files/SettingsFile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

using namespace fenro;
namespace fs = std::filesystem;
using SettingsFile::Problem;
using SettingsFile::Section;

namespace {

// Folds a read result into one string, so that a table can hold refusals and successes in the same
// column. Only a damaged problem gets a second word, as in "damaged notJson"; other kinds give
// their description alone, as in "newer(2)".
std::string describe(const SettingsFile::Result& r) {
    if (std::holds_alternative<FenroSettings>(r)) return "settings";
    const Problem& problem = std::get<Problem>(r);
    if (problem.kind != Problem::Kind::damaged) return problem.description();
    // Indexed by the numeric value of the damage, so the order here must follow the order of that
    // enum. A value inserted there without a matching name here shifts the names or reads past the
    // end.
    static constexpr const char* damages[] = {"tooLarge", "notJson", "notAnObject", "recordNotAnObject", "recordUnreadable"};
    return problem.description() + " " + damages[static_cast<int>(problem.damage)];
}

// The parse result is dereferenced unchecked, so the shape text must stay valid. Since the shape
// is the same for each layout made here, two of them differ in id and name alone.
CustomLayout fileLayout(std::string id, std::string name) {
    return CustomLayout{std::move(id), std::move(name), *LayoutShape::parse("grid(2,1,0,0,1,1)"), std::nullopt};
}

// Only the sections named have the given counts; every other section is zero.
std::map<Section, int> only(std::map<Section, int> counts) {
    // try_emplace leaves a key that is already present as it is, so the counts passed in survive
    // and just the absent sections become zero.
    for (const Section s : SettingsFile::allSections) counts.try_emplace(s, 0);
    return counts;
}

} // namespace

TEST(SettingsFile, ExportIsIndentedWithSortedKeysAndReadsBack) {
    FenroSettings settings;
    settings.setShortcut(Command::leftHalf, std::nullopt);
    settings.anyKeys = true;
    const std::string bytes = SettingsFile::encode(settings, "1.2");
    // The position of each key in the text stands for its order: app, settings, version is
    // alphabetical.
    EXPECT_LT(bytes.find("\"app\""), bytes.find("\"settings\""));
    EXPECT_LT(bytes.find("\"settings\""), bytes.find("\"version\": 1"));
    // Two spaces before a top-level key and four before the members of settings show an indent of
    // two per level.
    EXPECT_NE(bytes.find("\n  \"settings\": {\n    "), std::string::npos);
    const auto back = SettingsFile::read(bytes);
    // Must be an ASSERT: std::get on the next line throws if the variant holds a problem.
    ASSERT_TRUE(std::holds_alternative<FenroSettings>(back));
    EXPECT_EQ(std::get<FenroSettings>(back), settings);
    // The default settings survive the trip too, and an app version that is no number, "?", does
    // not stop the reading.
    EXPECT_EQ(std::get<FenroSettings>(SettingsFile::read(SettingsFile::encode({}, "?"))), FenroSettings{});
}

// The table also fixes the order of the checks. Version 2 without settings is notFenro, so the
// presence of settings counts before the version; version 2 with settings 5 is newer(2), so the
// version counts before the type of settings. Versions that are text, zero, negative or fractional
// do not make a file newer, and 1e300 is reported as the largest 64-bit signed integer.
TEST(SettingsFile, ReadRefusals) {
    // Balanced and valid as JSON, yet expected to be refused: with the two objects around it, the
    // nesting is 102 levels deep.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const struct {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {R"({"version":2,"settings":{}})", "newer(2)"},
        {R"({"version":2.0,"settings":{}})", "newer(2)"},
        {R"({"version":1e300,"settings":{}})", "newer(9223372036854775807)"},
        {R"({"version":1,"settings":{}})", "settings"},
        {R"({"version":0,"settings":{}})", "settings"},
        {R"({"version":-4,"settings":{}})", "settings"},
        {R"({"version":"2","settings":{}})", "settings"},
        {R"({"version":2.5,"settings":{}})", "settings"},
        {R"({"settings":{},"app":7})", "settings"},
        {R"({"version":2})", "notFenro"},
        {"{}", "notFenro"},
        {R"({"settings":5})", "damaged recordNotAnObject"},
        {R"({"version":2,"settings":5})", "newer(2)"},
        {"", "damaged notJson"},
        {"settings", "damaged notJson"},
        {"[]", "damaged notAnObject"},
        {R"({"settings":{}} trailing)", "damaged notJson"},
        {R"({"settings":{"x":)" + deep + "}}", "damaged notJson"},
        {R"({"settings":{"pad":")" + std::string(SettingsFile::maxBytes, 'x') + "\"}}", "damaged tooLarge"},
    };
    // The tooLarge case is longer than maxBytes, since its padding alone has that length, so a
    // failure prints just the first 60 bytes.
    for (const auto& c : cases) EXPECT_EQ(describe(SettingsFile::read(c.bytes)), c.expected) << c.bytes.substr(0, 60);
    EXPECT_EQ(std::get<FenroSettings>(SettingsFile::read(R"({"settings":{}})")), FenroSettings{});
}

TEST(SettingsFile, SectionsHaveRawValues) {
    for (const Section s : SettingsFile::allSections) EXPECT_EQ(SettingsFile::sectionFromRaw(SettingsFile::rawValue(s)), s);
    EXPECT_EQ(SettingsFile::rawValue(Section::workspaces), "workspaces");
    // The capital letter matters: raw values are matched by exact case, and an unknown one gives
    // nullopt.
    EXPECT_EQ(SettingsFile::sectionFromRaw("Shelf"), std::nullopt);
}

TEST(SettingsFile, ChangesBySection) {
    const wendrix::Shortcut key{0x12, wendrix::Shortcut::Modifiers::control};
    FenroSettings base;
    // The ids here and the workspace id below are repeated inside the shortcut keys of the cases,
    // such as "custom.0000000a" and "workspace.000000ff". Change them together.
    base.customLayouts = {fileLayout("0000000a", "A"), fileLayout("0000000b", "B")};
    base.ignored = {IgnoredApp{"org.a", "A", IgnoreScope::keys}};
    Workspace ws = Workspace::make("000000ff", "Desk", std::nullopt, {});
    base.workspaces = {ws};

    // Each case edits a copy of base. Settings are compared by their effect: storing a command's
    // default shortcut as a custom one counts as no change. Separate fields count separately, so
    // gap and top inset give 2, while a changed scope of one ignored app gives 2 by itself.
    const struct {
        const char* name;
        std::function<void(FenroSettings&)> edit;
        // Lists just the sections that differ; an empty map also means that noChanges must be
        // true.
        std::map<Section, int> expected;
    } cases[] = {
        {"nothing", [](FenroSettings&) {}, {}},
        {"default stored as custom", [](FenroSettings& s) { s.custom[Command::leftHalf] = *Command(Command::leftHalf).defaultShortcut(); }, {}},
        {"cleared", [](FenroSettings& s) { s.setShortcut(Command::leftHalf, std::nullopt); }, {{Section::shortcuts, 1}}},
        {"second of a command", [&](FenroSettings& s) { s.setSecondShortcut("leftHalf", key); }, {{Section::shortcuts, 1}}},
        {"shortcut and second of one command", [&](FenroSettings& s) {
             // Both shortcuts of the same command change, but the count goes by command, so the
             // result is 1.
             s.setShortcut(Command::rightHalf, key);
             s.setSecondShortcut("rightHalf", key);
         }, {{Section::shortcuts, 1}}},
        {"gap and top inset", [](FenroSettings& s) { s.layout.gap = 8; s.layout.edgeTop = 4; }, {{Section::layouts, 2}}},
        {"drag depth", [](FenroSettings& s) { s.drag.depthTop = 9; }, {{Section::dragging, 1}}},
        {"layouts renamed, added, removed", [](FenroSettings& s) {
             // Replaces A and B by A2 and C: the id 0000000a has a new name, 0000000b is gone and
             // 0000000c is new, which makes 3.
             s.customLayouts = {fileLayout("0000000a", "A2"), fileLayout("0000000c", "C")};
         }, {{Section::yours, 3}}},
        {"second of a layout", [&](FenroSettings& s) { s.setSecondShortcut("custom.0000000a", key); }, {{Section::yours, 1}}},
        {"workspace launch", [](FenroSettings& s) { s.workspaces[0].launch = true; }, {{Section::workspaces, 1}}},
        {"second of a workspace", [&](FenroSettings& s) { s.setSecondShortcut("workspace.000000ff", key); }, {{Section::workspaces, 1}}},
        {"trigger", [](FenroSettings& s) { s.triggers.mouseOn = true; }, {{Section::triggers, 1}}},
        {"scope", [](FenroSettings& s) { s.ignored[0].scope = IgnoreScope::everything; }, {{Section::ignored, 2}}},
        {"pointer", [](FenroSettings& s) { s.pointer.throwOn = true; s.pointer.moveOn = true; }, {{Section::pointer, 2}}},
        {"shelf width and second", [&](FenroSettings& s) {
             // The width and the second shortcut are independent changes, hence 2; the next case
             // makes the shortcut change alone and expects 1.
             s.shelf.startWidth = Fraction::third;
             s.setSecondShortcut("shelf.focusLeft", key);
         }, {{Section::shelf, 2}}},
        {"shelf second", [&](FenroSettings& s) { s.setSecondShortcut("shelf.focusLeft", key); }, {{Section::shelf, 1}}},
        {"shelf shortcut", [&](FenroSettings& s) { s.setShelfShortcut(ShelfCommand::focusLeft, key); }, {{Section::shelf, 1}}},
        {"icon and keys", [](FenroSettings& s) { s.showIcon = false; s.anyKeys = true; }, {{Section::other, 2}}},
        {"automation", [](FenroSettings& s) { s.automation.allow("org.x"); }, {{Section::other, 1}}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps earlier edits out of the count.
        FenroSettings imported = base;
        c.edit(imported);
        const auto counts = SettingsFile::changes(base, imported);
        EXPECT_EQ(counts, only(c.expected)) << c.name;
        EXPECT_EQ(SettingsFile::noChanges(counts), c.expected.empty()) << c.name;
        // Swapping the sides turns additions into removals, and the counts must not depend on
        // which it is.
        EXPECT_EQ(SettingsFile::changes(imported, base), counts) << c.name << " (the other way)";
    }
}

TEST(SettingsFile, ChangesCompareTheFirstLayoutOfAnId) {
    FenroSettings a;
    a.customLayouts = {fileLayout("0000000a", "A")};
    FenroSettings b = a;
    // The id is now there twice. If the last entry won, "A" against "other" would count as a
    // rename; the first one wins, so nothing has changed.
    b.customLayouts.push_back(fileLayout("0000000a", "other"));
    EXPECT_TRUE(SettingsFile::noChanges(SettingsFile::changes(a, b)));
}

// Gives each test an empty folder. The process id and the test name are both part of its path, so
// tests running at the same time in separate processes do not see each other's files.
class SettingsFileAtLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fenro-launch-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run that had the same process id would otherwise add names
        // to the exact listings below.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The stream is a temporary that is destroyed at the end of the statement, which flushes and
    // closes the file before the import reads it. An existing file is overwritten.
    void write(const std::string& name, const std::string& bytes) { std::ofstream(folder / name) << bytes; }

    // A set, because directory iteration has no fixed order. Subfolders are listed as well as
    // files.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
        return out;
    }

    // 5 March 2026, 09:07 local time.
    static std::chrono::system_clock::time_point march5() {
        std::tm t{};
        // tm counts years from 1900 and months from 0, so 126 is 2026 and the 2 below is March.
        t.tm_year = 126;
        t.tm_mon = 2;
        t.tm_mday = 5;
        t.tm_hour = 9;
        t.tm_min = 7;
        // The seconds do not show in the expected names, which end at the minute: 0907.
        t.tm_sec = 30;
        // A negative value lets mktime work out whether daylight saving time applies, so the hour
        // stays 9 in whatever zone the test runs.
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    }

    fs::path folder;
};

TEST_F(SettingsFileAtLaunch, NoFileChangesNothing) {
    EXPECT_EQ(SettingsFile::importAtLaunch(folder, march5()), std::nullopt);
    EXPECT_TRUE(names().empty());
    // A folder with the expected name is no settings file: it is neither read nor moved.
    fs::create_directory(folder / "FenroSettings.json");
    EXPECT_EQ(SettingsFile::importAtLaunch(folder, march5()), std::nullopt);
    EXPECT_EQ(names(), std::set<std::string>{"FenroSettings.json"});
}

TEST_F(SettingsFileAtLaunch, ValidFileIsAdoptedAndMovedAside) {
    FenroSettings settings;
    settings.showIcon = false;
    write("FenroSettings.json", SettingsFile::encode(settings, "1.0"));
    const auto result = SettingsFile::importAtLaunch(folder, march5());
    // The optional is tested first, as it is empty when there was no file to import.
    ASSERT_TRUE(result && std::holds_alternative<FenroSettings>(*result));
    EXPECT_EQ(std::get<FenroSettings>(*result), settings);
    // The whole listing is compared, which shows that the original name is gone and a later launch
    // will not find the file again.
    EXPECT_EQ(names(), std::set<std::string>{"FenroSettings imported 2026-03-05 0907.json"});
    EXPECT_EQ(SettingsFile::launchLine(*result), "settings loaded from FenroSettings.json");
}

// Both rounds use the same minute, so they compete for the same stamped name. The plain name is
// taken from the start, the first round gets the suffix 2 and the second round the suffix 3.
TEST_F(SettingsFileAtLaunch, TakenNamesAreNeverReplaced) {
    write("FenroSettings not used 2026-03-05 0907.json", "first");
    // Two different refusals, text that is no JSON and a version that is too new, end in the same
    // "not used" naming.
    for (const std::string bytes : {"damaged", R"({"version":3,"settings":{}})"}) {
        write("FenroSettings.json", bytes);
        const auto result = SettingsFile::importAtLaunch(folder, march5());
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(std::holds_alternative<Problem>(*result));
    }
    EXPECT_EQ(names(), (std::set<std::string>{"FenroSettings not used 2026-03-05 0907.json",
                                              "FenroSettings not used 2026-03-05 0907 2.json",
                                              "FenroSettings not used 2026-03-05 0907 3.json"}));
    // The names alone would not reveal an overwritten file, so the content of the earliest one is
    // read back.
    std::ifstream first(folder / "FenroSettings not used 2026-03-05 0907.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "first");
    EXPECT_EQ(SettingsFile::launchLine(Problem::newer(3)), "FenroSettings.json not used: newer(3)");
}

TEST(SettingsFile, StampIsLocalTimeWithAsciiDigits) {
    std::tm t{};
    t.tm_year = 126;
    // Months count from 0, so 11 is December. mktime reads the fields as local time and the stamp
    // is expected in local time too, so the result does not depend on the zone.
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_isdst = -1;
    EXPECT_EQ(SettingsFile::stamp(std::chrono::system_clock::from_time_t(std::mktime(&t))), "2026-12-31 2359");
}
