// The script read and run by Qt's JavaScript engine, as KWin's scripting reads it, for each
// KWin interface: it parses, and run over a workspace that has only that interface's names it
// reports, asks for requests, carries them out and passes a shortcut's press on.

#include "platform/kwin/KWinScript.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::kwin::KWinScript;
using Api = KWinScript::Api;

// KWin's scripting globals for one interface: `workspace`, `KWin`, `callDBus`, `registerShortcut`
// and `print`, with one window, "{one}". `calls` keeps each bus call (method, arguments, callback)
// and `shortcuts` each registered shortcut's callback by keys.
constexpr const char* fakeKWin = R"JS(
var calls = [];
var shortcuts = {};
function signal() { var s = { fs: [] }; s.connect = function (f) { s.fs.push(f); }; s.emit = function (a) { for (var i = 0; i < s.fs.length; i++) s.fs[i](a); }; return s; }
function callDBus(service, path, iface, method) {
    var args = Array.prototype.slice.call(arguments, 4);
    var then = args.length && typeof args[args.length - 1] === "function" ? args.pop() : null;
    calls.push({ method: method, args: args, then: then });
}
// The question for requests asked last.
function lastQuestion() { for (var i = calls.length - 1; i >= 0; i--) if (calls[i].method === "next") return calls[i]; return null; }
function registerShortcut(name, text, keys, f) { shortcuts[keys] = f; }
function print() {}
var KWin = { ScreenArea: 7, PlacementArea: 0 };
var screenRect = { x: 0, y: 0, width: 1280, height: 800 };
function makeWindow(api) {
    var w = { internalId: "{one}", pid: 42, resourceClass: "client", desktopFileName: "", caption: "one",
              frameGeometry: { x: 10, y: 20, width: 300, height: 200 }, normalWindow: true, moveable: true, resizeable: true,
              stackingOrder: 1, frameGeometryChanged: signal(), minimizedChanged: signal(), fullScreenChanged: signal(),
              captionChanged: signal(), stackingOrderChanged: signal() };
    var moves = api === "plasma5" ? ["clientStartUserMovedResized", "clientStepUserMovedResized", "clientFinishUserMovedResized"]
                                  : ["interactiveMoveResizeStarted", "interactiveMoveResizeStepped", "interactiveMoveResizeFinished"];
    for (var i = 0; i < moves.length; i++) w[moves[i]] = signal();
    return w;
}
function makeWorkspace(api, w) {
    var ws = { currentDesktop: 1, cursorPos: { x: 0, y: 0 }, virtualScreenGeometryChanged: signal(), currentDesktopChanged: signal(),
               clientArea: function () { return screenRect; } };
    if (api === "plasma5") {
        ws.clientList = function () { return [w]; };
        ws.activeClient = w;
        ws.numScreens = 1;
        ws.clientAdded = signal(); ws.clientRemoved = signal(); ws.clientActivated = signal();
        ws.numberScreensChanged = signal(); ws.screenResized = signal();
    } else {
        ws.windowList = function () { return [w]; };
        ws.activeWindow = w;
        ws.screens = [{ name: "Virtual-0", geometry: screenRect }];
        ws.raiseWindow = function () {};
        ws.windowAdded = signal(); ws.windowRemoved = signal(); ws.windowActivated = signal();
        ws.screensChanged = signal();
    }
    return ws;
}
)JS";

// What Qt's JavaScript compiler says of the script as it reads it (a variable used before its
// declaration, say), which KWin's would say in its log.
std::vector<std::string>& compilerSays() {
    static std::vector<std::string> lines;
    return lines;
}

void hearCompiler(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (context.category && std::string(context.category).rfind("qt.qml", 0) == 0) compilerSays().push_back(message.toStdString());
}

class KWinScriptInEngine : public ::testing::TestWithParam<Api> {
protected:
    // The engine wants an application first.
    static std::unique_ptr<QCoreApplication> application() {
        static int argc = 1;
        static char name[] = "PlatformKWinTests";
        static char* argv[] = {name, nullptr};
        return QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
    }

    void SetUp() override {
        text = KWinScript::text(GetParam(), {":1.42", "/app/fenro/Fenro/KWin", "app.fenro.Fenro.KWin"});
    }

    QString api() const { return QString::fromLatin1(GetParam() == Api::plasma5 ? "plasma5" : "plasma6"); }

    // Evaluates `code`; the engine's error, if any, as a failure of the test.
    QJSValue run(const QString& code) {
        const QJSValue value = engine.evaluate(code);
        EXPECT_FALSE(value.isError()) << value.toString().toStdString() << " at line " << value.property("lineNumber").toInt();
        return value;
    }

    // The last bus call's method and arguments, as "method arg1 arg2".
    std::string lastCall() {
        return run(QStringLiteral("var c = calls[calls.length - 1]; [c.method].concat(c.args).join(' ')")).toString().toStdString();
    }

    std::unique_ptr<QCoreApplication> app = application();
    QJSEngine engine;
    std::string text;
};

TEST_P(KWinScriptInEngine, ParsesAsJavaScript) {
    ASSERT_NE(text.find("var kwin"), std::string::npos) << "the adapter is missing from the script";
    ASSERT_NE(text.find("function ask()"), std::string::npos) << "the bridge is missing from the script";
    // A function made of the script is parsed whole and run not at all.
    engine.globalObject().setProperty(QStringLiteral("source"), QString::fromStdString(text));
    compilerSays().clear();
    const QtMessageHandler before = qInstallMessageHandler(hearCompiler);
    const QJSValue function = engine.evaluate(QStringLiteral("new Function(source)"));
    qInstallMessageHandler(before);
    EXPECT_FALSE(function.isError()) << function.toString().toStdString();
    EXPECT_TRUE(function.isCallable());
    for (const std::string& line : compilerSays()) ADD_FAILURE() << "the compiler says: " << line;
}

TEST_P(KWinScriptInEngine, ReportsAsksCarriesOutRequestsAndPassesPressesOn) {
    run(QString::fromLatin1(fakeKWin));
    run(QStringLiteral("var one = makeWindow('%1'); var workspace = makeWorkspace('%1', one);").arg(api()));
    const QJSValue ran = engine.evaluate(QString::fromStdString(text), QStringLiteral("fenro-bridge.js"));
    ASSERT_FALSE(ran.isError()) << ran.toString().toStdString() << " at line " << ran.property("lineNumber").toInt();

    // The first report names the interface and the window; then the question for requests.
    EXPECT_EQ(run(QStringLiteral("calls.length")).toInt(), 2);
    EXPECT_EQ(run(QStringLiteral("calls[0].method + ' ' + calls[0].args[0]")).toString(), QStringLiteral("tell hello"));
    EXPECT_EQ(run(QStringLiteral("var hello = JSON.parse(calls[0].args[1]); hello.api + ' ' + hello.windows[0].id + ' ' + "
                                 "hello.active + ' ' + hello.screens[0].frame.width"))
                  .toString(),
              api() + QStringLiteral(" {one} {one} 1280"));
    EXPECT_EQ(lastCall(), "next 0");

    // An answer with a frame and a shortcut: both carried out in the turn that hears it, and
    // the next question says both were.
    run(QStringLiteral("lastQuestion().then(JSON.stringify([{ op: 'frame', id: '{one}', x: 0, y: 0, width: 640, height: 800, seq: 1 },"
                       "{ op: 'shortcut', name: 'Fenro Meta+Left', text: 'Fenro: Meta+Left', keys: 'Meta+Left', seq: 2 }]))"));
    EXPECT_EQ(run(QStringLiteral("var g = one.frameGeometry; [g.x, g.y, g.width, g.height].join(',')")).toString(), QStringLiteral("0,0,640,800"));
    EXPECT_EQ(lastCall(), "next 2");
    // A frame change is reported with the window.
    run(QStringLiteral("one.frameGeometryChanged.emit()"));
    EXPECT_EQ(run(QStringLiteral("var c = calls[calls.length - 1]; c.args[0] + ' ' + JSON.parse(c.args[1]).frame.width")).toString(),
              QStringLiteral("window 640"));

    // The shortcut's press is told.
    run(QStringLiteral("shortcuts['Meta+Left']()"));
    EXPECT_EQ(lastCall(), "tell pressed {\"keys\":\"Meta+Left\"}");

    // An unreadable answer carries nothing out and asks again.
    const int before = run(QStringLiteral("calls.length")).toInt();
    run(QStringLiteral("lastQuestion().then('not json')"));
    EXPECT_EQ(run(QStringLiteral("calls.length")).toInt(), before + 1);
    EXPECT_EQ(lastCall(), "next 2");
}

TEST_P(KWinScriptInEngine, TellsWhatAnAnswerChangedOnceItIsCarriedOutAWindowOnce) {
    run(QString::fromLatin1(fakeKWin));
    run(QStringLiteral("var one = makeWindow('%1'); var workspace = makeWorkspace('%1', one);").arg(api()));
    // KWin tells of a frame's change as it is set, and of the stacking it changes with it; what
    // the other listeners saw is kept, with the calls made by then.
    run(QStringLiteral("var seen = []; var geometry = one.frameGeometry;"
                       "Object.defineProperty(one, 'frameGeometry', { get: function () { return geometry; }, set: function (g) {"
                       "  geometry = g; one.frameGeometryChanged.emit(); one.stackingOrderChanged.emit(); one.frameGeometryChanged.emit(); } });"));
    const QJSValue ran = engine.evaluate(QString::fromStdString(text), QStringLiteral("fenro-bridge.js"));
    ASSERT_FALSE(ran.isError()) << ran.toString().toStdString() << " at line " << ran.property("lineNumber").toInt();
    run(QStringLiteral("one.frameGeometryChanged.connect(function () { seen.push(calls.length + ' ' + one.frameGeometry.x); });"));
    const int before = run(QStringLiteral("calls.length")).toInt();

    run(QStringLiteral("lastQuestion().then(JSON.stringify([{ op: 'frame', id: '{one}', x: 640, y: 0, width: 640, height: 800, seq: 1 },"
                       "{ op: 'frame', id: '{one}', x: 0, y: 0, width: 640, height: 800, seq: 2 }]))"));
    // Both frames were set before any call went out.
    EXPECT_EQ(run(QStringLiteral("seen.join(';')")).toString(),
              QStringLiteral("%1 640;%1 640;%1 0;%1 0").arg(before));
    // Then one report of the window as it is at the end, and the question.
    EXPECT_EQ(run(QStringLiteral("calls.length")).toInt(), before + 2);
    EXPECT_EQ(run(QStringLiteral("var c = calls[calls.length - 2]; c.args[0] + ' ' + JSON.parse(c.args[1]).frame.x")).toString(),
              QStringLiteral("window 0"));
    EXPECT_EQ(lastCall(), "next 2");
    // Outside an answer a change is told as it comes.
    run(QStringLiteral("one.frameGeometryChanged.emit()"));
    EXPECT_EQ(run(QStringLiteral("calls.length")).toInt(), before + 3);
    EXPECT_EQ(run(QStringLiteral("calls[calls.length - 1].args[0]")).toString(), QStringLiteral("window"));

    // A request that fails in KWin still leaves the script asking, with what was held told first.
    run(QStringLiteral("Object.defineProperty(one, 'minimized', { set: function () { one.captionChanged.emit(); throw new Error('refused'); } });"));
    const QJSValue failed = engine.evaluate(QStringLiteral("lastQuestion().then(JSON.stringify([{ op: 'minimized', id: '{one}', on: true, seq: 3 }]))"));
    EXPECT_TRUE(failed.isError());
    EXPECT_EQ(run(QStringLiteral("calls[calls.length - 2].args[0]")).toString(), QStringLiteral("window"));
    EXPECT_EQ(run(QStringLiteral("calls[calls.length - 1].method")).toString(), QStringLiteral("next"));
}

INSTANTIATE_TEST_SUITE_P(EachInterface, KWinScriptInEngine, ::testing::Values(Api::plasma5, Api::plasma6),
                         [](const ::testing::TestParamInfo<Api>& info) { return std::string(info.param == Api::plasma5 ? "KWin5" : "KWin6"); });

} // namespace
