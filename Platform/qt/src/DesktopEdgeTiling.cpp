#include "platform/qt/DesktopEdgeTiling.h"

#include "DesktopSettingsStores.h"
#include "platform/qt/QtText.h"
#include "wendrix/basics/Log.h"

#include "QtXcb.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::qt {

namespace {

std::optional<bool> kdeBoolean(std::string_view value) {
    const std::string v = loweredAscii(trimmedBlanks(value));
    if (v == "true" || v == "1" || v == "on" || v == "yes") return true;
    if (v == "false" || v == "0" || v == "off" || v == "no") return false;
    return std::nullopt;
}

// How long a question to xfconf may go unanswered before it counts as not answered.
constexpr int xfconfMilliseconds = 3000;

const QString xfconfService = QStringLiteral("org.xfce.Xfconf");
const QString xfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString xfconfInterface = QStringLiteral("org.xfce.Xfconf");

// A whole number read the way C's atoi reads one: blanks first, a sign, then digits up to the
// first other character; 0 without digits.
long long leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = std::min(value * 10 + (text[i] - '0'), LLONG_MAX / 10);
    return negative ? -value : value;
}

// Which edge flip a window manager has, and the name its settings give it.
struct FlipSetting {
    ManagerFlip::Store store = ManagerFlip::Store::none;
    std::string shownName;

    static FlipSetting of(std::string_view managerName) {
        const std::string name = loweredAscii(managerName);
        if (name.starts_with("openbox")) return {ManagerFlip::Store::openboxRc, "Openbox"};
        if (name.starts_with("xfwm4")) return {ManagerFlip::Store::xfconf, "xfwm4"};
        if (name.starts_with("fluxbox")) return {ManagerFlip::Store::fluxboxInit, "Fluxbox"};
        return {};
    }
};

// xfwm4's edge flip in its xfconf channel.
const char* const flipChannel = "xfwm4";
const char* const flipProperty = "/general/wrap_windows";

// A path as the user would write it, "~" for the home folder.
std::string shownPath(const QString& path) {
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/") && path.startsWith(home + QLatin1Char('/')))
        return stdstr(QLatin1Char('~') + path.mid(home.size()));
    return stdstr(path);
}

// A property of the first screen's root window, read from the X server Qt draws on: its format
// (8, 16 or 32) and its bytes; nothing without a server or when it is not set.
std::optional<std::pair<int, QByteArray>> rootProperty(const char* name) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t property = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    if (property == XCB_ATOM_NONE) return std::nullopt;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    std::optional<std::pair<int, QByteArray>> out;
    if (reply && reply->type != XCB_ATOM_NONE)
        out.emplace(reply->format, QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply)));
    std::free(reply);
    return out;
}

// A text property of the root window; nothing when it is not set.
std::optional<QString> rootText(const char* name) {
    const auto p = rootProperty(name);
    if (!p || p->first != 8 || p->second.isEmpty()) return std::nullopt;
    return QString::fromUtf8(p->second);
}

// A whole file as bytes, read to its end (the files under /proc give no size); empty when it
// cannot be read.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The init file the running fluxbox reads. fluxbox puts its process's number on the root window
// (_BLACKBOX_PID) before it takes the screen; its command line, environment and working folder
// are then read from /proc, which answers at once (it does not wait on that process). Where they
// cannot be read (a server on another machine, another user's fluxbox), ~/.fluxbox/init, which
// fluxbox reads when started by this user without -rc.
QString runningFluxboxInit() {
    if (const auto pid = rootProperty("_BLACKBOX_PID"); pid && pid->first == 32 && pid->second.size() >= 4) {
        std::uint32_t number = 0;
        std::memcpy(&number, pid->second.constData(), sizeof number);
        const std::string proc = "/proc/" + std::to_string(number);
        std::error_code error;
        const std::string cwd = std::filesystem::read_symlink(proc + "/cwd", error).string();
        if (const auto init = fluxboxInitFile(readAll(proc + "/cmdline"), readAll(proc + "/environ"), error ? std::string() : cwd))
            return QDir::cleanPath(qstr(*init));
    }
    return QDir::homePath() + QStringLiteral("/.fluxbox/init");
}

QString readText(const QString& path, bool* found = nullptr) {
    QFile file(path);
    const bool open = file.open(QIODevice::ReadOnly);
    if (found) *found = open;
    return open ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

std::optional<bool> OpenboxRc::flips() const {
    if (!valid) return std::nullopt;
    return !screenEdgeWarpTime || *screenEdgeWarpTime != 0;
}

OpenboxRc OpenboxRc::parse(std::string_view xml) {
    OpenboxRc out;
    QXmlStreamReader reader(QByteArray(xml.data(), qsizetype(xml.size())));
    int depth = 0;
    bool inMouse = false;
    bool timeInThisMouse = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 1 && reader.name() != QLatin1String("openbox_config")) return {};
            if (depth == 2 && reader.name() == QLatin1String("mouse")) {
                inMouse = true;
                timeInThisMouse = false;
            } else if (depth == 3 && inMouse && !timeInThisMouse && reader.name() == QLatin1String("screenEdgeWarpTime")) {
                // Its whole text, as openbox takes it; this reads past its end tag.
                out.screenEdgeWarpTime = leadingNumber(stdstr(reader.readElementText(QXmlStreamReader::IncludeChildElements)));
                timeInThisMouse = true;
                --depth;
            }
        } else if (reader.isEndElement()) {
            if (depth == 2) inMouse = false;
            --depth;
        }
    }
    if (reader.hasError() || depth != 0) return {};
    out.valid = true;
    return out;
}

std::optional<bool> fluxboxWorkspaceWarping(std::string_view init) {
    // Each part of the name, as fluxbox names it or as its class.
    static const std::pair<std::string_view, std::string_view> parts[] = {
        {"session", "Session"}, {"screen0", "Screen0"}, {"workspacewarping", "WorkspaceWarping"}};
    std::optional<bool> out;
    while (!init.empty()) {
        const auto end = init.find('\n');
        const std::string_view line = trimmedBlanks(init.substr(0, end));
        init = end == std::string_view::npos ? std::string_view() : init.substr(end + 1);
        if (line.empty() || line.front() == '!' || line.front() == '#') continue;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = trimmedBlanks(line.substr(0, colon));
        bool matches = true;
        for (std::size_t i = 0; i < std::size(parts) && matches; ++i) {
            const auto dot = key.find('.');
            const std::string_view part = key.substr(0, dot);
            matches = part == parts[i].first || part == parts[i].second;
            key = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
            if (i + 1 < std::size(parts) && dot == std::string_view::npos) matches = false;
            if (i + 1 == std::size(parts) && dot != std::string_view::npos) matches = false;
        }
        if (matches) out = loweredAscii(trimmedBlanks(line.substr(colon + 1))) == "true";
    }
    return out;
}

std::optional<std::string> fluxboxInitFile(std::string_view cmdline, std::string_view environment, std::string_view cwd) {
    // Each NUL-ended entry (the last one may lack its NUL).
    const auto entries = [](std::string_view text) {
        std::vector<std::string_view> out;
        while (!text.empty()) {
            const auto end = text.find('\0');
            out.push_back(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        return out;
    };
    const auto args = entries(cmdline);
    if (args.empty()) return std::nullopt;
    const std::string_view program = args[0].substr(args[0].rfind('/') == std::string_view::npos ? 0 : args[0].rfind('/') + 1);
    if (program.find("fluxbox") == std::string_view::npos) return std::nullopt;
    // Its options as fluxbox reads them: the last -rc wins; -display and -log take the word after
    // them as their own, whatever it reads.
    std::string_view rc;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if ((a == "-rc" || a == "--rc") && i + 1 < args.size()) rc = args[++i];
        else if (a == "-display" || a == "--display" || a == "-log" || a == "--log") ++i;
    }
    // The file as named, opened from its working folder: fluxbox expands no "~" in it.
    if (!rc.empty()) {
        if (rc.front() == '/') return std::string(rc);
        if (cwd.empty()) return std::nullopt;
        return std::string(cwd) + (cwd.back() == '/' ? "" : "/") + std::string(rc);
    }
    // An empty -rc, or none: its HOME's (the first HOME in its environment, as getenv finds it).
    for (const std::string_view e : entries(environment))
        if (e.starts_with("HOME=")) return std::string(e.substr(5)) + "/.fluxbox/init";
    return std::nullopt;
}

std::optional<bool> xfconfBoolean(const QVariant& value) {
    QVariant v = value;
    while (v.canConvert<QDBusVariant>() && v.metaType() == QMetaType::fromType<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
    if (v.metaType().id() == QMetaType::Bool) return v.toBool();
    if (v.metaType().id() == QMetaType::QString) {
        const QString text = v.toString().trimmed().toLower();
        if (text == QLatin1String("true")) return true;
        if (text == QLatin1String("false")) return false;
    }
    return std::nullopt;
}

std::string TilingSetting::toolPlace() const {
    // Window Manager Tweaks takes no tab to open on and opens on its first (Cycling).
    if (store == Store::xfconf && place == "xfwm4") return "the Accessibility tab of Window Manager Tweaks";
    return {};
}

std::string TilingSetting::where() const {
    std::string at;
    switch (store) {
    case Store::none: return {};
    case Store::xfconf: at = "xfconf " + place + " " + key; break;
    case Store::gsettings: at = place + " " + key + (topKey.empty() ? std::string() : ", " + topKey); break;
    case Store::kwin: at = "kwinrc [Windows] " + key + ", " + topKey; break;
    }
    const std::string inTool = toolPlace();
    return inTool.empty() ? at : at + ": " + inTool;
}

TilingSetting TilingSetting::of(std::string_view managerName) {
    const std::string name = loweredAscii(managerName);
    using S = Store;
    if (name.starts_with("xfwm4"))
        return {S::xfconf, "xfwm4", "xfwm4", "/general/tile_on_move", {}, false, {{"xfwm4-tweaks-settings"}, {"xfwm4-settings"}}};
    // Cinnamon's muffin names itself "Mutter (Muffin)".
    if (name.find("muffin") != std::string::npos)
        return {S::gsettings, "Muffin", "org.cinnamon.muffin", "edge-tiling", {}, false, {{"cinnamon-settings", "windows"}}};
    if (name.starts_with("mutter") || name.starts_with("gnome shell"))
        return {S::gsettings, "Mutter", "org.gnome.mutter", "edge-tiling", {}, false, {{"gnome-tweaks"}}};
    // marco names itself "Metacity (Marco)".
    if (name.find("marco") != std::string::npos)
        return {S::gsettings, "Marco", "org.mate.Marco.general", "allow-tiling", "allow-top-tiling", true, {{"mate-window-properties"}}};
    if (name.starts_with("metacity"))
        return {S::gsettings, "Metacity", "org.gnome.metacity", "edge-tiling", {}, false, {{"gnome-tweaks"}}};
    if (name.starts_with("kwin"))
        return {S::kwin, "KWin", "kwinrc", "ElectricBorderTiling", "ElectricBorderMaximize", false,
                {{"systemsettings", "kcm_kwinscreenedges"}, {"kcmshell6", "kcm_kwinscreenedges"}, {"kcmshell5", "kwinscreenedges"}}};
    TilingSetting none;
    none.shownName = std::string(managerName);
    return none;
}

KWinEdges KWinEdges::parse(std::string_view text) {
    KWinEdges out;
    if (const auto tiling = kdeValue(text, "Windows", "ElectricBorderTiling")) out.tiling = kdeBoolean(*tiling);
    if (const auto maximize = kdeValue(text, "Windows", "ElectricBorderMaximize")) out.maximize = kdeBoolean(*maximize);
    return out;
}

// Receives xfconf's signals and answers and the file watches' notices.
class EdgeTilingReceiver : public QObject {
    Q_OBJECT
public:
    EdgeTilingReceiver(std::function<void(const QString&, const QString&, std::optional<bool>, bool)> heard,
                       std::function<void()> changed)
        : heard_(std::move(heard)), changed_(std::move(changed)) {}

public Q_SLOTS:
    void propertyChanged(const QString& channel, const QString& property, const QDBusVariant& value) {
        heard_(channel, property, xfconfBoolean(value.variant()), false);
    }
    void propertyRemoved(const QString& channel, const QString& property) { heard_(channel, property, std::nullopt, true); }
    void fileChanged() { changed_(); }

private:
    std::function<void(const QString&, const QString&, std::optional<bool>, bool)> heard_;
    std::function<void()> changed_;
};

struct DesktopEdgeTiling::Impl {
    std::function<std::optional<std::string>()> managerName;
    QDBusConnection bus;
    std::string manager;
    TilingSetting setting;
    FlipSetting flipSetting;
    ManagerTiling tiling;
    ManagerFlip flip;
    std::unique_ptr<EdgeTilingReceiver> receiver;
    std::unique_ptr<QFileSystemWatcher> watcher;
    std::unique_ptr<QFileSystemWatcher> flipWatcher;
    std::unique_ptr<QDBusServiceWatcher> xfconfAppears;
    QString kwinrc;
    // The init file the running fluxbox reads, found when it takes over.
    QString fluxboxInit;
    std::unique_ptr<FollowedGSettings> settings;
    bool xfconfWatched = false;

    // One xfconf property followed: its value as last heard (xfwm4's default, on, while unset).
    struct XfconfProperty {
        bool followed = false;
        QString channel;
        QString property;
        std::optional<bool> value;
    };
    XfconfProperty xfTiling;
    XfconfProperty xfFlip;
    // Questions to xfconf not yet answered; answers to an earlier window manager's are dropped.
    int unanswered = 0;
    std::uint64_t generation = 0;

    struct Handlers {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> list;
    };
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();

    void tell() {
        const auto copy = handlers->list;
        for (const auto& [id, h] : copy) h();
    }

    Impl(std::function<std::optional<std::string>()> name, QDBusConnection b) : managerName(std::move(name)), bus(std::move(b)) {}

    ~Impl() { unwatch(); }

    void unwatch() {
        settings.reset();
        if (xfconfWatched && receiver) {
            bus.disconnect(QString(), xfconfPath, xfconfInterface, QStringLiteral("PropertyChanged"), receiver.get(),
                           SLOT(propertyChanged(QString, QString, QDBusVariant)));
            bus.disconnect(QString(), xfconfPath, xfconfInterface, QStringLiteral("PropertyRemoved"), receiver.get(),
                           SLOT(propertyRemoved(QString, QString)));
            xfconfWatched = false;
        }
        xfconfAppears.reset();
        watcher.reset();
        flipWatcher.reset();
        xfTiling = {};
        xfFlip = {};
    }

    // A property's notice from xfconfd (from any sender: xfconfd may start only when first asked,
    // after the watch began); `removed` when it was reset to xfwm4's default.
    void heard(const QString& channel, const QString& property, std::optional<bool> value, bool removed) {
        bool ours = false;
        for (XfconfProperty* p : {&xfTiling, &xfFlip}) {
            if (!p->followed || p->channel != channel || p->property != property) continue;
            p->value = removed ? std::optional<bool>(true) : value;
            ours = true;
        }
        if (ours) changed();
    }

    // Asks xfconfd for a property; the answer arrives later on the main thread.
    void ask(XfconfProperty& p) {
        QDBusMessage call = QDBusMessage::createMethodCall(xfconfService, xfconfPath, xfconfInterface, QStringLiteral("GetProperty"));
        call << p.channel << p.property;
        auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(call, xfconfMilliseconds), receiver.get());
        ++unanswered;
        const std::uint64_t asked = generation;
        XfconfProperty* which = &p;
        QObject::connect(answer, &QDBusPendingCallWatcher::finished, receiver.get(), [this, answer, asked, which] {
            answer->deleteLater();
            if (asked != generation) return;
            --unanswered;
            const QDBusMessage reply = answer->reply();
            if (reply.type() == QDBusMessage::ErrorMessage) {
                // xfwm4 takes a property never set as on.
                if (reply.errorName() == QLatin1String("org.xfce.Xfconf.Error.PropertyNotFound")) {
                    which->value = true;
                } else {
                    wendrix::Log::write("org.fenro.platform", "edge tiling",
                                        "xfconf did not answer for " + stdstr(which->property) + " (" + stdstr(reply.errorName()) + ")");
                    which->value = std::nullopt;
                }
            } else {
                which->value = reply.arguments().isEmpty() ? std::nullopt : xfconfBoolean(reply.arguments().front());
            }
            // The last answer is told even when it changed nothing: the reading is done.
            changed(unanswered == 0);
        });
    }

    void askXfconf() {
        for (XfconfProperty* p : {&xfTiling, &xfFlip})
            if (p->followed) ask(*p);
    }

    void watchXfconf() {
        if (xfconfWatched) return;
        // QtDBus finds the slot's argument types by their names, which only a type registered
        // with Qt has: until something in the process has used a D-Bus variant, the connection
        // below would fail without a word and no change would ever be heard.
        qRegisterMetaType<QDBusVariant>();
        xfconfWatched = bus.connect(QString(), xfconfPath, xfconfInterface, QStringLiteral("PropertyChanged"), receiver.get(),
                                    SLOT(propertyChanged(QString, QString, QDBusVariant)));
        bus.connect(QString(), xfconfPath, xfconfInterface, QStringLiteral("PropertyRemoved"), receiver.get(),
                    SLOT(propertyRemoved(QString, QString)));
        if (!xfconfWatched) wendrix::Log::write("org.fenro.platform", "edge tiling", "xfconf's change signal cannot be followed");
        // A daemon that (re)starts may hold other values: they are asked for again.
        xfconfAppears = std::make_unique<QDBusServiceWatcher>(xfconfService, bus, QDBusServiceWatcher::WatchForRegistration);
        QObject::connect(xfconfAppears.get(), &QDBusServiceWatcher::serviceRegistered, receiver.get(), [this] { askXfconf(); });
    }

    void watch() {
        unwatch();
        if (!receiver)
            receiver = std::make_unique<EdgeTilingReceiver>(
                [this](const QString& c, const QString& p, std::optional<bool> v, bool removed) { heard(c, p, v, removed); },
                [this] { changed(); });
        switch (setting.store) {
        case TilingSetting::Store::none: break;
        case TilingSetting::Store::xfconf:
            xfTiling = {true, qstr(setting.place), qstr(setting.key), std::nullopt};
            watchXfconf();
            break;
        case TilingSetting::Store::gsettings:
            settings = FollowedGSettings::open(setting.place, setting.key, "edge tiling", [this] { changed(); });
            break;
        case TilingSetting::Store::kwin:
            // KDE writes the file anew and renames it into place: the folder's notice brings it back.
            kwinrc = userKWinrc();
            watcher = watchFilesAndFolders(receiver.get(), {kwinrc}, [this] { changed(); });
            break;
        }
        if (flipSetting.store == ManagerFlip::Store::xfconf) {
            xfFlip = {true, QString::fromLatin1(flipChannel), QString::fromLatin1(flipProperty), std::nullopt};
            watchXfconf();
        }
    }

    // The files openbox would take its configuration from, in its order: the one it names, else
    // the user's and then the system's.
    static QStringList openboxFiles() {
        if (auto file = rootText("_OB_CONFIG_FILE"); file && !file->isEmpty()) return {*file};
        QStringList files{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/openbox/rc.xml")};
        QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
        if (dirs.isEmpty()) dirs = QStringLiteral("/etc/xdg");
        for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) files << dir + QStringLiteral("/openbox/rc.xml");
        return files;
    }

    // The edge flip from the window manager's file, and a watch on it.
    ManagerFlip readFlipFile() {
        ManagerFlip f;
        f.store = flipSetting.store;
        f.manager = flipSetting.shownName;
        QStringList watched;
        if (flipSetting.store == ManagerFlip::Store::openboxRc) {
            const QStringList files = openboxFiles();
            watched = files;
            // openbox takes the first file that parses; without one it keeps its defaults (a
            // flip after 400 ms), and the user's file is where the setting goes.
            QString used = files.front();
            f.on = true;
            for (const QString& file : files) {
                bool found = false;
                const QString text = readText(file, &found);
                if (!found) continue;
                const OpenboxRc rc = OpenboxRc::parse(stdstr(text));
                if (!rc.valid) {
                    wendrix::Log::write("org.fenro.platform", "edge flip",
                                        stdstr(file) + " is not an openbox configuration openbox can read");
                    continue;
                }
                used = file;
                f.on = rc.flips();
                break;
            }
            f.file = shownPath(used);
            f.setting = "screenEdgeWarpTime in " + f.file;
        } else if (flipSetting.store == ManagerFlip::Store::fluxboxInit) {
            const QString init = fluxboxInit;
            watched = {init};
            // fluxbox warps unless its init file says otherwise.
            f.on = fluxboxWorkspaceWarping(stdstr(readText(init))).value_or(true);
            f.file = shownPath(init);
            f.setting = "session.screen0.workspacewarping in " + f.file;
        }
        if (!watched.isEmpty() && !flipWatcher) flipWatcher = watchFilesAndFolders(receiver.get(), watched, [this] {
            // Watched anew (a file renamed into place is a new one to a watch), once this notice
            // has been delivered.
            if (flipWatcher) flipWatcher.release()->deleteLater();
            changed();
        });
        return f;
    }

    std::optional<bool> gsettingsKey(const std::string& key) { return settings ? settings->boolean(key) : std::nullopt; }

    ManagerTiling read() {
        ManagerTiling t;
        t.manager = setting.shownName;
        t.setting = setting.where();
        switch (setting.store) {
        case TilingSetting::Store::none: return t;
        case TilingSetting::Store::xfconf: t.sides = t.top = xfTiling.value; break;
        case TilingSetting::Store::gsettings: {
            t.sides = gsettingsKey(setting.key);
            t.top = t.sides;
            if (const auto top = gsettingsKey(setting.topKey)) t.top = setting.topNeedsSides ? (*top && t.sides.value_or(false)) : *top;
            break;
        }
        case TilingSetting::Store::kwin: {
            QFile file(kwinrc);
            KWinEdges edges;
            if (file.open(QIODevice::ReadOnly)) edges = KWinEdges::parse(platform::qt::stdbytes(file.readAll()));
            t.sides = edges.tiling.value_or(true);
            t.top = edges.maximize.value_or(true);
            break;
        }
        }
        t.hasTool = tool().has_value();
        return t;
    }

    ManagerFlip readFlip() {
        switch (flipSetting.store) {
        case ManagerFlip::Store::none: return {};
        case ManagerFlip::Store::xfconf:
            return {ManagerFlip::Store::xfconf, flipSetting.shownName, std::string("xfconf ") + flipChannel + " " + flipProperty, {},
                    xfFlip.value};
        case ManagerFlip::Store::openboxRc:
        case ManagerFlip::Store::fluxboxInit: return readFlipFile();
        }
        return {};
    }

    std::optional<std::vector<std::string>> tool() const {
        for (const auto& argv : setting.tools)
            if (!argv.empty() && !QStandardPaths::findExecutable(qstr(argv.front())).isEmpty()) return argv;
        return std::nullopt;
    }

    void changed(bool tellAnyway = false) {
        ManagerTiling now = read();
        ManagerFlip flipNow = readFlip();
        if (now == tiling && flipNow == flip && !tellAnyway) return;
        tiling = std::move(now);
        flip = std::move(flipNow);
        tell();
    }

    void follow() {
        ++generation;
        unanswered = 0;
        manager = managerName ? managerName().value_or(std::string()) : std::string();
        setting = TilingSetting::of(manager);
        flipSetting = FlipSetting::of(manager);
        if (flipSetting.store == ManagerFlip::Store::fluxboxInit) fluxboxInit = runningFluxboxInit();
        watch();
        askXfconf();
        tiling = read();
        flip = readFlip();
    }
};

DesktopEdgeTiling::DesktopEdgeTiling(std::function<std::optional<std::string>()> managerName, QDBusConnection bus)
    : impl_(std::make_unique<Impl>(std::move(managerName), std::move(bus))) {
    impl_->follow();
}

DesktopEdgeTiling::~DesktopEdgeTiling() = default;

ManagerTiling DesktopEdgeTiling::current() { return impl_->tiling; }

ManagerFlip DesktopEdgeTiling::flip() { return impl_->flip; }

bool DesktopEdgeTiling::reading() const { return impl_->unanswered > 0; }

Subscription DesktopEdgeTiling::onChanged(std::function<void()> handler) {
    const auto id = impl_->handlers->next++;
    impl_->handlers->list.emplace(id, std::move(handler));
    std::weak_ptr<Impl::Handlers> weak = impl_->handlers;
    return Subscription([weak, id] {
        if (auto h = weak.lock()) h->list.erase(id);
    });
}

bool DesktopEdgeTiling::openSettings() {
    const auto argv = impl_->tool();
    if (!argv) return false;
    QStringList args;
    for (std::size_t i = 1; i < argv->size(); ++i) args << qstr((*argv)[i]);
    return QProcess::startDetached(qstr(argv->front()), args);
}

void DesktopEdgeTiling::managerChanged() {
    const ManagerTiling before = impl_->tiling;
    const ManagerFlip flipBefore = impl_->flip;
    impl_->follow();
    if (impl_->tiling == before && impl_->flip == flipBefore) return;
    impl_->tell();
}

} // namespace platform::qt

#include "DesktopEdgeTiling.moc"
