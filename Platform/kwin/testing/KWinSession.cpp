/*
 * Runs a private KWin Wayland session for tests: a temporary folder, a D-Bus daemon of its own and
 * a virtual kwin_wayland, with clients, a tray host and screenshots on top. start() takes its
 * steps in a fixed order, as each builds on the one before. Window frames come back through KWin's
 * log: a script loaded over D-Bus prints them, readLog() parses the newest report into latest_,
 * and frames(), until() and waitFor() do the waiting. call() carries the class's own D-Bus
 * requests over one named connection, and the destructor ends the processes and removes the
 * folder.
 */
#include "KWinSession.h"

#include "EndProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace platform::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kwinBinary = "/usr/bin/kwin_wayland";
// KWin creates its socket under this name in the runtime folder; awaitScripting() takes the file's
// presence as the first sign of life.
constexpr const char* socketName = "wayland-fenro-test";
constexpr const char* busDaemon = "/usr/bin/dbus-daemon";
constexpr const char* framesScript = "fenro-test-frames";
// The menu of the session's own that KWin's index of applications is built from.
constexpr const char* menuPrefix = "fenro-test-";
// These two marks must match the text the script below prints, as readLog() finds a report by
// them.
constexpr const char* framesBegin = "fenro-frames: ";
constexpr const char* framesEnd = " :fenro-frames-end";

// Every window's frame by caption, printed at the start and again whenever a window comes, goes,
// moves, resizes or is renamed (and only when the account differs from the last one).
constexpr const char* framesWatch = R"(var last = null;
function windows() { return workspace.windowList ? workspace.windowList() : workspace.clientList(); }
function report(gone) {
  var list = windows(), out = [];
  for (var i = 0; i < list.length; i++) { if (gone && list[i] === gone) continue; var g = list[i].frameGeometry;
    out.push(String(list[i].caption) + '=' + g.x + ',' + g.y + ',' + g.width + ',' + g.height); }
  var text = out.join(';');
  if (text === last) return;
  last = text;
  print('fenro-frames: ' + text + ' :fenro-frames-end');
}
function follow(w) {
  var f = function () { report(null); };
  if (w.frameGeometryChanged) w.frameGeometryChanged.connect(f);
  if (w.captionChanged) w.captionChanged.connect(f);
  report(null);
}
var now = windows();
for (var i = 0; i < now.length; i++) follow(now[i]);
if (workspace.windowAdded) workspace.windowAdded.connect(follow); else workspace.clientAdded.connect(follow);
var gone = function (w) { report(w); };
if (workspace.windowRemoved) workspace.windowRemoved.connect(gone); else workspace.clientRemoved.connect(gone);
report(null);
)";

// A file that cannot be opened reads as empty, so a caller polling a log that does not exist yet
// simply finds no match.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pointers lead into the strings themselves, so the vector must outlive the spawn unchanged.
// The closing null ends the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// This process's environment with `add` over it ("NAME=value" each).
std::vector<std::string> withEnvironment(const std::vector<std::string>& add) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its "=", so that an added "HOME=/x" replaces HOME and leaves a variable
        // such as HOMEPAGE alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& a : add) replaced = replaced || a.rfind(name, 0) == 0;
        // These two are dropped even when nothing replaces them, so that a program started here
        // does not inherit the surrounding session's display or Qt platform. A caller that wants
        // one passes it in `add`.
        if (!replaced && name != "DISPLAY=" && name != "QT_QPA_PLATFORM=") out.push_back(entry);
    }
    out.insert(out.end(), add.begin(), add.end());
    return out;
}

// Starts argv[0] as a path, without a search of PATH, with both outputs going to one log. Returns
// 0 when the start fails, the value callers test for and endProcess() ignores.
pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Appends, so a log used by a second program keeps the first one's text; stopTrayHost()
    // removes its log for that reason.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    auto a = pointers(argv), e = pointers(env);
    pid_t pid = 0;
    if (posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// KWin lends its fake input (and its other guarded protocols) to a program whose desktop entry
// lists them, and then reads the program's file and the running program's whole to check it is
// that program: a fenro of the test build is a hundred megabytes, a second of KWin's time. Every
// client then had that check, fenro at each start, while KWIN_WAYLAND_NO_PERMISSION_CHECKS was
// set; so only the small fake-input program has an entry, and the others are refused the guarded
// protocols, which they do not use, without a read. A path the entry would have to quote (KWin
// takes the entry's Exec as a path as it stands) falls back to lending them to every client.
bool lendFakeInput(const fs::path& dataHome, const fs::path& configHome) {
    // Links are resolved, so the entry names the real file of the program that will run.
    const std::string program = fs::weakly_canonical(FENRO_FAKE_INPUT).string();
    if (program.find_first_of(" \t\n\"'\\><~|&;$*?#()`%=") != std::string::npos) return false;
    std::error_code ec;
    // KWin finds the entry in the index of applications the KDE frameworks build from the menu
    // named by XDG_MENU_PREFIX: a system without one of its own (Debian 13 ships KWin without
    // any) indexes nothing, so the session brings its own (see menuPrefix).
    fs::create_directories(configHome / "menus", ec);
    // The name comes out as "fenro-test-applications.menu", which matches the XDG_MENU_PREFIX that
    // startKWin() hands to KWin.
    std::ofstream(configHome / "menus" / (std::string(menuPrefix) + "applications.menu"))
        << "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
           "<Menu><Name>Applications</Name><DefaultAppDirs/><Include><All/></Include></Menu>\n";
    fs::create_directories(dataHome / "applications", ec);
    std::ofstream entry(dataHome / "applications" / "fenro-fake-input.desktop");
    entry << "[Desktop Entry]\nType=Application\nName=Fenro's test input\nNoDisplay=true\nExec=" << program
          << "\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n";
    // The flush brings a write error to light now. An entry that could not be opened, say because
    // its folder was not created, also gives false, and startKWin() then falls back to the
    // environment switch.
    return static_cast<bool>(entry.flush());
}

// A dbus-send argument ("type:value") as the value it stands for; nothing for a type not known.
std::optional<QVariant> argument(const std::string& typed) {
    // The first colon splits, so the value may hold more of them: "string:a:b" is the string
    // "a:b".
    const auto colon = typed.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string type = typed.substr(0, colon);
    const QString value = QString::fromStdString(typed.substr(colon + 1));
    // Stays true for the types that cannot fail; the number conversions clear it for text such as
    // "12x" or a value out of range.
    bool ok = true;
    QVariant out;
    if (type == "string") out = value;
    else if (type == "objpath") out = QVariant::fromValue(QDBusObjectPath(value));
    else if (type == "boolean") {
        ok = value == QLatin1String("true") || value == QLatin1String("false");
        out = value == QLatin1String("true");
    } else if (type == "int32") out = value.toInt(&ok);
    else if (type == "uint32") out = value.toUInt(&ok);
    else if (type == "int64") out = value.toLongLong(&ok);
    else if (type == "uint64") out = value.toULongLong(&ok);
    else if (type == "double") out = value.toDouble(&ok);
    else return std::nullopt;
    if (!ok) return std::nullopt;
    return out;
}

void print(std::string& out, const QVariant& value, int depth);

// Walks a container with the argument's own read cursor: each begin call needs its matching end,
// and reading an element is what moves the cursor on to the next. Each level indents by three
// spaces.
void printArgument(std::string& out, const QDBusArgument& a, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 3, ' ');
    switch (a.currentType()) {
    case QDBusArgument::BasicType:
    case QDBusArgument::VariantType:
        print(out, a.asVariant(), depth);
        break;
    case QDBusArgument::ArrayType:
        out += indent + "array [\n";
        a.beginArray();
        while (!a.atEnd()) printArgument(out, a, depth + 1);
        a.endArray();
        out += indent + "]\n";
        break;
    case QDBusArgument::StructureType:
        out += indent + "struct {\n";
        a.beginStructure();
        while (!a.atEnd()) printArgument(out, a, depth + 1);
        a.endStructure();
        out += indent + "}\n";
        break;
    case QDBusArgument::MapType:
        out += indent + "array [\n";
        a.beginMap();
        while (!a.atEnd()) {
            // The key and then the value are read by the two calls below, in the order the cursor
            // meets them, two levels deeper than the map itself.
            out += indent + "   dict entry(\n";
            a.beginMapEntry();
            printArgument(out, a, depth + 2);
            printArgument(out, a, depth + 2);
            a.endMapEntry();
            out += indent + "   )\n";
        }
        a.endMap();
        out += indent + "]\n";
        break;
    default:
        out += indent + "unknown\n";
        a.asVariant();
        break;
    }
}

// A reply's value as dbus-send --print-reply prints it.
void print(std::string& out, const QVariant& value, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 3, ' ');
    const auto quoted = [](const QString& s) { return "\"" + s.toStdString() + "\""; };
    // Only types whose ids are compile-time constants can be cases here. The Qt D-Bus types get
    // theirs at run time and are compared one by one after the switch.
    switch (value.metaType().id()) {
    case QMetaType::QString: out += indent + "string " + quoted(value.toString()) + "\n"; return;
    case QMetaType::Bool: out += indent + "boolean " + (value.toBool() ? "true" : "false") + "\n"; return;
    case QMetaType::Int: out += indent + "int32 " + std::to_string(value.toInt()) + "\n"; return;
    case QMetaType::UInt: out += indent + "uint32 " + std::to_string(value.toUInt()) + "\n"; return;
    case QMetaType::LongLong: out += indent + "int64 " + std::to_string(value.toLongLong()) + "\n"; return;
    case QMetaType::ULongLong: out += indent + "uint64 " + std::to_string(value.toULongLong()) + "\n"; return;
    case QMetaType::Short: out += indent + "int16 " + std::to_string(value.toInt()) + "\n"; return;
    case QMetaType::UShort: out += indent + "uint16 " + std::to_string(value.toUInt()) + "\n"; return;
    case QMetaType::UChar: out += indent + "byte " + std::to_string(value.toUInt()) + "\n"; return;
    case QMetaType::Double: out += indent + "double " + std::to_string(value.toDouble()) + "\n"; return;
    case QMetaType::QStringList:
        out += indent + "array [\n";
        for (const QString& s : value.toStringList()) out += indent + "   string " + quoted(s) + "\n";
        out += indent + "]\n";
        return;
    case QMetaType::QByteArray:
        out += indent + "array of bytes [";
        // The cast keeps bytes above 127 positive: 0xFF prints as 255, not -1.
        for (const char c : value.toByteArray()) out += " " + std::to_string(static_cast<unsigned char>(c));
        out += " ]\n";
        return;
    default: break;
    }
    if (value.canConvert<QDBusObjectPath>() && value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        out += indent + "object path " + quoted(value.value<QDBusObjectPath>().path()) + "\n";
    else if (value.metaType() == QMetaType::fromType<QDBusSignature>())
        out += indent + "signature " + quoted(value.value<QDBusSignature>().signature()) + "\n";
    else if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        // The inner value is printed at depth 0 so that it follows on the same line, as in:
        // variant string "x".
        out += indent + "variant";
        std::string inner;
        print(inner, value.value<QDBusVariant>().variant(), 0);
        out += " " + inner;
    } else if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        printArgument(out, value.value<QDBusArgument>(), depth);
    else
        out += indent + value.toString().toStdString() + "\n";
}

} // namespace

bool KWinSession::installed() { return ::access(kwinBinary, X_OK) == 0 && ::access(busDaemon, X_OK) == 0; }

// When a step fails, the half-built session is destroyed on return, which ends whatever had
// started and removes the folder with its logs. That is why the steps copy the log text they need
// into the reason first.
std::unique_ptr<KWinSession> KWinSession::start(std::string* why, int width, int height, Drawing drawing, bool xwayland) {
    if (!installed()) {
        if (why) *why = "kwin_wayland (package kwin-wayland) or dbus-daemon is not installed";
        return nullptr;
    }
    std::unique_ptr<KWinSession> session(new KWinSession);
    std::string failed;
    // The order matters: the bus puts its socket and log in the folders, KWin is given the bus
    // address, and scripting is asked for over the bus. The first failure stops the chain and
    // leaves its reason in `failed`.
    if (!session->makeFolders(failed) || !session->startBus(failed) || !session->startKWin(failed, width, height, drawing, xwayland) ||
        !session->awaitScripting(failed)) {
        if (why) *why = failed;
        return nullptr;
    }
    return session;
}

bool KWinSession::makeFolders(std::string& why) {
    char folder[] = "/tmp/fenro-kwin-XXXXXX";
    // mkdtemp writes the random letters into `folder` itself and creates the folder for its owner
    // alone. folder_ is set only afterwards, so after a failure the destructor has nothing to
    // remove.
    if (!::mkdtemp(folder)) {
        why = "no temporary folder";
        return false;
    }
    folder_ = folder;
    for (const char* sub : {"runtime", "home", "config", "data"}) {
        fs::create_directories(folder_ / sub);
        // The runtime folder has to be the owner's alone, as the XDG rules ask; `replace` sets
        // exactly these bits whatever the umask left.
        fs::permissions(folder_ / sub, fs::perms::owner_all, fs::perm_options::replace);
    }
    return true;
}

// The session's own bus, on a socket in its folder, and one connection to it for every call the
// test makes.
bool KWinSession::startBus(std::string& why) {
    const fs::path busSocket = folder_ / "runtime" / "bus";
    // The daemon prints its address (into its log) once it listens. Its socket's file appears a
    // moment earlier, when the socket is bound but not yet listening: a connection then is refused.
    bus_ = spawn({busDaemon, "--session", "--nofork", "--nopidfile", "--print-address=1", "--address=unix:path=" + busSocket.string()},
                 withEnvironment({}), folder_ / "bus.log");
    // The same address the daemon was told to use. The daemon prints it back followed by ",guid=",
    // which is what listening() looks for in the log.
    busAddress_ = "unix:path=" + busSocket.string();
    const auto listening = [&] { return readAll(folder_ / "bus.log").find(busAddress_ + ",guid=") != std::string::npos; };
    // A thousand looks 10 ms apart give the daemon at least ten seconds. A failed spawn skips the
    // wait and is reported just below.
    for (int i = 0; i < 1000 && bus_ > 0 && !listening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (bus_ <= 0 || !listening()) {
        why = "the session bus did not start: " + readAll(folder_ / "bus.log");
        return false;
    }
    // Qt keeps connections in a table of the whole process by name, so two sessions in one test
    // program need different names; the folder's random letters provide that. It is set before the
    // connection is checked, so the destructor also drops one that failed.
    connection_ = "fenro-kwin-session-" + folder_.filename().string();
    // This handle is local, but Qt holds the connection under its name until disconnectFromBus(),
    // and call() picks it up again by that name.
    const QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(busAddress_), QString::fromStdString(connection_));
    if (!bus.isConnected()) {
        why = "no connection to the session bus: " + bus.lastError().message().toStdString();
        return false;
    }
    return true;
}

bool KWinSession::startKWin(std::string& why, int width, int height, Drawing drawing, bool xwayland) {
    // Written before KWin starts, so that the entry is there when KWin looks for it. The result
    // decides below whether the permission checks stay on.
    const bool lent = lendFakeInput(folder_ / "data", folder_ / "config");
    // The packaged binary carries a capability the container cannot grant: a copy runs.
    std::error_code ec;
    fs::copy_file(kwinBinary, folder_ / "kwin_wayland", ec);
    if (ec) {
        why = "cannot copy kwin_wayland: " + ec.message();
        return false;
    }
    // With --virtual KWin draws to an output in memory of the size asked for, so no screen or
    // surrounding session is needed.
    std::vector<std::string> kwinArguments{(folder_ / "kwin_wayland").string(), "--virtual", "--socket", socketName, "--width",
                                           std::to_string(width), "--height", std::to_string(height), "--no-lockscreen"};
    // KWin starts its X server and then the programs named after its options, with the server's
    // display and authority in their environment: one that writes them down for the tests.
    if (xwayland)
        kwinArguments.insert(kwinArguments.end(), {"--xwayland", "/bin/sh -c 'echo \"$DISPLAY $XAUTHORITY\" > " + (folder_ / "x11.part").string() +
                                                                     " && mv " + (folder_ / "x11.part").string() + " " + (folder_ / "x11").string() + "'"});
    // The logging rule is essential: a script's print() reaches kwin.log through the
    // kwin_scripting category, and without it readLog() would find no reports. The folders are the
    // session's own, so the user's settings stay out of it, and WAYLAND_DISPLAY is emptied to hide
    // any surrounding session.
    kwin_ = spawn(kwinArguments,
                  withEnvironment({"DBUS_SESSION_BUS_ADDRESS=" + busAddress_, "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(),
                                   "HOME=" + (folder_ / "home").string(), "XDG_CONFIG_HOME=" + (folder_ / "config").string(),
                                   "XDG_DATA_HOME=" + (folder_ / "data").string(), "XDG_MENU_PREFIX=" + std::string(menuPrefix),
                                   "QT_LOGGING_RULES=kwin_scripting=true", "WAYLAND_DISPLAY=",
                                   // The tests' pictures of the session.
                                   "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1",
                                   lent ? "KWIN_WAYLAND_NO_PERMISSION_CHECKS=" : "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1",
                                   // KWin's own choice is OpenGL, wherever Mesa offers it.
                                   drawing == Drawing::painter ? "KWIN_COMPOSE=Q" : "KWIN_COMPOSE="}),
                  folder_ / "kwin.log");
    if (kwin_ <= 0) {
        why = "kwin_wayland did not start";
        return false;
    }
    return true;
}

// Up once its scripting answers on the bus; then the script that reports the frames.
bool KWinSession::awaitScripting(std::string& why) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        // A KWin that ended is noticed here instead of after the full minute. The wait has reaped
        // it, so kwin_ goes to 0: its number may be given to another process, which the destructor
        // must not signal.
        if (::waitpid(kwin_, nullptr, WNOHANG) == kwin_) {
            kwin_ = 0;
            why = "kwin_wayland ended at start:\n" + log();
            return false;
        }
        // The file check is cheap and spares a call while KWin is still starting. The script name
        // "none" is only a probe: a reply of false proves just as well that scripting answers.
        if (fs::exists(folder_ / "runtime" / socketName) &&
            call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.isScriptLoaded", "string:none"})) {
            if (watchFrames()) return true;
            why = "kwin_wayland did not run the script that reports the frames:\n" + log();
            return false;
        }
        // KWin has not taken its name on the bus yet, and says nothing as it does: a look each
        // 20 ms, a call on the open connection each.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why = "kwin_wayland's scripting did not answer within a minute:\n" + log();
    return false;
}

// Also cleans up after a start that stopped halfway, since endProcess() ignores a pid of 0.
// Clients and the tray host end before KWin, the bus they were given ends last, and the folder
// goes once the processes that write their logs into it are done.
KWinSession::~KWinSession() {
    if (!connection_.empty()) QDBusConnection::disconnectFromBus(QString::fromStdString(connection_));
    for (const pid_t c : clients_) endProcess(c);
    endProcess(trayHost_);
    endProcess(kwin_);
    endProcess(bus_);
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

// Meant to be laid over the environment of the program under test. Wayland's client library takes
// an absolute WAYLAND_DISPLAY as the socket's path and then does not consult XDG_RUNTIME_DIR.
std::vector<std::string> KWinSession::environment() const {
    // The display by its whole path: the program keeps a runtime folder of its own.
    return {"DBUS_SESSION_BUS_ADDRESS=" + busAddress_, "WAYLAND_DISPLAY=" + (folder_ / "runtime" / socketName).string(), "XDG_SESSION_TYPE=wayland",
            "XDG_CURRENT_DESKTOP=KDE"};
}

const std::string& KWinSession::busAddress() const { return busAddress_; }

std::filesystem::path KWinSession::socket() const { return folder_ / "runtime" / socketName; }

std::string KWinSession::log() const { return readAll(folder_ / "kwin.log"); }

// Ends KWin with no chance to tidy up, while the bus and the clients are left as they are. On
// return the process is reaped and kwin_ is 0, so a second call gives false and the destructor has
// no KWin left to end.
bool KWinSession::killKWin() {
    if (kwin_ <= 0 || ::kill(kwin_, SIGKILL) != 0) return false;
    while (::waitpid(kwin_, nullptr, 0) < 0 && errno == EINTR) {
    }
    kwin_ = 0;
    return true;
}

// Returns as soon as the process is started, with 0 on failure; waitFrame() with the same title
// tells when its window is there. The title becomes part of the log's file name, so it must not
// hold a slash. Here the display is a bare name, which is why XDG_RUNTIME_DIR must point into the
// session.
pid_t KWinSession::openClient(const std::string& title, int width, int height) {
    const pid_t pid = spawn({FENRO_WAYLAND_CLIENT, title, std::to_string(width), std::to_string(height)},
                            withEnvironment({"WAYLAND_DISPLAY=" + std::string(socketName),
                                             "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(), "QT_QPA_PLATFORM=wayland",
                                             "DBUS_SESSION_BUS_ADDRESS=" + busAddress_}),
                            folder_ / ("client-" + title + ".log"));
    if (pid > 0) clients_.push_back(pid);
    return pid;
}

// Gives 0 when no display was written down within the time, as in a session started without
// xwayland, or when argv is empty.
pid_t KWinSession::openX11Client(const std::vector<std::string>& argv, double seconds) {
    // KWin's start-up command writes x11.part and renames it to this name, so once the file exists
    // its line is complete.
    const fs::path file = folder_ / "x11";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::istringstream written(readAll(file));
    std::string display, authority;
    // The line holds the display and then the authority file, such as ":1 /path/to/file". Without
    // a second word the authority stays empty and is not passed on.
    written >> display >> authority;
    if (display.empty() || argv.empty()) return 0;
    // The empty WAYLAND_DISPLAY keeps a toolkit that can speak both from choosing Wayland.
    std::vector<std::string> environment{"DISPLAY=" + display, "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string()};
    if (!authority.empty()) environment.push_back("XAUTHORITY=" + authority);
    // env looks the program up on PATH, which spawn() does not do, so argv may start with a bare
    // command name.
    std::vector<std::string> command{"/usr/bin/env"};
    command.insert(command.end(), argv.begin(), argv.end());
    // The log is numbered by the clients started so far, Wayland ones included, so each client
    // that starts gets a file of its own.
    const pid_t pid = spawn(command, withEnvironment(environment), folder_ / ("x11-client-" + std::to_string(clients_.size()) + ".log"));
    if (pid > 0) clients_.push_back(pid);
    return pid;
}

// Only builds the command line and starts nothing. The quotes keep a title with spaces in one
// piece, so the title must not hold a double quote, and appId must be a single word.
std::string KWinSession::clientCommand(const std::string& title, int width, int height, const std::string& appId) {
    return std::string(FENRO_WAYLAND_CLIENT) + " \"" + title + "\" " + std::to_string(width) + " " + std::to_string(height) + " " + appId;
}

// The host is ready once it has printed so to its log, which is looked at every 20 ms for up to
// thirty seconds.
bool KWinSession::startTrayHost(std::string* why) {
    const fs::path out = folder_ / "tray-host.log";
    trayHost_ = spawn({FENRO_TRAY_HOST}, withEnvironment({"DBUS_SESSION_BUS_ADDRESS=" + busAddress_}), out);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (trayHost_ > 0 && std::chrono::steady_clock::now() < deadline) {
        if (readAll(out).find("tray-host ready") != std::string::npos) return true;
        // An early end breaks off the wait. After a timeout trayHost_ keeps its pid instead, so
        // stopTrayHost() or the destructor still ends the process.
        if (::waitpid(trayHost_, nullptr, WNOHANG) == trayHost_) {
            trayHost_ = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (why) *why = "the notification area did not start: " + readAll(out);
    return false;
}

void KWinSession::stopTrayHost() {
    endProcess(trayHost_);
    trayHost_ = 0;
    // The log has to go: spawn() appends, so an old "tray-host ready" or tray-item line would
    // satisfy the next startTrayHost() or trayItem() before the new host had said anything.
    std::error_code ec;
    fs::remove(folder_ / "tray-host.log", ec);
}

// Gives the bus name and object path of the first item the host logged: "tray-item :1.7 /Item"
// yields ":1.7" and "/Item".
std::optional<std::pair<std::string, std::string>> KWinSession::trayItem(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const std::regex line(R"(tray-item (\S+) (\S+))");
    // Looks at least once whatever the time given, which lets clickTrayIcon() pass 0 to ask for an
    // item already there.
    do {
        const std::string all = readAll(folder_ / "tray-host.log");
        std::smatch m;
        if (std::regex_search(all, m, line)) return std::make_pair(m[1].str(), m[2].str());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool KWinSession::clickTrayIcon(int x, int y) {
    const auto item = trayItem(0);
    return item && call({"--dest=" + item->first, item->second, "org.kde.StatusNotifierItem.Activate", "int32:" + std::to_string(x),
                         "int32:" + std::to_string(y)});
}

bool KWinSession::shot(const fs::path& file, std::string* why) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path out = folder_ / "shot.log";
    const pid_t pid = spawn({FENRO_KWIN_SHOT, file.string()}, withEnvironment({"DBUS_SESSION_BUS_ADDRESS=" + busAddress_}), out);
    int status = 0;
    // Waits without a time limit, going back when a signal interrupts. On return the program has
    // written its picture or its complaint.
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program that was never started or was ended by a signal counts as no picture, whatever
    // `status` holds. The reason is the whole of shot.log, earlier calls' output included.
    const bool taken = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!taken && why) *why = readAll(out);
    return taken;
}

// Takes arguments in the manner of dbus-send: "--dest=NAME" in any place, then the object path,
// the interface with its method, and typed values. The reply comes back as text that callers
// search, such as "boolean true". Nothing is returned for malformed arguments, an error reply or
// no answer within five seconds.
std::optional<std::string> KWinSession::call(const std::vector<std::string>& arguments) {
    std::string destination;
    std::vector<std::string> rest;
    for (const auto& a : arguments) {
        if (a.rfind("--dest=", 0) == 0) destination = a.substr(7);
        else rest.push_back(a);
    }
    if (rest.size() < 2 || connection_.empty()) return std::nullopt;
    // The last dot parts interface from method: "org.kde.kwin.Scripting.loadScript" becomes
    // "org.kde.kwin.Scripting" and "loadScript".
    const auto dot = rest[1].rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromStdString(destination), QString::fromStdString(rest[0]),
                                                          QString::fromStdString(rest[1].substr(0, dot)), QString::fromStdString(rest[1].substr(dot + 1)));
    QList<QVariant> values;
    for (std::size_t i = 2; i < rest.size(); ++i) {
        const auto value = argument(rest[i]);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    message.setArguments(values);
    // Block waits without running the event loop, so a test needs none and no other handler of its
    // own runs in the middle of a call.
    const QDBusMessage reply = QDBusConnection(QString::fromStdString(connection_)).call(message, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    std::string out = "method return\n";
    for (const QVariant& v : reply.arguments()) print(out, v, 1);
    return out;
}

// Unloads even when the script did not run, so that its name is free for the next load; only the
// outcome of the run is returned.
bool KWinSession::runScript(const std::string& name, const std::string& text) {
    const bool ran = keepScript(name, text);
    call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.unloadScript", "string:" + name});
    return ran;
}

// Leaves the script loaded, so the handlers it connected keep working, which the frames script
// depends on.
bool KWinSession::keepScript(const std::string& name, const std::string& text) {
    const fs::path file = folder_ / (name + ".js");
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // KWin is told to load it.
    std::ofstream(file) << text;
    const auto loaded = call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + file.string(), "string:" + name});
    std::smatch m;
    // The reply's text holds the script's number, as in "int32 3", which becomes part of its
    // object path below. A negative number means that KWin did not load it.
    if (!loaded || !std::regex_search(*loaded, m, std::regex("int32 (-?[0-9]+)")) || std::stoi(m[1]) < 0) return false;
    // The script's object: /Scripting/Script<n> on KWin 6, /<n> on KWin 5.
    return call({"--dest=org.kde.KWin", "/Scripting/Script" + m[1].str(), "org.kde.kwin.Script.run"}).has_value() ||
           call({"--dest=org.kde.KWin", "/" + m[1].str(), "org.kde.kwin.Script.run"}).has_value();
}

bool KWinSession::watchFrames() {
    // Cleared before loading, so that frames() waits for a report of this run instead of returning
    // an older one. The script starts with no last account and therefore prints one at once, even
    // with no windows open.
    reported_ = false;
    return keepScript(framesScript, framesWatch);
}

void KWinSession::readLog() {
    std::ifstream in(folder_ / "kwin.log", std::ios::binary);
    // logRead_ counts the bytes already taken, so each call reads only what was added since;
    // binary mode keeps offset and byte count the same.
    in.seekg(static_cast<std::streamoff>(logRead_));
    std::string fresh((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whole lines only: the rest is read with the line's end.
    const auto lineEnd = fresh.rfind('\n');
    // logRead_ stays where it was, so the unfinished line is read again from its start next time.
    if (lineEnd == std::string::npos) return;
    fresh.resize(lineEnd + 1);
    logRead_ += fresh.size();
    // Each report lists all windows, so only the last one in the new text counts, and latest_ is
    // replaced rather than merged. New text without a report leaves latest_ as it was.
    const auto begin = fresh.rfind(framesBegin);
    if (begin == std::string::npos) return;
    const auto from = begin + std::string(framesBegin).size();
    const auto end = fresh.find(framesEnd, from);
    if (end == std::string::npos) return;
    latest_.clear();
    // Set even when the list is empty: no windows is a valid report, not a missing one.
    reported_ = true;
    std::stringstream items(fresh.substr(from, end - from));
    for (std::string item; std::getline(items, item, ';');) {
        // The last "=" splits, since a caption may hold one: "a=b=10,20,300,200" is the window
        // "a=b" at 10,20 with size 300 by 200.
        const auto eq = item.rfind('=');
        if (eq == std::string::npos) continue;
        Frame f;
        // An item that does not give four whole numbers is left out. Of two windows with the same
        // caption, the later one in the list stays.
        if (std::sscanf(item.c_str() + eq + 1, "%d,%d,%d,%d", &f.x, &f.y, &f.width, &f.height) == 4) latest_[item.substr(0, eq)] = f;
    }
}

// The latest frames of all windows by caption. The time given is only for waiting on a first
// report after the script was loaded; once there is one, the log is read and the answer comes
// without a wait. Nothing is returned when KWin does not answer or no report comes in time.
std::optional<std::map<std::string, KWinSession::Frame>> KWinSession::frames(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // KWin prints a change as it makes it, so every change before its answer to a call is in its
    // output by the time the answer comes.
    const auto loaded = call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.isScriptLoaded", std::string("string:") + framesScript});
    if (!loaded) return std::nullopt;
    // Loads the script again if KWin no longer has it, which also clears reported_ and so leads
    // into the wait below.
    if (loaded->find("boolean true") == std::string::npos && !watchFrames()) return std::nullopt;
    readLog();
    if (!reported_) {
        // The call above may have used up part of the time, so only the rest is given to the wait.
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        const bool reported = until(
            [&] {
                readLog();
                return reported_;
            },
            left);
        if (!reported) return std::nullopt;
    }
    return latest_;
}

// Looks at once and then again whenever kwin.log grows, until `done` holds or the time is up. The
// condition should therefore be one that shows in that log: any other change is noticed only when
// a wait runs out, after a minute at most. Even with no time left it is looked at once.
bool KWinSession::until(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Watched before the first look, so nothing printed after it goes unseen.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0) ::inotify_add_watch(watch, (folder_ / "kwin.log").c_str(), IN_MODIFY);
    bool held = false;
    while (!(held = done())) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        // Without inotify it falls back to a look every 20 ms, or sooner when less time is left.
        if (watch < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, 20)));
            continue;
        }
        pollfd p{watch, POLLIN, 0};
        // Waits a minute at most at a time, which also keeps the milliseconds within poll's int.
        // When the time runs out here, the loop still takes one last look before it gives up.
        if (::poll(&p, 1, static_cast<int>(std::min<long long>(left, 60000))) > 0) {
            char events[4096];
            // Empties the queue, so a burst of log writes leads to one new look instead of one for
            // each event. The descriptor does not block, so the read fails once nothing is left
            // and ends the loop.
            while (::read(watch, events, sizeof events) > 0) {
            }
        }
    }
    if (watch >= 0) ::close(watch);
    return held;
}

std::optional<KWinSession::Frame> KWinSession::waitFrame(const std::string& title, double seconds) {
    return waitFor(title, seconds, std::nullopt);
}

std::optional<KWinSession::Frame> KWinSession::waitFrame(const std::string& title, double seconds, const Frame& want) {
    return waitFor(title, seconds, want);
}

// Waits for a window of this caption and, if `want` is given, for its frame to equal it in full; a
// window that is there with another frame counts as not yet. Each look goes through frames(),
// which may itself wait in until() for a first report, with a watch of its own.
std::optional<KWinSession::Frame> KWinSession::waitFor(const std::string& title, double seconds, const std::optional<Frame>& want) {
    std::optional<Frame> found;
    until(
        [&] {
            const auto all = frames();
            // No answer from KWin is not final: the look is repeated until the time is up.
            if (!all) return false;
            const auto it = all->find(title);
            if (it == all->end() || (want && it->second != *want)) return false;
            found = it->second;
            return true;
        },
        seconds);
    return found;
}

} // namespace platform::testing
