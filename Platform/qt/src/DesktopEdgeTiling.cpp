#include "platform/qt/DesktopEdgeTiling.h"

#include "platform/qt/QtText.h"
#include "wendrix/basics/Log.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

namespace platform::qt {

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string_view trimmedView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<bool> kdeBoolean(std::string_view value) {
    const std::string v = lowered(trimmedView(value));
    if (v == "true" || v == "1" || v == "on" || v == "yes") return true;
    if (v == "false" || v == "0" || v == "off" || v == "no") return false;
    return std::nullopt;
}

constexpr int pollMilliseconds = 2000;

} // namespace

std::string TilingSetting::where() const {
    switch (store) {
    case Store::none: return {};
    case Store::xfconf: return "xfconf " + place + " " + key;
    case Store::gsettings: return place + " " + key + (topKey.empty() ? std::string() : ", " + topKey);
    case Store::kwin: return "kwinrc [Windows] " + key + ", " + topKey;
    }
    return {};
}

TilingSetting TilingSetting::of(std::string_view managerName) {
    const std::string name = lowered(managerName);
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
    bool inWindows = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmedView(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inWindows = line == "[Windows]";
            continue;
        }
        if (!inWindows) continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = trimmedView(line.substr(0, eq));
        // A key may carry flags such as "[$i]" (immutable).
        if (const auto flags = key.find('['); flags != std::string_view::npos) key = trimmedView(key.substr(0, flags));
        const std::string_view value = line.substr(eq + 1);
        if (key == "ElectricBorderTiling") out.tiling = kdeBoolean(value);
        else if (key == "ElectricBorderMaximize") out.maximize = kdeBoolean(value);
    }
    return out;
}

// Receives xfconf's signals and the kwinrc watch's notices.
class EdgeTilingReceiver : public QObject {
    Q_OBJECT
public:
    explicit EdgeTilingReceiver(std::function<void()> changed) : changed_(std::move(changed)) {}

public Q_SLOTS:
    void propertyChanged(const QString& channel, const QString& property, const QDBusVariant&) { xfconf(channel, property); }
    void propertyRemoved(const QString& channel, const QString& property) { xfconf(channel, property); }
    void fileChanged() { changed_(); }

public:
    QString channel;
    QString property;

private:
    void xfconf(const QString& c, const QString& p) {
        if (c == channel && p == property) changed_();
    }
    std::function<void()> changed_;
};

struct DesktopEdgeTiling::Impl {
    std::function<std::optional<std::string>()> managerName;
    QDBusConnection bus;
    std::string manager;
    TilingSetting setting;
    ManagerTiling tiling;
    std::unique_ptr<EdgeTilingReceiver> receiver;
    std::unique_ptr<QFileSystemWatcher> watcher;
    std::unique_ptr<QTimer> poll;
    QString kwinrc;
    GSettings* settings = nullptr;
    gulong settingsHandler = 0;
    bool xfconfWatched = false;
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

    static void gsettingsChanged(GSettings*, const char*, gpointer self) { static_cast<Impl*>(self)->changed(); }

    void unwatch() {
        if (settings) {
            if (settingsHandler) g_signal_handler_disconnect(settings, settingsHandler);
            g_object_unref(settings);
            settings = nullptr;
            settingsHandler = 0;
        }
        if (xfconfWatched && receiver) {
            bus.disconnect(QString(), QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                           QStringLiteral("PropertyChanged"), receiver.get(), SLOT(propertyChanged(QString, QString, QDBusVariant)));
            bus.disconnect(QString(), QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                           QStringLiteral("PropertyRemoved"), receiver.get(), SLOT(propertyRemoved(QString, QString)));
            xfconfWatched = false;
        }
        watcher.reset();
        poll.reset();
    }

    void watch() {
        unwatch();
        if (!receiver) receiver = std::make_unique<EdgeTilingReceiver>([this] { changed(); });
        switch (setting.store) {
        case TilingSetting::Store::none: break;
        case TilingSetting::Store::xfconf:
            // From any sender: xfconfd may start only when first asked, after this.
            receiver->channel = qstr(setting.place);
            receiver->property = qstr(setting.key);
            xfconfWatched =
                bus.connect(QString(), QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                            QStringLiteral("PropertyChanged"), receiver.get(), SLOT(propertyChanged(QString, QString, QDBusVariant)));
            bus.connect(QString(), QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                        QStringLiteral("PropertyRemoved"), receiver.get(), SLOT(propertyRemoved(QString, QString)));
            // xfconfd's signal does not always reach a watcher (seen with a daemon the bus started
            // on the first question): the property is also read again every few seconds.
            poll = std::make_unique<QTimer>();
            poll->setInterval(pollMilliseconds);
            QObject::connect(poll.get(), &QTimer::timeout, receiver.get(), &EdgeTilingReceiver::fileChanged);
            poll->start();
            break;
        case TilingSetting::Store::gsettings: {
            GSettingsSchemaSource* source = g_settings_schema_source_get_default();
            GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, setting.place.c_str(), TRUE) : nullptr;
            if (!schema) {
                wendrix::Log::write("org.fenro.platform", "edge tiling", "the schema " + setting.place + " is not installed");
                break;
            }
            if (g_settings_schema_has_key(schema, setting.key.c_str())) {
                settings = g_settings_new_full(schema, nullptr, nullptr);
                settingsHandler = g_signal_connect(settings, "changed", G_CALLBACK(&Impl::gsettingsChanged), this);
            } else {
                wendrix::Log::write("org.fenro.platform", "edge tiling", "the schema " + setting.place + " has no key " + setting.key);
            }
            g_settings_schema_unref(schema);
            break;
        }
        case TilingSetting::Store::kwin: {
            kwinrc = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kwinrc");
            watcher = std::make_unique<QFileSystemWatcher>();
            // KDE writes the file anew and renames it into place: the folder's notice brings it back.
            watcher->addPath(QFileInfo(kwinrc).absolutePath());
            if (QFile::exists(kwinrc)) watcher->addPath(kwinrc);
            QObject::connect(watcher.get(), &QFileSystemWatcher::fileChanged, receiver.get(), &EdgeTilingReceiver::fileChanged);
            QObject::connect(watcher.get(), &QFileSystemWatcher::directoryChanged, receiver.get(), [this] {
                if (QFile::exists(kwinrc) && !watcher->files().contains(kwinrc)) watcher->addPath(kwinrc);
                changed();
            });
            break;
        }
        }
    }

    std::optional<bool> gsettingsKey(const std::string& key) {
        if (!settings || key.empty()) return std::nullopt;
        GSettingsSchema* schema = nullptr;
        g_object_get(settings, "settings-schema", &schema, nullptr);
        const bool has = schema && g_settings_schema_has_key(schema, key.c_str());
        if (schema) g_settings_schema_unref(schema);
        if (!has) return std::nullopt;
        return g_settings_get_boolean(settings, key.c_str()) != FALSE;
    }

    std::optional<bool> xfconfProperty() {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.xfce.Xfconf"), QStringLiteral("/org/xfce/Xfconf"),
                                                           QStringLiteral("org.xfce.Xfconf"), QStringLiteral("GetProperty"));
        call << qstr(setting.place) << qstr(setting.key);
        const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            // xfwm4 tiles while the property was never set.
            if (reply.errorName() == QLatin1String("org.xfce.Xfconf.Error.PropertyNotFound")) return true;
            wendrix::Log::write("org.fenro.platform", "edge tiling", "xfconf did not answer (" + reply.errorName().toStdString() + ")");
            return std::nullopt;
        }
        if (reply.arguments().isEmpty()) return std::nullopt;
        QVariant v = reply.arguments().front();
        if (v.canConvert<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
        if (v.metaType().id() != QMetaType::Bool) return std::nullopt;
        return v.toBool();
    }

    ManagerTiling read() {
        ManagerTiling t;
        t.manager = setting.shownName;
        t.setting = setting.where();
        switch (setting.store) {
        case TilingSetting::Store::none: return t;
        case TilingSetting::Store::xfconf: t.sides = t.top = xfconfProperty(); break;
        case TilingSetting::Store::gsettings: {
            t.sides = gsettingsKey(setting.key);
            t.top = t.sides;
            if (const auto top = gsettingsKey(setting.topKey)) t.top = setting.topNeedsSides ? (*top && t.sides.value_or(false)) : *top;
            break;
        }
        case TilingSetting::Store::kwin: {
            QFile file(kwinrc);
            KWinEdges edges;
            if (file.open(QIODevice::ReadOnly)) edges = KWinEdges::parse(file.readAll().toStdString());
            t.sides = edges.tiling.value_or(true);
            t.top = edges.maximize.value_or(true);
            break;
        }
        }
        t.hasTool = tool().has_value();
        return t;
    }

    std::optional<std::vector<std::string>> tool() const {
        for (const auto& argv : setting.tools)
            if (!argv.empty() && !QStandardPaths::findExecutable(qstr(argv.front())).isEmpty()) return argv;
        return std::nullopt;
    }

    void changed() {
        ManagerTiling now = read();
        if (now == tiling) return;
        tiling = std::move(now);
        tell();
    }

    void follow() {
        manager = managerName ? managerName().value_or(std::string()) : std::string();
        setting = TilingSetting::of(manager);
        watch();
        tiling = read();
    }
};

DesktopEdgeTiling::DesktopEdgeTiling(std::function<std::optional<std::string>()> managerName, QDBusConnection bus)
    : impl_(std::make_unique<Impl>(std::move(managerName), std::move(bus))) {
    impl_->follow();
}

DesktopEdgeTiling::~DesktopEdgeTiling() = default;

ManagerTiling DesktopEdgeTiling::current() { return impl_->tiling; }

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
    impl_->follow();
    if (impl_->tiling == before) return;
    impl_->tell();
}

} // namespace platform::qt

#include "DesktopEdgeTiling.moc"
