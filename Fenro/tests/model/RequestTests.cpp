#include "ModelFixture.h"
#include "IdleShelf.h"

#include "fenro/shelf/ShelfCommand.h"

#include <set>

namespace fenro::test {
namespace {

// A shelf on the displays it is given, and the commands the controller hands it with their display.
class DisplayRecordingShelf : public test::IdleShelf {
public:
    bool running() const override { return !displays.empty(); }
    std::set<std::string> displaysWithShelf() const override { return displays; }
    void runShelfCommand(ShelfCommand command, std::optional<std::string> display) override {
        sent.emplace_back(std::string(command.rawValue()), std::move(display));
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> sent;
    std::set<std::string> displays;
};

class Requests : public ModelFixture {
protected:
    Requests() {
        arrangeServices = [this](FenroModel::Services& services) { services.shelf = shelf; };
    }
    // The controller with a question hook that answers `answer` and counts the questions.
    FenroModel& makeAsking(bool answer) {
        auto& m = make();
        m.hooks.askURL = [this, answer](const std::string& caller, const FenroURL::Request&) {
            callers.push_back(caller);
            if (onAsk) onAsk();
            return answer;
        };
        return m;
    }
    std::shared_ptr<DisplayRecordingShelf> shelf = std::make_shared<DisplayRecordingShelf>();
    std::vector<std::string> callers;
    std::function<void()> onAsk;
};

TEST_F(Requests, RefusedAddressesDeclinedQuestionsAndAllowedRequests) {
    auto& m = makeAsking(false);
    const auto window = frontWindow(start);
    takeLines();

    m.handle("https://x", std::nullopt, std::nullopt);
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"url refused: not a fenro:// address"}));
    EXPECT_EQ(m.lastURL(), "refused: not a fenro:// address");
    EXPECT_TRUE(callers.empty());

    m.handle("fenro://do/leftHalf", std::nullopt, std::nullopt);
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"url not allowed by the user"}));
    EXPECT_EQ(m.lastURL(), "refused: not allowed");
    EXPECT_EQ(callers, (std::vector<std::string>{""}));
    EXPECT_EQ(frameOf(window), start);

    m.hooks.askURL = nullptr;
    m.handle("fenro://do/leftHalf", std::nullopt, std::nullopt);
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"url not allowed by the user"})) << "no hook: no";

    m.change([](FenroSettings& s) {
        s.automation.urlsOn = false;
        s.automation.allow("com.example.launcher");
    });
    takeLines();
    m.handle("fenro://do/leftHalf", std::string("com.example.launcher"), std::nullopt);
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"url refused: addresses are off"}));
    EXPECT_EQ(m.lastURL(), "refused: addresses are off");
    EXPECT_EQ(frameOf(window), start);
    EXPECT_EQ(desktop.beeps, 0);
}

TEST_F(Requests, AnUnnamedSenderIsAskedEveryTimeAndTheFrontProcessIsNotedFirst) {
    auto& m = makeAsking(true);
    const auto window = frontWindow(start);
    const auto editor = pid;
    // The question brings another application to the front; the request still acts on the
    // application that was in front before.
    const auto other = desktop.addApp("com.example.viewer", "Viewer");
    const auto otherWindow = desktop.addWindow(other, {800, 100, 300, 200});
    onAsk = [&] { desktop.activate(other); };
    takeLines();

    m.handle("fenro://do/leftHalf", std::nullopt, std::nullopt);
    const auto logged = takeLines();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), "url from an unnamed app: fenro://do/leftHalf");
    EXPECT_EQ(m.lastURL(), "run leftHalf");
    EXPECT_EQ(frameOf(window), leftHalf);
    EXPECT_EQ(frameOf(otherWindow), (wendrix::Rect{800, 100, 300, 200}));
    EXPECT_TRUE(m.settings().automation.allowed.empty());
    ASSERT_FALSE(desktop.activations().empty());
    EXPECT_EQ(desktop.activations().back(), editor) << "the noted application is brought back to the front";

    m.handle("fenro://do/rightHalf", std::nullopt, std::nullopt);
    EXPECT_EQ(callers.size(), 2u);

    // A known sender is added once allowed, and not asked again.
    m.handle("fenro://do/leftHalf", std::string("com.example.launcher"), std::string("Launcher"));
    EXPECT_EQ(callers.back(), "Launcher");
    EXPECT_EQ(m.settings().automation.allowed, (std::vector<std::string>{"com.example.launcher"}));
    m.handle("fenro://do/rightHalf", std::string("com.example.launcher"), std::string("Launcher"));
    EXPECT_EQ(callers.size(), 3u);
    EXPECT_EQ(count("url from com.example.launcher: fenro://do/rightHalf"), 1);
}

TEST_F(Requests, ADisplayNumberMovesTheWindowThereFirstAndAMissingOneStopsTheRequest) {
    addSecondDisplay();
    auto& m = makeAsking(true);
    const auto window = frontWindow(start);
    m.handle("fenro://do/leftHalf?display=2", std::nullopt, std::nullopt);
    EXPECT_EQ(frameOf(window), (wendrix::Rect{1440, 0, 640, 800}));

    m.handle("fenro://do/leftHalf?display=3", std::nullopt, std::nullopt);
    EXPECT_EQ(frameOf(window), (wendrix::Rect{1440, 0, 640, 800})) << "refused: the window stays";
    EXPECT_EQ(count("refused: nothing to do for display3 (display3)"), 1);
}

TEST_F(Requests, OnOneDisplayADisplayNumberIsRefusedAndTheWindowStays) {
    auto& m = makeAsking(true);
    const auto window = frontWindow(start);
    m.handle("fenro://do/leftHalf?display=2", std::nullopt, std::nullopt);
    EXPECT_EQ(frameOf(window), start);
    EXPECT_EQ(desktop.beeps, 1);
}

TEST_F(Requests, ThePointerFlagActsUnderThePointerOrElseOnTheFrontWindow) {
    auto& m = makeAsking(true);
    const auto front = frontWindow(start);
    const auto otherPid = desktop.addApp("com.example.viewer", "Viewer");
    const auto other = desktop.addWindow(otherPid, {800, 400, 300, 200});
    desktop.bringToFront(front);

    m.hooks.underPointer = [] { return std::optional<WindowMover::Under>(); };
    m.handle("fenro://do/leftHalf?window=pointer", std::nullopt, std::nullopt);
    EXPECT_EQ(frameOf(front), leftHalf);

    m.hooks.underPointer = [&] {
        return std::optional<WindowMover::Under>(WindowMover::Under{WindowMover::Under::Other{AppWindow{other, otherPid}, 7}});
    };
    m.handle("fenro://do/rightHalf?window=pointer", std::nullopt, std::nullopt);
    EXPECT_EQ(frameOf(other), (wendrix::Rect{720, 25, 720, 875}));
    EXPECT_EQ(frameOf(front), leftHalf);
}

TEST_F(Requests, IgnoreNamesTheFrontApplicationOrThePanelsTargetWhenThisApplicationIsInFront) {
    auto& m = makeAsking(true);
    m.start();
    frontWindow(start, "org.example.Mail", "Mail");
    desktop.activate(platform::SimDesktop::kOwnPid);
    ASSERT_TRUE(m.targetApp());

    m.handle("fenro://ignore", std::nullopt, std::nullopt);
    EXPECT_EQ(m.lastURL(), "ignore front app");
    ASSERT_EQ(m.settings().ignored.size(), 1u);
    EXPECT_EQ(m.settings().ignored[0], (IgnoredApp{"org.example.Mail", "org.example.Mail", IgnoreScope::keys}));

    m.handle("fenro://listen?app=org.example.Mail", std::nullopt, std::nullopt);
    EXPECT_EQ(m.lastURL(), "listen org.example.Mail");
    EXPECT_TRUE(m.settings().ignored.empty());
}

TEST_F(Requests, IgnoreWithNeitherAFrontApplicationNorATargetChangesNothing) {
    auto& m = makeAsking(true);
    desktop.activate(platform::SimDesktop::kOwnPid);
    m.handle("fenro://ignore", std::nullopt, std::nullopt);
    EXPECT_TRUE(m.settings().ignored.empty());
    m.ignoreApp(true);
    EXPECT_TRUE(m.settings().ignored.empty());
}

TEST_F(Requests, LayoutsWorkspacesAndShelfCommandsByAddress) {
    addSecondDisplay();
    auto& m = makeAsking(true);
    const auto identifiers = m.shelfControl().shelfScreens().identifiers;
    shelf->displays = {identifiers.begin(), identifiers.end()};
    frontWindow(start);
    takeLines();

    m.handle("fenro://layout/0badc0de", std::nullopt, std::nullopt);
    EXPECT_EQ(count("refused: no layout of yours with the id 0badc0de"), 1);
    EXPECT_EQ(m.lastURL(), "layout 0badc0de");
    EXPECT_EQ(desktop.beeps, 1);

    m.handle("fenro://layout/XYZ", std::nullopt, std::nullopt);
    EXPECT_EQ(count("url refused: no layout of yours with the id XYZ"), 1);
    EXPECT_EQ(desktop.beeps, 1) << "the parser's refusals are not beeped";

    m.handle("fenro://workspace/0badc0de", std::nullopt, std::nullopt);
    EXPECT_EQ(m.lastURL(), "workspace 0badc0de");
    EXPECT_EQ(desktop.beeps, 2);

    m.handle("fenro://shelf/focusLeft?column=3", std::nullopt, std::nullopt);
    EXPECT_EQ(m.lastURL(), "shelf focusLeft");
    using Sent = std::vector<std::pair<std::string, std::optional<std::string>>>;
    EXPECT_EQ(shelf->sent, (Sent{{"column3", std::nullopt}, {"focusLeft", std::nullopt}}));

    shelf->sent.clear();
    m.handle("fenro://shelf/focusRight?display=2", std::nullopt, std::nullopt);
    EXPECT_EQ(shelf->sent, (Sent{{"focusRight", std::string("side")}}));

    shelf->sent.clear();
    takeLines();
    m.handle("fenro://shelf/focusRight?display=4", std::nullopt, std::nullopt);
    EXPECT_EQ(takeLines(), (std::vector<std::string>{"url from an unnamed app: fenro://shelf/focusRight?display=4",
                                                     "refused: no display 4"}));
    EXPECT_EQ(desktop.beeps, 3);
    EXPECT_TRUE(shelf->sent.empty());
}

TEST_F(Requests, AnAddressInTheLogIsEchoedSafely) {
    auto& m = makeAsking(true);
    m.handle("fenro://do/leftHalf?x=%0Afake", std::nullopt, std::nullopt);
    for (const auto& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

} // namespace
} // namespace fenro::test
