#include "platform/qt/DesktopTitleBarClick.h"

#include "platform/qt/QtText.h"
#include "wendrix/basics/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStandardPaths>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>

namespace platform::qt {

namespace {

std::string titleBarLowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view titleBarTrimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

} // namespace

TitleBarSetting TitleBarSetting::of(std::string_view managerName) {
    const std::string name = titleBarLowered(managerName);
    using S = Store;
    const std::string key = "action-double-click-titlebar";
    // Cinnamon's muffin names itself "Mutter (Muffin)", marco "Metacity (Marco)".
    if (name.find("muffin") != std::string::npos) return {S::gsettings, "org.cinnamon.desktop.wm.preferences", key};
    if (name.find("marco") != std::string::npos) return {S::gsettings, "org.mate.Marco.general", key};
    if (name.starts_with("mutter") || name.starts_with("gnome shell") || name.starts_with("metacity"))
        return {S::gsettings, "org.gnome.desktop.wm.preferences", key};
    if (name.starts_with("kwin")) return {S::kwin, "kwinrc", "TitlebarDoubleClickCommand"};
    return {};
}

TitleBarAction gsettingsTitleBarAction(std::string_view value) {
    if (value == "toggle-maximize") return TitleBarAction::maximize;
    if (value == "minimize") return TitleBarAction::minimize;
    if (value == "toggle-shade") return TitleBarAction::shade;
    if (value == "none") return TitleBarAction::nothing;
    return TitleBarAction::other;
}

TitleBarAction kwinTitleBarAction(std::string_view text) {
    std::optional<std::string_view> command;
    bool inWindows = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = titleBarTrimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            inWindows = line == "[Windows]";
            continue;
        }
        const auto eq = line.find('=');
        if (!inWindows || eq == std::string_view::npos) continue;
        std::string_view key = titleBarTrimmed(line.substr(0, eq));
        // A key may carry flags such as "[$i]" (immutable).
        if (const auto flags = key.find('['); flags != std::string_view::npos) key = titleBarTrimmed(key.substr(0, flags));
        if (key == "TitlebarDoubleClickCommand") command = titleBarTrimmed(line.substr(eq + 1));
    }
    if (!command || *command == "Maximize") return TitleBarAction::maximize;
    if (*command == "Minimize") return TitleBarAction::minimize;
    if (*command == "Shade") return TitleBarAction::shade;
    if (*command == "Nothing") return TitleBarAction::nothing;
    return TitleBarAction::other;
}

struct DesktopTitleBarClick::Impl {
    std::function<std::optional<std::string>()> managerName;
    TitleBarSetting setting;
    TitleBarAction action = TitleBarAction::other;
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
    std::unique_ptr<QFileSystemWatcher> watcher;
    QString kwinrc;
    GSettings* settings = nullptr;
    gulong settingsHandler = 0;

    struct Handlers {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> list;
    };
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();

    explicit Impl(std::function<std::optional<std::string>()> name) : managerName(std::move(name)) {}
    ~Impl() { unwatch(); }

    static void gsettingsChanged(GSettings*, const char*, gpointer self) { static_cast<Impl*>(self)->changed(); }

    void unwatch() {
        if (settings) {
            if (settingsHandler) g_signal_handler_disconnect(settings, settingsHandler);
            g_object_unref(settings);
        }
        settings = nullptr;
        settingsHandler = 0;
        watcher.reset();
    }

    void watchGSettings() {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, setting.place.c_str(), TRUE) : nullptr;
        if (!schema) {
            wendrix::Log::write("org.fenro.platform", "title bar", "the schema " + setting.place + " is not installed");
            return;
        }
        if (g_settings_schema_has_key(schema, setting.key.c_str())) {
            settings = g_settings_new_full(schema, nullptr, nullptr);
            settingsHandler = g_signal_connect(settings, "changed", G_CALLBACK(&Impl::gsettingsChanged), this);
        }
        g_settings_schema_unref(schema);
    }

    // KDE writes the file anew and renames it into place: the folder's notice brings it back.
    void watchKWin() {
        kwinrc = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kwinrc");
        watcher = std::make_unique<QFileSystemWatcher>();
        const QString folder = QFileInfo(kwinrc).absolutePath();
        if (QFileInfo(folder).isDir()) watcher->addPath(folder);
        if (QFile::exists(kwinrc)) watcher->addPath(kwinrc);
        const auto again = [this] {
            if (QFile::exists(kwinrc) && !watcher->files().contains(kwinrc)) watcher->addPath(kwinrc);
            changed();
        };
        QObject::connect(watcher.get(), &QFileSystemWatcher::fileChanged, receiver.get(), again);
        QObject::connect(watcher.get(), &QFileSystemWatcher::directoryChanged, receiver.get(), again);
    }

    TitleBarAction read() const {
        switch (setting.store) {
        case TitleBarSetting::Store::none: return TitleBarAction::other;
        case TitleBarSetting::Store::gsettings: {
            if (!settings) return TitleBarAction::other;
            gchar* value = g_settings_get_string(settings, setting.key.c_str());
            const TitleBarAction out = gsettingsTitleBarAction(value ? value : "");
            g_free(value);
            return out;
        }
        case TitleBarSetting::Store::kwin: {
            QFile file(kwinrc);
            return kwinTitleBarAction(file.open(QIODevice::ReadOnly) ? stdbytes(file.readAll()) : std::string());
        }
        }
        return TitleBarAction::other;
    }

    void changed() {
        const TitleBarAction now = read();
        if (now == action) return;
        action = now;
        const auto copy = handlers->list;
        for (const auto& [id, h] : copy) h();
    }

    void follow() {
        unwatch();
        setting = TitleBarSetting::of(managerName ? managerName().value_or(std::string()) : std::string());
        if (setting.store == TitleBarSetting::Store::gsettings) watchGSettings();
        if (setting.store == TitleBarSetting::Store::kwin) watchKWin();
        changed();
    }
};

DesktopTitleBarClick::DesktopTitleBarClick(std::function<std::optional<std::string>()> managerName)
    : impl_(std::make_unique<Impl>(std::move(managerName))) {
    impl_->follow();
}

DesktopTitleBarClick::~DesktopTitleBarClick() = default;

TitleBarAction DesktopTitleBarClick::doubleClick() { return impl_->action; }

Subscription DesktopTitleBarClick::onChanged(std::function<void()> handler) {
    const auto id = impl_->handlers->next++;
    impl_->handlers->list.emplace(id, std::move(handler));
    std::weak_ptr<Impl::Handlers> weak = impl_->handlers;
    return Subscription([weak, id] {
        if (auto h = weak.lock()) h->list.erase(id);
    });
}

void DesktopTitleBarClick::managerChanged() { impl_->follow(); }

} // namespace platform::qt
