// The automation service on a private session bus, driven by `fenroctl` and by raw calls.

#include "fenro/app/automation/AutomationService.h"
#include "fenro/controller/model/FenroModel.h"

#include "ModelFixture.h"
#include "../../../../Platform/qt/tests/PrivateBus.h"
#include "TestApp.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

namespace fenro {
namespace {

using platform::testing::PrivateBus;

struct ClientRun {
    int code = -1;
    std::string out;
    std::string err;
};

class BusAutomation : public test::ModelFixture {
protected:
    BusAutomation() {
        testing::testApp();
        if (!bus) return;
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address(), QStringLiteral("fenro-service-%1").arg(++serial())));
    }
    ~BusAutomation() override {
        service.reset();
        if (connection) QDBusConnection::disconnectFromBus(connection->name());
    }

    // The controller and the service over it, on the private bus, for callers of `uid`.
    FenroModel& publish(unsigned uid = ::getuid(), std::unique_ptr<CallerUsers> users = nullptr) {
        auto& m = make();
        service = std::make_unique<AutomationService>(m, *connection, uid, std::move(users));
        QString why;
        EXPECT_TRUE(service->publish(&why)) << why.toStdString();
        return m;
    }

    // Runs fenroctl against the private bus while this thread answers the service's calls.
    ClientRun fenroctl(const QStringList& arguments) {
        QProcess process;
        auto environment = QProcessEnvironment::systemEnvironment();
        if (bus) environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address());
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(fenro::testing::built::control()), arguments);
        QElapsedTimer timer;
        timer.start();
        while (process.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            process.waitForFinished(10);
        }
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // A raw call from another connection, with this thread's events running meanwhile.
    QDBusMessage call(const QString& method, const QVariantList& arguments) {
        auto client = QDBusConnection::connectToBus(address(), QStringLiteral("fenro-client-%1").arg(++serial()));
        auto message = QDBusMessage::createMethodCall(QString::fromLatin1(AutomationBus::serviceName),
                                                      QString::fromLatin1(AutomationBus::objectPath),
                                                      QString::fromLatin1(AutomationBus::interfaceName), method);
        message.setArguments(arguments);
        const QDBusMessage reply = client.call(message, QDBus::BlockWithGui, 10000);
        QDBusConnection::disconnectFromBus(client.name());
        return reply;
    }

    // The error names (empty for an answer) of `times` calls of the query from one connection.
    std::vector<QString> callsOfOneCaller(int times) {
        auto client = QDBusConnection::connectToBus(address(), QStringLiteral("fenro-client-%1").arg(++serial()));
        std::vector<QString> out;
        for (int i = 0; i < times; ++i) {
            auto message = QDBusMessage::createMethodCall(QString::fromLatin1(AutomationBus::serviceName),
                                                          QString::fromLatin1(AutomationBus::objectPath),
                                                          QString::fromLatin1(AutomationBus::interfaceName),
                                                          QStringLiteral("ShelfActions"));
            message.setArguments({QStringLiteral("all"), QStringList()});
            out.push_back(client.call(message, QDBus::BlockWithGui, 10000).errorName());
        }
        QDBusConnection::disconnectFromBus(client.name());
        return out;
    }

    QString address() const { return QString::fromStdString(bus->address); }

    std::unique_ptr<PrivateBus> bus = PrivateBus::start();
    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<AutomationService> service;
};

#define REQUIRE_BUS()                                                                                                  \
    if (!bus || !connection || !connection->isConnected()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)"

TEST_F(BusAutomation, TheClientMovesTheFrontWindowAndReportsWhatIsMissingOrRefused) {
    REQUIRE_BUS();
    auto& m = publish();
    const auto window = frontWindow({100, 100, 400, 300});

    auto moved = fenroctl({"move", "leftHalf"});
    EXPECT_EQ(moved.code, 0) << moved.err;
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));
    EXPECT_EQ(count("automation MoveWindow"), 1);

    // A layout of yours the running copy does not have: named, with how to list them.
    auto gone = fenroctl({"move", "custom.0badc0de"});
    EXPECT_EQ(gone.code, 1);
    EXPECT_EQ(gone.err, "unknown layout: custom.0badc0de (it is not one of Fenro's layouts: `fenroctl layouts` lists them)\n"
                        "usage: fenroctl move <layout> [front|underPointer]\n");
    auto noWorkspace = fenroctl({"workspace", "0badc0de"});
    EXPECT_EQ(noWorkspace.code, 1);
    EXPECT_EQ(noWorkspace.err, "unknown workspace: 0badc0de (it is not one of Fenro's workspaces: `fenroctl workspaces` lists them)\n"
                               "usage: fenroctl workspace <id>\n");

    // The controller's refusal ends the call with its reason, and is still beeped.
    desktop.quit(pid);
    auto refused = fenroctl({"restore"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "No window to move\n");
    EXPECT_EQ(desktop.beeps, 1);

    m.change([](FenroSettings& s) { ASSERT_TRUE(s.addWorkspace(Workspace::make("0000aaaa", "First", std::nullopt, {}))); });
    auto workspaces = fenroctl({"workspaces"});
    EXPECT_EQ(workspaces.code, 0);
    EXPECT_EQ(workspaces.out, "0000aaaa\tFirst\n");
    auto layouts = fenroctl({"layouts", "ids", "restore", "custom.0badc0de", "shape.grid(2,1,0,0,1,1)"});
    EXPECT_EQ(layouts.out.substr(0, 8), "restore\t");
}

TEST_F(BusAutomation, UnknownChoicesAreInvalidArgumentsAndErrorsCarryTheirNames) {
    REQUIRE_BUS();
    publish();
    EXPECT_EQ(call(QStringLiteral("TileWindows"), {QStringLiteral("nosuch")}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_EQ(call(QStringLiteral("MoveWindow"), {QStringLiteral("leftHalf"), QStringLiteral("pointer")}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_EQ(call(QStringLiteral("Layouts"), {QStringLiteral("some"), QStringList()}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_EQ(call(QStringLiteral("FocusColumn"), {10}).errorName(), QStringLiteral("app.fenro.Fenro.Error.NoLayout"));
    EXPECT_EQ(call(QStringLiteral("RunWorkspace"), {QStringLiteral("0badc0de")}).errorName(),
              QStringLiteral("app.fenro.Fenro.Error.NoWorkspace"));
    const auto refused = call(QStringLiteral("SetSideApp"), {QStringLiteral("left")});
    EXPECT_EQ(refused.errorName(), QStringLiteral("app.fenro.Fenro.Error.Refused"));
    const auto rows = call(QStringLiteral("ShelfActions"), {QStringLiteral("ids"), QStringList{"map", "nosuch"}});
    EXPECT_EQ(rows.type(), QDBusMessage::ReplyMessage) << rows.errorMessage().toStdString();
    EXPECT_EQ(rows.signature(), QStringLiteral("a(sss)"));
}

// A shelf action or a column that does not exist is named as what it is, under the error name such
// calls always had.
TEST_F(BusAutomation, AnUnknownShelfActionOrColumnNamesWhatIsWrong) {
    REQUIRE_BUS();
    publish();
    const struct {
        QString method;
        QVariant argument;
        QString said;
    } cases[] = {
        {QStringLiteral("FocusColumn"), 2147483647, QStringLiteral("No column 2147483647: a shelf's columns are 1 to 9.")},
        {QStringLiteral("FocusColumn"), -1, QStringLiteral("No column -1: a shelf's columns are 1 to 9.")},
        {QStringLiteral("ShelfAction"), QStringLiteral("nosuch"), QStringLiteral("No shelf action named \"nosuch\".")},
    };
    for (const auto& c : cases) {
        const auto reply = call(c.method, {c.argument});
        EXPECT_EQ(reply.errorName(), QStringLiteral("app.fenro.Fenro.Error.NoLayout")) << c.said.toStdString();
        EXPECT_EQ(reply.errorMessage(), c.said);
    }
}

// A call that places a window is answered once the window manager has dealt with the writes, not
// when the command is handed on: with the answers held, no reply comes until they are given. A
// refusal is answered with the words of the note the user sees.
TEST_F(BusAutomation, AMoveIsAnsweredOnceItsWritesHaveLandedAndARefusalWithTheNotesWords) {
    REQUIRE_BUS();
    publish();
    const auto window = frontWindow({100, 100, 400, 300});
    desktop.holdAnswers();
    bool answeredYet = false;
    QTimer::singleShot(300, [&] {
        answeredYet = true;
        desktop.answerAll();
    });
    const auto moved = call(QStringLiteral("MoveWindow"), {QStringLiteral("leftHalf"), QStringLiteral("front")});
    EXPECT_EQ(moved.type(), QDBusMessage::ReplyMessage) << moved.errorMessage().toStdString();
    EXPECT_TRUE(answeredYet) << "the reply came before the window manager dealt with the write";
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));

    const auto display = call(QStringLiteral("MoveWindow"), {QStringLiteral("nextDisplay"), QStringLiteral("front")});
    EXPECT_EQ(display.errorName(), QStringLiteral("app.fenro.Fenro.Error.Refused"));
    EXPECT_EQ(display.errorMessage(), QStringLiteral("There is only 1 display"));
    const auto shelf = call(QStringLiteral("ShelfAction"), {QStringLiteral("focusLeft")});
    EXPECT_EQ(shelf.errorName(), QStringLiteral("app.fenro.Fenro.Error.Refused"));
    EXPECT_EQ(shelf.errorMessage(), QStringLiteral("There is no shelf on this display."));
}

TEST_F(BusAutomation, ACallerOfAnotherUserIsDeniedAndNothingRuns) {
    REQUIRE_BUS();
    publish(::getuid() + 1);
    const auto window = frontWindow({100, 100, 400, 300});
    const auto reply = call(QStringLiteral("MoveWindow"), {QStringLiteral("leftHalf"), QStringLiteral("front")});
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    EXPECT_EQ(frameOf(window), (wendrix::Rect{100, 100, 400, 300}));
    auto queried = fenroctl({"layouts"});
    EXPECT_EQ(queried.code, 1);
    EXPECT_TRUE(queried.out.empty());
}

// The caller's user is asked of the bus once a caller: its later calls are answered, or denied,
// as its first was.
TEST_F(BusAutomation, EveryCallOfOneCallerIsAnsweredAsItsFirst) {
    REQUIRE_BUS();
    publish();
    EXPECT_EQ(callsOfOneCaller(3), (std::vector<QString>{{}, {}, {}}));
}

TEST_F(BusAutomation, EveryCallOfOneCallerOfAnotherUserIsDenied) {
    REQUIRE_BUS();
    publish(::getuid() + 1);
    const QString denied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_EQ(callsOfOneCaller(3), (std::vector<QString>{denied, denied, denied}));
}

TEST_F(BusAutomation, WithFenroAbsentActionsSayItIsNotRunningAndQueriesGiveTheFixedLists) {
    REQUIRE_BUS();
    const auto notRunning = fenroctl({"move", "leftHalf"});
    EXPECT_EQ(notRunning.code, 69);
    EXPECT_EQ(notRunning.err, "Fenro is not running. Start it, then try again.\n");
    // Names fenroctl knows to be wrong without asking: each says what it is not and how to list them.
    const struct {
        QStringList arguments;
        std::string said;
    } wrongNames[] = {
        {{"move", "nosuch"},
         "unknown layout: nosuch (it is not one of Fenro's layouts: `fenroctl layouts` lists them)\n"
         "usage: fenroctl move <layout> [front|underPointer]\n"},
        {{"move", "lefthalf", "front"},
         "unknown layout: lefthalf (it is not one of Fenro's layouts: `fenroctl layouts` lists them)\n"
         "usage: fenroctl move <layout> [front|underPointer]\n"},
        {{"shelf", "nosuch"},
         "unknown shelf action: nosuch (it is not one of Fenro's shelf actions: `fenroctl shelf-actions` lists them)\n"
         "usage: fenroctl shelf <action>\n"},
        {{"column", "0"}, "unknown column: 0 (columns are numbered 1 to 9)\nusage: fenroctl column [1-9]\n"},
    };
    for (const auto& w : wrongNames) {
        const auto run = fenroctl(w.arguments);
        EXPECT_EQ(run.code, 1) << w.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, w.said);
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    // Without letting the bus start Fenro, an action says Fenro is not running.
    const auto noStart = fenroctl({"--no-autostart", "move", "leftHalf"});
    EXPECT_EQ(noStart.code, 69);
    EXPECT_EQ(noStart.err, "Fenro is not running. Start it, then try again.\n");

    const auto shelf = fenroctl({"shelf-actions", "suggested"});
    EXPECT_EQ(shelf.code, 0);
    EXPECT_EQ(std::count(shelf.out.begin(), shelf.out.end(), '\n'), 7);
    EXPECT_EQ(shelf.out.substr(0, 10), "focusLeft\t");
    const auto workspaces = fenroctl({"workspaces"});
    EXPECT_EQ(workspaces.code, 0);
    EXPECT_TRUE(workspaces.out.empty());
    const auto layouts = fenroctl({"layouts", "ids", "leftHalf", "restore"});
    EXPECT_EQ(layouts.code, 0);
    EXPECT_EQ(std::count(layouts.out.begin(), layouts.out.end(), '\n'), 2);
}

// Fenro on the bus without its controller yet: the service answers that it is not ready.
class NotReadyYet : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        connection.send(message.createErrorReply(AutomationBus::errorName(FenroIntentError::of(FenroIntentError::Case::notReady)),
                                                 QStringLiteral("not yet")));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
};

TEST_F(BusAutomation, WhileFenroIsStartingActionsAndQueriesSaySoWithTheirOwnStatus) {
    REQUIRE_BUS();
    NotReadyYet starting;
    ASSERT_TRUE(connection->registerVirtualObject(QString::fromLatin1(AutomationBus::objectPath), &starting));
    ASSERT_TRUE(connection->registerService(QString::fromLatin1(AutomationBus::serviceName)));
    for (const QStringList& arguments : {QStringList{"move", "leftHalf"}, QStringList{"workspaces"}, QStringList{"tile"}}) {
        const auto run = fenroctl(arguments);
        EXPECT_EQ(run.code, 75) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, "The app is still starting. Try again in a moment.\n");
    }
    connection->unregisterService(QString::fromLatin1(AutomationBus::serviceName));
    connection->unregisterObject(QString::fromLatin1(AutomationBus::objectPath));
}

TEST_F(BusAutomation, TheHelpStartsWithTheReadyMadeShortcuts) {
    const auto help = fenroctl({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("fenroctl move leftHalf"), std::string::npos);
    EXPECT_EQ(fenroctl({}).code, 1);
    EXPECT_EQ(fenroctl({"nosuch"}).code, 1);
}

// A command fenroctl does not have is named before the program's usage line, with the usage's
// status; a known command with wrong arguments names the word before that command's usage line.
TEST_F(BusAutomation, AnUnknownCommandIsNamedBeforeTheUsage) {
    const std::string usage = "usage: fenroctl [--no-autostart] <command> [arguments]  (`fenroctl --help` lists the commands)\n";
    const auto bare = fenroctl({});
    EXPECT_EQ(bare.code, 1);
    EXPECT_EQ(bare.err, "missing command\n" + usage);
    const struct {
        QStringList arguments;
        std::string said;
    } cases[] = {
        {{"frobnicate"}, "unknown command: frobnicate\n"},
        {{"frobnicate", "leftHalf"}, "unknown command: frobnicate\n"},
        {{"--frob"}, "unknown option: --frob\n"},
        {{"--no-autostart", "frobnicate"}, "unknown command: frobnicate\n"},
    };
    for (const auto& c : cases) {
        const auto run = fenroctl(c.arguments);
        EXPECT_EQ(run.code, 1) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, c.said + usage);
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    const auto tooMany = fenroctl({"restore", "now"});
    EXPECT_EQ(tooMany.code, 1);
    EXPECT_EQ(tooMany.err, "unexpected argument: now\nusage: fenroctl restore\n");
}


// A caller's user as the test tells it, when it tells it: the questions are kept in the order they
// came, each with its answer to give.
struct AskedUser {
    QString sender;
    CallerUsers::Answer answer;
};

class TestersUsers : public CallerUsers {
public:
    explicit TestersUsers(std::vector<AskedUser>& asked) : asked_(asked) {}
    void ask(const QDBusConnection&, const QString& sender, Answer answer) override { asked_.push_back({sender, std::move(answer)}); }

private:
    std::vector<AskedUser>& asked_;
};

// A connection of a caller of its own, sending calls without waiting for their answers.
class Caller {
public:
    Caller(const QString& address, int serial)
        : name_(QStringLiteral("fenro-caller-%1").arg(serial)), bus_(QDBusConnection::connectToBus(address, name_)) {}
    ~Caller() { QDBusConnection::disconnectFromBus(name_); }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

    QDBusPendingCall send(const QString& method, const QVariantList& arguments) {
        auto message = QDBusMessage::createMethodCall(QString::fromLatin1(AutomationBus::serviceName),
                                                      QString::fromLatin1(AutomationBus::objectPath),
                                                      QString::fromLatin1(AutomationBus::interfaceName), method);
        message.setArguments(arguments);
        return bus_.asyncCall(message, 20000);
    }
    // A call to `path` on the service's connection that its main thread answers: sent after this
    // caller's earlier calls, it is answered once they have reached the service.
    bool through(const QString& path) {
        auto message = QDBusMessage::createMethodCall(QString::fromLatin1(AutomationBus::serviceName), path, QString(),
                                                      QStringLiteral("stop"));
        return bus_.call(message, QDBus::BlockWithGui, 10000).type() == QDBusMessage::ReplyMessage;
    }
    QString uniqueName() const { return bus_.baseService(); }

private:
    QString name_;
    QDBusConnection bus_;
};

// Runs this thread's events until `done` holds or `ms` pass; whether it holds.
bool until(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

const QString accessDenied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");

class SlowBusAutomation : public BusAutomation {
protected:
    FenroModel& publishAsking(unsigned uid = ::getuid()) { return publish(uid, std::make_unique<TestersUsers>(asked)); }

    std::vector<AskedUser> asked;
};

// While the bus has not said who a caller is, its calls wait and the program goes on: a timer
// runs, another caller is answered. Once told, the caller's calls run in the order they came and
// each gets the answer it gets today; its later calls run at once, asking nothing more.
TEST_F(SlowBusAutomation, ACallersFirstCallsWaitForTheBusInTheirOrderWhileTheProgramGoesOn) {
    REQUIRE_BUS();
    publishAsking();
    const auto window = frontWindow({100, 100, 400, 300});
    // An object of the service's connection that the main thread answers.
    QTimer probe;
    ASSERT_TRUE(connection->registerObject(QStringLiteral("/probe"), &probe, QDBusConnection::ExportAllSlots));

    Caller first(address(), ++serial());
    QDBusPendingCall move = first.send(QStringLiteral("MoveWindow"), {QStringLiteral("leftHalf"), QStringLiteral("front")});
    QDBusPendingCall rowsCall = first.send(QStringLiteral("ShelfActions"), {QStringLiteral("ids"), QStringList{"map", "nosuch"}});
    QDBusPendingCall wrong = first.send(QStringLiteral("TileWindows"), {QStringLiteral("nosuch")});
    ASSERT_TRUE(first.through(QStringLiteral("/probe")));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].sender, first.uniqueName());

    // The loop runs meanwhile: a timer fires, and a second caller, once told, is answered.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(1);
    Caller second(address(), ++serial());
    QDBusPendingCall other = second.send(QStringLiteral("Workspaces"), {QStringLiteral("all"), QStringList()});
    ASSERT_TRUE(until([&] { return asked.size() == 2 && ticks >= 3; }));
    asked[1].answer(::getuid());
    ASSERT_TRUE(until([&] { return other.isFinished(); }));
    EXPECT_FALSE(other.isError()) << other.error().message().toStdString();
    EXPECT_FALSE(move.isFinished() || rowsCall.isFinished() || wrong.isFinished());
    EXPECT_EQ(frameOf(window), (wendrix::Rect{100, 100, 400, 300}));
    EXPECT_EQ(count("automation MoveWindow"), 0);

    takeLines();
    asked[0].answer(::getuid());
    ASSERT_TRUE(until([&] { return move.isFinished() && rowsCall.isFinished() && wrong.isFinished(); }));
    EXPECT_FALSE(move.isError()) << move.error().message().toStdString();
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));
    const QDBusPendingReply<AutomationRows> rowsReply = rowsCall;
    ASSERT_FALSE(rowsReply.isError()) << rowsReply.error().message().toStdString();
    EXPECT_EQ(rowsReply.reply().signature(), QStringLiteral("a(sss)"));
    ASSERT_EQ(rowsReply.value().size(), 1);
    EXPECT_EQ(rowsReply.value()[0].id, QStringLiteral("map"));
    EXPECT_EQ(QDBusPendingReply<>(wrong).error().name(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    std::vector<std::string> said;
    for (const auto& line : takeLines())
        if (line.rfind("automation", 0) == 0) said.push_back(line);
    EXPECT_EQ(said, (std::vector<std::string>{"automation MoveWindow", "automation ShelfActions", "automation TileWindows",
                                                 "automation: no tile layout named nosuch"}));

    // Known now: answered at once, nothing asked.
    QDBusPendingCall again = first.send(QStringLiteral("Layouts"), {QStringLiteral("suggested"), QStringList()});
    ASSERT_TRUE(until([&] { return again.isFinished(); }));
    EXPECT_FALSE(again.isError());
    EXPECT_EQ(asked.size(), 2u);
    connection->unregisterObject(QStringLiteral("/probe"));
}

// A caller the bus says is another user's, one it cannot say anything about, and one it never
// answers for within the limit: every call waiting is denied as today, and nothing runs. An answer
// that comes after the limit is taken for no one; the caller's next call asks again.
TEST_F(SlowBusAutomation, ACallerOfAnotherUserUnknownOrNotToldInTimeIsDeniedAndNothingRuns) {
    REQUIRE_BUS();
    publishAsking();
    const auto window = frontWindow({100, 100, 400, 300});
    // An object of the service's connection that the main thread answers.
    QTimer probe;
    ASSERT_TRUE(connection->registerObject(QStringLiteral("/probe"), &probe, QDBusConnection::ExportAllSlots));
    const struct {
        const char* name;
        bool told;
        std::optional<unsigned> uid; // what the bus says, when told
    } cases[] = {
        {"another user", true, ::getuid() + 1},
        {"the bus could not say", true, std::nullopt},
        {"never told", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        takeLines();
        asked.clear();
        // A limit a told answer cannot miss on a busy machine; a short one where none comes.
        service->setAskLimit(std::chrono::milliseconds(c.told ? 30000 : 300));
        Caller caller(address(), ++serial());
        QDBusPendingCall move = caller.send(QStringLiteral("MoveWindow"), {QStringLiteral("leftHalf"), QStringLiteral("front")});
        QDBusPendingCall query = caller.send(QStringLiteral("Layouts"), {QStringLiteral("all"), QStringList()});
        // Both calls wait on the one question before it is answered: a call that came after the
        // answer that the bus could not say would ask anew.
        ASSERT_TRUE(caller.through(QStringLiteral("/probe")));
        ASSERT_TRUE(until([&] { return asked.size() == 1; }));
        if (c.told) asked[0].answer(c.uid);
        ASSERT_TRUE(until([&] { return move.isFinished() && query.isFinished(); }));
        for (const QDBusPendingCall* call : {&move, &query}) {
            EXPECT_EQ(call->error().name(), accessDenied);
            EXPECT_EQ(call->error().message(), QStringLiteral("Only the user running Fenro may use its automation."));
        }
        EXPECT_EQ(frameOf(window), (wendrix::Rect{100, 100, 400, 300}));
        const std::string from = " from " + caller.uniqueName().toStdString() + ", not a caller of this user";
        EXPECT_EQ(count("automation refused: MoveWindow" + from), 1);
        EXPECT_EQ(count("automation refused: Layouts" + from), 1);
        EXPECT_EQ(count("automation: the bus did not say which user " + caller.uniqueName().toStdString() + " is within 300 ms"),
                  c.told ? 0 : 1);
        if (c.told) continue;
        // Told after the limit: nothing more happens; the next call asks anew.
        asked[0].answer(::getuid());
        QDBusPendingCall next = caller.send(QStringLiteral("MoveWindow"), {QStringLiteral("leftHalf"), QStringLiteral("front")});
        ASSERT_TRUE(until([&] { return asked.size() == 2; }));
        EXPECT_EQ(count("automation MoveWindow"), 0);
        asked[1].answer(::getuid());
        ASSERT_TRUE(until([&] { return next.isFinished(); }));
        EXPECT_FALSE(next.isError()) << next.error().message().toStdString();
        EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));
    }
    connection->unregisterObject(QStringLiteral("/probe"));
}

// Questions still out when the service goes: their answers come to no one.
TEST_F(SlowBusAutomation, AnAnswerAfterTheServiceIsGoneIsTakenForNoOne) {
    REQUIRE_BUS();
    publishAsking();
    Caller caller(address(), ++serial());
    QDBusPendingCall query = caller.send(QStringLiteral("ShelfActions"), {QStringLiteral("all"), QStringList()});
    ASSERT_TRUE(until([&] { return asked.size() == 1; }));
    service.reset();
    asked[0].answer(::getuid());
    EXPECT_EQ(count("automation ShelfActions"), 0);
}

} // namespace
} // namespace fenro
