// Every format read from outside gives, read once, written and read again, the value of the
// first read. The fuzz targets check this on any input; these are the cases worth keeping.
#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/layouts/LayoutShape.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/files/SettingsFile.h"
#include "fenro/shelf/ShelfSession.h"
#include "fenro/files/WorkspaceFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace fenro {
namespace {

using wendrix::json::Json;

Json again(const Json& value) { return *wendrix::json::parse(wendrix::json::encode(value)); }

// Reads `text` in one format; when it reads, whether writing and reading it again gives the same
// value. Nothing when it does not read at all.
using Check = std::function<std::optional<bool>(const std::string& text)>;

template <class T, class Read, class Write>
std::optional<bool> roundTrip(const std::string& text, Read read, Write write) {
    const std::optional<T> first = read(text);
    if (!first) return std::nullopt;
    return read(write(*first)) == first;
}

std::optional<Json> json(const std::string& text) { return wendrix::json::parse(text); }

const Check settingsRecord = [](const std::string& text) {
    return roundTrip<FenroSettings>(
        text, [](const std::string& t) { auto j = json(t); return j ? FenroSettings::fromJson(*j) : std::nullopt; },
        [](const FenroSettings& s) { return wendrix::json::encode(s.toJson()); });
};
const Check settingsFile = [](const std::string& text) {
    return roundTrip<FenroSettings>(
        text,
        [](const std::string& t) -> std::optional<FenroSettings> {
            auto r = SettingsFile::read(t);
            if (auto* s = std::get_if<FenroSettings>(&r)) return *s;
            return std::nullopt;
        },
        [](const FenroSettings& s) { return SettingsFile::encode(s, "test"); });
};
const Check workspaceFile = [](const std::string& text) {
    return roundTrip<Workspace>(
        text,
        [](const std::string& t) -> std::optional<Workspace> {
            auto r = WorkspaceFile::decode(t);
            if (auto* w = std::get_if<Workspace>(&r)) return *w;
            return std::nullopt;
        },
        [](const Workspace& w) { return WorkspaceFile::encode(w, "test"); });
};
const Check shelfSession = [](const std::string& text) {
    return roundTrip<ShelfSession>(
        text, [](const std::string& t) { auto j = json(t); return j ? ShelfSession::fromJson(*j) : std::nullopt; },
        [](const ShelfSession& s) { return wendrix::json::encode(again(s.toJson())); });
};
const Check customLayout = [](const std::string& text) {
    return roundTrip<CustomLayout>(
        text, [](const std::string& t) { auto j = json(t); return j ? CustomLayout::fromJson(*j).layout : std::nullopt; },
        [](const CustomLayout& l) { return wendrix::json::encode(l.toJson()); });
};
const Check shapeText = [](const std::string& text) {
    return roundTrip<LayoutShape>(text, [](const std::string& t) { return LayoutShape::parse(t); },
                                  [](const LayoutShape& s) { return s.text(); });
};
const Check refText = [](const std::string& text) {
    return roundTrip<LayoutRef>(text, [](const std::string& t) { return LayoutRef::parse(t); },
                                [](const LayoutRef& r) { return r.text(); });
};

const std::string longName = "Dl!))e" + std::string(90, ' ') + "sk";
const std::string accents = [] {
    std::string s(39, 'a');
    for (int i = 0; i < 3; ++i) s += "e\u0301";
    return s;
}();

TEST(RoundTrip, EveryFormatReadsBackAsTheFirstRead) {
    struct Case { const char* what; Check check; std::string text; };
    const std::string workspace = R"j({"id":"00c0ffee","name":")j" + longName +
                                  R"j(","entries":[{"bundleId":"org.a","name":"A","place":"leftHalf"}],"launch":true})j";
    for (const Case& c : std::vector<Case>{
             // A name whose cut at 40 characters lands in white space or in a combining sequence.
             {"workspace file", workspaceFile,
              R"j({"kind":"fenro-workspace","version":1,"app":"x","workspace":)j" + workspace + "}"},
             {"settings record", settingsRecord, R"j({"workspaces":[)j" + workspace + "]}"},
             {"settings file", settingsFile, R"j({"version":1,"settings":{"workspaces":[)j" + workspace + "]}}"},
             {"custom layout", customLayout, R"j({"id":"0a1b2c3d","name":")j" + longName + R"j(","shape":"grid(2,1,0,0,1,1)"})j"},
             {"custom layout", customLayout, R"j({"id":"0a1b2c3d","name":")j" + accents + R"j(","shape":"grid(2,1,0,0,1,1)"})j"},
             // Groups that do not read keep their defaults; a layout that does not survive takes
             // its throw slot and workspace entries with it.
             {"settings record", settingsRecord,
              R"j({"layout":[],"pointer":{"throwOn":true,"slots":{"near.up":"custom.0a1b2c3d"}},"customLayouts":[{"id":"0a1b2c3d","name":" ","shape":"grid(2,1,0,0,1,1)"}],
                 "workspaces":[{"id":"0000000b","name":"W","entries":[{"bundleId":"a","name":"A","place":"custom.0a1b2c3d"}]}]})j"},
             // Numbers that are whole, fractional, negative zero and far out.
             {"shelf session", shelfSession,
              R"j({"running":true,"windows":[{"pid":7,"order":0,"home":[[-0.0,28],[960.5,1052]],"parked":[[1e300,0],[0.1,0.2]]},
                 {"pid":-2147483648,"app":"org.a","order":2147483647,"home":[[0,0],[1,1]]}]})j"},
             {"shape text", shapeText, "grid(2e0,1,0,0,1,1)"},
             {"shape text", shapeText, "percent(0.30000000000000004,0,10,10)"},
             {"shape text", shapeText, "points(10.5,20,800,600)"},
             {"layout reference", refText, "custom.0a1b2c3d"},
             {"layout reference", refText, "shape.percent(50,0,50,100)"},
         }) {
        const auto same = c.check(c.text);
        ASSERT_TRUE(same) << c.what << " does not read: " << c.text;
        EXPECT_TRUE(*same) << c.what << ": " << c.text;
    }
}

// An exported workspace whose name was cut inside white space is the same workspace imported.
TEST(RoundTrip, ALongNameSurvivesExportAndImport) {
    auto decoded = WorkspaceFile::decode(R"j({"kind":"fenro-workspace","workspace":{"id":"00c0ffee","name":")j" + longName +
                                         R"j("}})j");
    const auto* first = std::get_if<Workspace>(&decoded);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Dl!))e");
    auto imported = WorkspaceFile::decode(WorkspaceFile::encode(*first, "test"));
    const auto* back = std::get_if<Workspace>(&imported);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *first);
}

} // namespace
} // namespace fenro
