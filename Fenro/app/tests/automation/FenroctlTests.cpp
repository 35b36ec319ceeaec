// The built fenroctl against a stand-in for Fenro on a private session bus: what it says and the
// status it ends with for bad input, for each kind of answer, and for text from outside.

#include "fenro/app/automation/AutomationBus.h"
#include "fenro/app/automation/AutomationRow.h"

#include "../../../../Platform/qt/tests/PrivateBus.h"
#include "BuiltPaths.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fenro {
namespace {

using platform::testing::PrivateBus;

struct CtlRun {
    // Holds until a run is returned; fenroctl() fills the three fields in this order.
    int code = -1;
    std::string out;
    std::string err;
};

// Fenro's object as a test wants it to answer: each method's answer made from the call; a
// method it was not told of answers as done.
class StandIn : public QDBusVirtualObject {
public:
    // Keyed by the bare method name, without its interface. An answer runs while fenroctl() is
    // processing events, so a lambda may capture the test's own locals by reference.
    std::map<QString, std::function<QDBusMessage(const QDBusMessage&)>> answers;
    // A call is added before it is answered, so one that ends in an error reply is recorded too.
    std::vector<QDBusMessage> calls;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // False hands the message back to Qt; true, at the end, says it was dealt with, so Qt
        // sends no reply of its own.
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        calls.push_back(message);
        const auto it = answers.find(message.member());
        // A virtual object gets the raw message and must send the reply itself, or the caller
        // would wait until its call times out. The default reply carries no arguments, which is
        // what "done" looks like for a method without a result.
        connection.send(it != answers.end() ? it->second(message) : message.createReply());
        return true;
    }
    // Calls reach handleMessage without any description of the object, so none is given.
    QString introspect(const QString&) const override { return {}; }
};

// The list travels as a type of its own, which Qt can put in a message only once it is registered;
// SetUp does that through registerTypes() before a test can answer with rows.
QDBusMessage rowsReply(const QDBusMessage& call, const AutomationRows& list) {
    return call.createReply(QVariant::fromValue(list));
}

// The name decides the status and the words are what the user reads: with the same shape of reply,
// Refused ends in 1 and NoAnswer in 3. The words are taken as UTF-8.
QDBusMessage errorReply(const QDBusMessage& call, const char* name, const std::string& words) {
    return call.createErrorReply(QString::fromLatin1(name), QString::fromStdString(words));
}

class Fenroctl : public ::testing::Test {
protected:
    void SetUp() override {
        testing::testApp();
        AutomationRow::registerTypes();
        // Skipping here leaves `connection` null. GoogleTest still calls TearDown after a skip,
        // which is why TearDown looks at the pointer first.
        if (!bus) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
        // Qt keeps connections in a process-wide table under this name, and asking for a name
        // already there returns the old connection. TearDown therefore disconnects it, so that the
        // next test connects to its own address.
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("fenroctl-stand-in")));
        ASSERT_TRUE(connection->isConnected());
        // The object goes up before the service name is taken: whoever sees the name on the bus
        // can call the object at once.
        ASSERT_TRUE(connection->registerVirtualObject(QString::fromLatin1(AutomationBus::objectPath), &fenro));
        ASSERT_TRUE(connection->registerService(QString::fromLatin1(AutomationBus::serviceName)));
    }
    void TearDown() override {
        if (!connection) return;
        connection->unregisterService(QString::fromLatin1(AutomationBus::serviceName));
        connection->unregisterObject(QString::fromLatin1(AutomationBus::objectPath));
        // Removes the entry from Qt's table; destroying the QDBusConnection alone would leave the
        // named connection open.
        QDBusConnection::disconnectFromBus(connection->name());
    }

    // Runs fenroctl with `environment` changed ("NAME=value" sets, "NAME" alone removes) while this
    // thread answers its calls.
    CtlRun fenroctl(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        // Set before the changes are applied, so that a test can take the address away again.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(bus->address));
        for (const auto& e : environment) {
            // Only the first '=' splits, so a value may hold more of them: "A=b=c" sets A to
            // "b=c". "A=" sets an empty value, which is not the same as removing A.
            const auto equals = e.find('=');
            if (equals == std::string::npos) env.remove(QString::fromStdString(e));
            else env.insert(QString::fromStdString(e.substr(0, equals)), QString::fromStdString(e.substr(equals + 1)));
        }
        process.setProcessEnvironment(env);
        QStringList args;
        for (const auto& a : arguments) args << QString::fromStdString(a);
        // The arguments go to the program as a list with no shell between, so control characters,
        // spaces and empty words arrive as the test wrote them.
        process.start(QString::fromUtf8(fenro::testing::built::control()), args);
        QElapsedTimer timer;
        timer.start();
        // A single blocking wait would lock up: the tool waits for a reply that this thread has to
        // send. Each round handles bus events for up to 20 ms, then gives QProcess 10 ms to notice
        // the end. After 30 seconds the loop gives up, and the QProcess destructor kills a child
        // that is still running.
        while (process.state() != QProcess::NotRunning && timer.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            process.waitForFinished(10);
        }
        // Taken over byte for byte, which the checks for raw control characters depend on.
        return {process.exitCode(), process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
    }

    // Started while the fixture is constructed, before SetUp runs; null means no bus could be
    // started, and the test is skipped.
    std::unique_ptr<PrivateBus> bus = PrivateBus::start();
    // Null until SetUp has a bus to connect to, which tells TearDown whether there is anything to
    // undo.
    std::unique_ptr<QDBusConnection> connection;
    // Declared last, so destroyed first, while the connection object still exists. TearDown has to
    // unregister it before that, or Qt would be left with a pointer to a dead object.
    StandIn fenro;
};

// The newline that ends the text adds no empty line: "a\nb\n" gives two lines and "" gives none,
// so a count of two means exactly two lines were written.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Labels a failure with the command that caused it. An argument over 40 bytes is shown by its
// first 20 and its length, so the 100 KB one reads as twenty x and "…(102400)" instead of flooding
// the log.
std::string named(const std::vector<std::string>& arguments) {
    std::string out;
    for (const auto& a : arguments) out += (out.empty() ? "" : " ") + (a.size() > 40 ? a.substr(0, 20) + "…(" + std::to_string(a.size()) + ")" : a);
    return out;
}

// Each command with its argument missing, unknown and 100 KB long: a misuse ends with 1 and
// standard error holds what was wrong and one usage line, the command's own, never the whole help
// nor the whole argument; where the argument may be left out, its default runs.
TEST_F(Fenroctl, BadInputIsNamedCutAndFollowedByItsCommandsUsageLineAlone) {
    fenro.answers[QStringLiteral("RunWorkspace")] = [](const QDBusMessage& call) {
        return errorReply(call, "app.fenro.Fenro.Error.NoWorkspace", "That workspace is gone. Pick another.");
    };
    // 102,400 bytes, far beyond the length at which an echo is cut, yet below the 128 KiB that
    // Linux allows for one argument; a longer string would keep the process from starting at all.
    const std::string huge(100 * 1024, 'x');
    struct Case {
        std::vector<std::string> arguments;
        int code;
        // What standard error begins with (misuses: what was wrong), and the usage line.
        std::string said;
        // Compared as a beginning, like `said`, so a row can stop before the list of choices, as
        // "tile [grid|" does. Both are empty, and not looked at, where the code is 0.
        std::string usage;
    };
    // The bare tile, side, ignore and column are the rows that succeed, and they must do so in
    // silence. For the huge argument "xxx" is enough here, since the exact length of the echo is
    // checked in the loop.
    const Case cases[] = {
        {{}, 1, "missing command", "usage: fenroctl [--no-autostart] <command>"},
        {{"nosuch"}, 1, "unknown command: nosuch", "usage: fenroctl [--no-autostart] <command>"},
        {{huge}, 1, "unknown command: xxx", "usage: fenroctl [--no-autostart] <command>"},
        {{"move"}, 1, "missing layout", "usage: fenroctl move <layout>"},
        {{"move", "nosuch"}, 1, "unknown layout: nosuch (it is not one of Fenro's layouts", "usage: fenroctl move <layout>"},
        {{"move", huge}, 1, "unknown layout: xxx", "usage: fenroctl move <layout>"},
        {{"move", "leftHalf", "nowhere"}, 1, "unknown window: nowhere", "usage: fenroctl move <layout>"},
        {{"move", "leftHalf", huge}, 1, "unknown window: xxx", "usage: fenroctl move <layout>"},
        {{"restore", "now"}, 1, "unexpected argument: now", "usage: fenroctl restore"},
        {{"restore", huge}, 1, "unexpected argument: xxx", "usage: fenroctl restore"},
        {{"tile"}, 0, "", ""},
        {{"tile", "spiral"}, 1, "unknown tile layout: spiral", "usage: fenroctl tile [grid|"},
        {{"tile", huge}, 1, "unknown tile layout: xxx", "usage: fenroctl tile [grid|"},
        {{"side"}, 0, "", ""},
        {{"side", "up"}, 1, "unknown side: up", "usage: fenroctl side [left|right]"},
        {{"side", huge}, 1, "unknown side: xxx", "usage: fenroctl side [left|right]"},
        {{"ignore"}, 0, "", ""},
        {{"ignore", "maybe"}, 1, "unknown answer: maybe", "usage: fenroctl ignore [yes|no]"},
        {{"ignore", huge}, 1, "unknown answer: xxx", "usage: fenroctl ignore [yes|no]"},
        {{"shortcuts", "now"}, 1, "unexpected argument: now", "usage: fenroctl shortcuts"},
        {{"shortcuts", huge}, 1, "unexpected argument: xxx", "usage: fenroctl shortcuts"},
        {{"workspace"}, 1, "missing workspace id", "usage: fenroctl workspace <id>"},
        {{"workspace", "0badc0de"}, 1, "unknown workspace: 0badc0de (it is not one of Fenro's workspaces", "usage: fenroctl workspace <id>"},
        {{"workspace", huge}, 1, "unknown workspace: xxx", "usage: fenroctl workspace <id>"},
        {{"shelf"}, 1, "missing shelf action", "usage: fenroctl shelf <action>"},
        {{"shelf", "nosuch"}, 1, "unknown shelf action: nosuch (it is not one of Fenro's shelf actions", "usage: fenroctl shelf <action>"},
        {{"shelf", huge}, 1, "unknown shelf action: xxx", "usage: fenroctl shelf <action>"},
        {{"column"}, 0, "", ""},
        {{"column", "12"}, 1, "unknown column: 12", "usage: fenroctl column [1-9]"},
        {{"column", "1", "2"}, 1, "unexpected argument: 2", "usage: fenroctl column [1-9]"},
        {{"column", huge}, 1, "unknown column: xxx", "usage: fenroctl column [1-9]"},
        {{"layouts", "some"}, 1, "unknown choice: some", "usage: fenroctl layouts [all|"},
        {{"layouts", "ids"}, 1, "missing id", "usage: fenroctl layouts [all|"},
        {{"layouts", huge}, 1, "unknown choice: xxx", "usage: fenroctl layouts [all|"},
        {{"workspaces", "some"}, 1, "unknown choice: some", "usage: fenroctl workspaces [all|"},
        {{"workspaces", "ids"}, 1, "missing id", "usage: fenroctl workspaces [all|"},
        {{"workspaces", "all", huge}, 1, "unexpected argument: xxx", "usage: fenroctl workspaces [all|"},
        {{"shelf-actions", "some"}, 1, "unknown choice: some", "usage: fenroctl shelf-actions [all|"},
        {{"shelf-actions", "ids"}, 1, "missing id", "usage: fenroctl shelf-actions [all|"},
        {{"shelf-actions", huge}, 1, "unknown choice: xxx", "usage: fenroctl shelf-actions [all|"},
    };
    for (const Case& c : cases) {
        const std::string name = named(c.arguments);
        const CtlRun run = fenroctl(c.arguments);
        EXPECT_EQ(run.code, c.code) << name << "\n" << run.err;
        // Holds for misuse and success alike: complaints go to standard error, so a script reading
        // standard output never takes one for a result.
        EXPECT_TRUE(run.out.empty()) << name << "\n" << run.out;
        const auto lines = linesOf(run.err);
        // rfind(text, 0) looks at position 0 alone, so a result of 0 means "starts with" without
        // searching the rest of the line.
        const auto usages = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("usage:", 0) == 0; });
        if (c.code == 0) {
            EXPECT_TRUE(run.err.empty()) << name << "\n" << run.err;
            continue;
        }
        EXPECT_EQ(usages, 1) << name << "\n" << run.err;
        // Fatal, unlike the checks around it, because the lines are indexed next and must both
        // exist.
        ASSERT_EQ(lines.size(), 2u) << name << "\n" << run.err;
        EXPECT_EQ(lines[0].rfind(c.said, 0), 0u) << name << "\n" << run.err;
        EXPECT_EQ(lines[1].rfind(c.usage, 0), 0u) << name << "\n" << run.err;
        // The word echoed is cut at 80 characters (and "…"), so no line grows with the argument.
        EXPECT_LE(lines[0].size(), 200u) << name << "\n" << run.err;
        EXPECT_LE(lines[1].size(), 120u) << name << "\n" << run.err;
        // The first row has no arguments, and back() on an empty vector is undefined, so the size
        // is tested first.
        if (c.arguments.size() > 0 && c.arguments.back() == huge) {
            // Together the two checks pin the cut exactly: 80 x followed by the ellipsis are
            // there, and a run of 81 is found nowhere in the output, usage line included.
            EXPECT_NE(run.err.find(std::string(80, 'x') + "…"), std::string::npos) << name;
            EXPECT_EQ(run.err.find(std::string(81, 'x')), std::string::npos) << name;
        }
    }
}

// Text fenroctl did not write, from its arguments and from Fenro's answers, reaches the terminal
// with its control characters escaped: no title set, no colour, no line overwritten.
TEST_F(Fenroctl, ControlCharactersFromOutsideAreShownEscaped) {
    // A title sequence ended by a bell, a colour sequence and a carriage return. A hex escape
    // takes in as many hex digits as follow it, so putting a digit or a letter from a to f
    // straight after one would change the byte.
    const std::string nasty = "\x1b]0;owned\x07\x1b[31mred\rback";
    // Escape has the short form \e and carriage return \r, while the bell is written as two hex
    // digits.
    const std::string shown = "\\e]0;owned\\x07\\e[31mred\\rback";
    fenro.answers[QStringLiteral("MoveWindow")] = [&](const QDBusMessage& call) { return errorReply(call, "app.fenro.Fenro.Error.Refused", nasty); };
    fenro.answers[QStringLiteral("Workspaces")] = [&](const QDBusMessage& call) {
        // The three fields come out separated by tabs, one row to a line. The tab and newline
        // inside the third must be escaped, or this one row would read as four fields over two
        // lines.
        return rowsReply(call, {{QString::fromStdString("id" + nasty), QString::fromStdString(nasty), QString::fromStdString("sub\ttab\nline")}});
    };
    // Tab and newline are left out on purpose, as the tool's own output uses them between fields
    // and rows.
    const auto raw = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return c == '\x1b' || c == '\x07' || c == '\r'; });
    };

    const CtlRun refused = fenroctl({"move", "leftHalf"});
    EXPECT_EQ(refused.code, 1);
    // The whole of standard error: a refusal is no misuse, so no usage line follows the words.
    EXPECT_EQ(refused.err, shown + "\n");
    const CtlRun listed = fenroctl({"workspaces"});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_EQ(listed.out, "id" + shown + "\t" + shown + "\tsub\\ttab\\nline\n");
    // The third way in, the tool's own echo of an argument. Escaped, the text is 29 characters
    // long, below the 80 at which an echo is cut, so it appears whole.
    const CtlRun echoed = fenroctl({"tile", nasty});
    EXPECT_EQ(echoed.code, 1);
    EXPECT_EQ(linesOf(echoed.err).front(), "unknown tile layout: " + shown);
    for (const CtlRun* run : {&refused, &listed, &echoed}) {
        EXPECT_FALSE(raw(run->out)) << run->out;
        EXPECT_FALSE(raw(run->err)) << run->err;
    }
}

// Each of Fenro's answers ends fenroctl with its own status: done, refused with the words the user
// is shown, and the window manager's silence with one of its own.
TEST_F(Fenroctl, EachAnswerHasItsStatus) {
    fenro.answers[QStringLiteral("MoveWindow")] = [](const QDBusMessage& call) {
        // value(0) gives an empty variant when there is no first argument, so such a call falls
        // through to done instead of reading past the list.
        if (call.arguments().value(0).toString() == QLatin1String("nextDisplay"))
            return errorReply(call, "app.fenro.Fenro.Error.Refused", "There is only 1 display");
        if (call.arguments().value(0).toString() == QLatin1String("rightHalf"))
            return errorReply(call, "app.fenro.Fenro.Error.NoAnswer", "The window manager did not answer.");
        return call.createReply();
    };
    // An empty list is a good answer on the bus. That it ends in 1, with the id that was asked
    // for, is the tool's own decision.
    fenro.answers[QStringLiteral("Layouts")] = [](const QDBusMessage& call) { return rowsReply(call, {}); };
    // Here standard error is compared whole, newline included, which also shows that no usage line
    // is added to an answer from Fenro.
    const struct {
        std::vector<std::string> arguments;
        int code;
        std::string err;
    } cases[] = {
        {{"move", "leftHalf"}, 0, ""},
        {{"move", "nextDisplay"}, 1, "There is only 1 display\n"},
        {{"move", "rightHalf"}, 3, "The window manager did not answer.\n"},
        {{"layouts", "ids", "nope"}, 1, "nothing matched: nope (`fenroctl layouts` lists the ids)\n"},
    };
    for (const auto& c : cases) {
        const CtlRun run = fenroctl(c.arguments);
        EXPECT_EQ(run.code, c.code) << named(c.arguments) << "\n" << run.err;
        EXPECT_EQ(run.err, c.err) << named(c.arguments);
    }
}

// With no session bus named, fenroctl says which variable is missing (it never asks dbus-launch
// for a bus of its own, one Fenro is not on); queries still give the lists it knows itself.
TEST_F(Fenroctl, WithoutASessionBusItNamesTheVariable) {
    // Without an address, D-Bus libraries commonly look for a socket in XDG_RUNTIME_DIR. An empty
    // directory makes sure the session of whoever runs the tests is not found that way.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // The bare name removes the address that fenroctl() puts in for the other runs.
    const std::vector<std::string> noBus{"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + runtime.path().toStdString()};
    const CtlRun moved = fenroctl({"move", "leftHalf"}, noBus);
    // Apart from the 1 of a refusal and the 3 of a silent window manager, so a script can tell
    // that there was no bus to ask.
    EXPECT_EQ(moved.code, 69);
    EXPECT_NE(moved.err.find("DBUS_SESSION_BUS_ADDRESS is not set"), std::string::npos) << moved.err;
    EXPECT_EQ(moved.err.find("dbus-launch"), std::string::npos) << moved.err;
    const CtlRun listed = fenroctl({"layouts", "ids", "leftHalf"}, noBus);
    EXPECT_EQ(listed.code, 0) << listed.err;
    // The id comes first and is followed by a tab, so a longer id beginning with the same letters
    // would not pass.
    EXPECT_EQ(listed.out.rfind("leftHalf\t", 0), 0u) << listed.out;
    EXPECT_TRUE(fenro.calls.empty());
}

} // namespace
} // namespace fenro
