/*
 * Checks when the updater counts as set up and how a framework's answers become its published
 * state. The updater owns the fake framework, so the tests act through a record both share: they
 * call the stored can-check receiver or the delegate as the framework would. An answer is only
 * queued at that moment, and the test has to run the simulated main queue before the updater shows
 * it or tells its watchers.
 */
#include "fenro/app/services/Updater.h"

#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

// A framework that records what the updater asks of it and lets a test change its can-check
// value and give its answers.
struct FakeFramework final : UpdateFramework {
    // Held by shared pointer because the fake is handed over to the updater and destroyed with it,
    // while the test goes on reading the counts.
    struct Record {
        int starts = 0;
        int checks = 0;
        // Not owned: it points at the updater and may be used only while that is alive.
        UpdateDelegate* delegate = nullptr;
        std::function<void(bool)> canCheck;
    };
    explicit FakeFramework(std::shared_ptr<Record> r) : record(std::move(r)) {}
    void start(UpdateDelegate& delegate) override {
        ++record->starts;
        record->delegate = &delegate;
    }
    platform::Subscription watchCanCheck(std::function<void(bool)> receiver) override {
        record->canCheck = std::move(receiver);
        // Gives a first value from inside the call, so every updater with a framework starts with
        // one answer already waiting in the queue.
        record->canCheck(false);
        // Captures the record rather than the fake, so ending the subscription does not depend on
        // the fake still being there. The emptied receiver is what the last test looks for.
        return platform::Subscription([r = record] { r->canCheck = nullptr; });
    }
    void checkForUpdates() override { ++record->checks; }
    std::shared_ptr<Record> record;
};

wendrix::OwnerConfig config(std::map<std::string, std::string, std::less<>> info) { return wendrix::OwnerConfig(std::move(info)); }

constexpr const char* feed = "WXUpdateFeedURL";
constexpr const char* key = "WXUpdatePublicKey";

TEST(Updater, IsNotSetUpWithoutBothRealKeysOrWithoutAFramework) {
    struct Case {
        const char* what;
        std::map<std::string, std::string, std::less<>> info;
        bool framework;
    };
    // A placeholder counts wherever it stands in the value: the second row has a real key and a
    // feed that merely contains it, and is still not set up.
    const std::vector<Case> cases{
        {"the shipped placeholders", {{feed, "PLACEHOLDER"}, {key, "PLACEHOLDER"}}, true},
        {"a feed containing the placeholder", {{feed, "https://example.org/PLACEHOLDER.xml"}, {key, "abc"}}, true},
        {"the feed only", {{feed, "https://example.org/feed.xml"}}, true},
        {"the key only", {{key, "abc"}}, true},
        {"an empty key", {{feed, "https://example.org/feed.xml"}, {key, ""}}, true},
        {"both keys but no framework", {{feed, "https://example.org/feed.xml"}, {key, "abc"}}, false},
    };
    for (const Case& c : cases) {
        platform::SimClock clock;
        platform::SimMainQueue queue(clock);
        auto record = std::make_shared<FakeFramework::Record>();
        Updater updater(config(c.info), c.framework ? std::make_unique<FakeFramework>(record) : nullptr, queue);
        // Runs whatever the constructor may have queued, so a late change of state would be seen
        // by the checks below.
        queue.runPending();
        EXPECT_FALSE(updater.configured()) << c.what;
        EXPECT_FALSE(updater.canCheck()) << c.what;
        // Asking for a check must be harmless in every row, including the last one, where there is
        // no framework to pass it on to.
        updater.checkForUpdates();
        EXPECT_EQ(record->starts, 0) << c.what;
        EXPECT_EQ(record->checks, 0) << c.what;
    }
}

TEST(Updater, WithBothKeysStartsOneControllerAndPublishesItsAnswersOnTheMainQueue) {
    platform::SimClock clock;
    platform::SimMainQueue queue(clock);
    auto record = std::make_shared<FakeFramework::Record>();
    Updater updater(config({{feed, "https://example.org/feed.xml"}, {key, "abc"}}), std::make_unique<FakeFramework>(record),
                    queue);
    int told = 0;
    const platform::Subscription watch = updater.watch([&] { ++told; });
    EXPECT_TRUE(updater.configured());
    EXPECT_EQ(record->starts, 1);
    ASSERT_EQ(record->delegate, &updater);

    record->canCheck(true);
    EXPECT_FALSE(updater.canCheck()) << "only after the main queue runs";
    queue.runPending();
    EXPECT_TRUE(updater.canCheck());
    // Two values ran, the first false and then true. The false matched what the updater already
    // said, so only the change to true was told.
    EXPECT_EQ(told, 1);

    updater.checkForUpdates();
    EXPECT_EQ(record->checks, 1);

    record->delegate->foundUpdate("2.0");
    EXPECT_EQ(updater.newerVersion(), std::nullopt);
    queue.runPending();
    EXPECT_EQ(updater.newerVersion(), std::optional<std::string>("2.0"));
    record->delegate->foundNone();
    EXPECT_EQ(updater.newerVersion(), std::optional<std::string>("2.0"));
    queue.runPending();
    EXPECT_EQ(updater.newerVersion(), std::nullopt);
    // One for the can-check value, one for version 2.0 and one for its withdrawal.
    EXPECT_EQ(told, 3);
}

TEST(Updater, AnAnswerArrivingAfterTheUpdaterIsGoneDoesNothing) {
    platform::SimClock clock;
    platform::SimMainQueue queue(clock);
    auto record = std::make_shared<FakeFramework::Record>();
    {
        Updater updater(config({{feed, "https://example.org/feed.xml"}, {key, "abc"}}),
                        std::make_unique<FakeFramework>(record), queue);
        // Queued but not run before the scope ends, so the updater is destroyed with work still
        // waiting.
        updater.foundUpdate("3.1");
    }
    // Both pieces of work still run, which is why they have to notice that their updater is gone
    // before touching it.
    EXPECT_EQ(queue.runPending(), 2u) << "the first can-check value and the answer";
    EXPECT_EQ(record->canCheck, nullptr) << "the can-check subscription ends with the updater";
}

} // namespace
} // namespace fenro
