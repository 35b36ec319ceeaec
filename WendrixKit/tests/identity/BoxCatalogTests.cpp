/*
 * Checks how a JSON list of apps is decoded, downloaded and replaced by the copy in the resource
 * bundle when the download is no use. Decoding gives either the apps or an error text, so the
 * tests first ask which alternative they hold. Loading runs against a fake fetcher that answers at
 * once, which lets each test look at the result straight after the call. The bundle is shared by
 * the whole process, so the test that swaps it has to put it back.
 */
#include "wendrix/identity/BoxCatalog.h"
#include "wendrix/identity/ResourceBundle.h"

#include <gtest/gtest.h>

using namespace wendrix;

namespace {

const char* const listed = R"({"apps": [
    {"id": "a.one", "name": "One", "line": "First", "url": "https://one.example/"},
    {"id": "a.two", "name": "", "line": "No name", "url": "https://two.example/"},
    {"id": "a.three", "name": "Three", "line": "Plain web", "url": "http://three.example/"},
    {"id": "a.four", "name": "Four", "line": "Bad link", "url": "https://four example/"},
    {"id": "A.FIVE", "name": "Five", "line": "Fifth", "url": "https://five.example/", "extra": 1},
    {"id": "a.five", "name": "Self", "line": "The running one", "url": "https://self.example/"}]})";

// Reduces a list to its ids, so that one comparison covers both which rows survived and their
// order.
std::vector<std::string> ids(const BoxCatalog::Apps& apps) {
    std::vector<std::string> out;
    for (const auto& a : apps) out.push_back(a.id);
    return out;
}

// Answers every download with a fixed response and remembers what was asked.
class FakeFetcher : public Fetcher {
public:
    explicit FakeFetcher(FetchResponse answer) : answer_(std::move(answer)) {}
    void get(const Url& address, std::function<void(FetchResponse)> done) override {
        asked.push_back(address.text());
        // Runs the callback before returning, so callers may capture locals by reference and read
        // them right after the load.
        done(answer_);
    }
    std::vector<std::string> asked;

private:
    FetchResponse answer_;
};

} // namespace

TEST(BoxCatalog, RowsAreCheckedOneByOneInOrder) {
    const auto decoded = BoxCatalog::decode(listed, "a.five");
    ASSERT_TRUE(std::holds_alternative<BoxCatalog::Apps>(decoded));
    const auto& apps = std::get<BoxCatalog::Apps>(decoded);
    // A.FIVE stays although the running app is a.five: ids are compared with case. Its unknown
    // "extra" field does no harm.
    EXPECT_EQ(ids(apps), std::vector<std::string>({"a.one", "A.FIVE"}));
    EXPECT_EQ(apps[0].url.text(), "https://one.example/");
    EXPECT_EQ(apps[0].line, "First");

    // Unlike an empty name or a bad link, which costs only its row, a missing or mistyped field
    // fails the whole list.
    for (const char* bad : {"{", "[]", R"({"apps": {}})", R"({"apps": [{"id": "x", "name": "X", "url": "https://x/"}]})",
                            R"({"apps": [{"id": "x", "name": "X", "line": 3, "url": "https://x/"}]})"})
        EXPECT_TRUE(std::holds_alternative<std::string>(BoxCatalog::decode(bad, ""))) << bad;
}

TEST(BoxCatalog, DownloadsFallBackToTheShippedCopy) {
    const auto shipped = std::get<BoxCatalog::Apps>(BoxCatalog::shipped("someone.else"));
    ASSERT_FALSE(shipped.empty());
    const auto address = Url::parse("https://lists.example/apps.json");
    struct Case {
        FetchResponse response;
        std::optional<BoxCatalog::Apps> expected; // nothing: the shipped copy
    };
    // An empty list with status 200 is a valid answer and is kept as it is. A good body under 404
    // or 500 is ignored, and a missing status means that no response came.
    const Case cases[] = {
        {{200, listed, ""}, std::get<BoxCatalog::Apps>(BoxCatalog::decode(listed, "someone.else"))},
        {{200, R"({"apps": []})", ""}, BoxCatalog::Apps{}},
        {{404, listed, ""}, std::nullopt},
        {{500, listed, ""}, std::nullopt},
        {{204, "", ""}, std::nullopt},
        {{200, "not json", ""}, std::nullopt},
        {{200, R"({"apps": [{"id": "x", "name": "X", "url": "https://x/"}]})", ""}, std::nullopt},
        {{std::nullopt, "", "Connection refused"}, std::nullopt},
    };
    for (const auto& c : cases) {
        FakeFetcher fetcher(c.response);
        std::optional<BoxCatalog::Apps> got;
        BoxCatalog::load(address, "someone.else", fetcher, [&](BoxCatalog::Apps apps) { got = std::move(apps); });
        ASSERT_TRUE(got);
        // Rows without an expected list are compared with the shipped copy, decoded for the same
        // app id.
        EXPECT_EQ(*got, c.expected.value_or(shipped)) << c.response.httpStatus.value_or(-1) << " " << c.response.body;
        EXPECT_EQ(fetcher.asked, std::vector<std::string>({"https://lists.example/apps.json"}));
    }
}

TEST(BoxCatalog, NoAddressUsesTheShippedCopyWithoutDownloading) {
    FakeFetcher fetcher({200, R"({"apps": []})", ""});
    std::optional<BoxCatalog::Apps> got;
    BoxCatalog::load(std::nullopt, "app.fenro.Fenro", fetcher, [&](BoxCatalog::Apps apps) { got = std::move(apps); });
    EXPECT_TRUE(fetcher.asked.empty());
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, std::get<BoxCatalog::Apps>(BoxCatalog::shipped("app.fenro.Fenro")));
}

TEST(BoxCatalog, WithoutAShippedCopyTheListIsEmpty) {
    // An empty bundle stands in for the real one; the call hands back the old bundle for
    // restoring.
    const auto previous = KitResources::replaceBundle(std::make_shared<const ResourceBundle>(json::Json::object(), nullptr));
    EXPECT_EQ(std::get<std::string>(BoxCatalog::shipped("")), "Missing");
    FakeFetcher fetcher({500, "", ""});
    std::optional<BoxCatalog::Apps> got;
    BoxCatalog::load(Url::parse("https://x/"), "", fetcher, [&](BoxCatalog::Apps apps) { got = std::move(apps); });
    // Restored before the assertion below, which would leave the test on failure and let later
    // tests run with the empty bundle.
    KitResources::replaceBundle(previous);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->empty());
}
