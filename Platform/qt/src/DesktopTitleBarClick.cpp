/*
 * Works out what a double click on a title bar does under the running window manager, and tells
 * subscribers when that changes. The manager's name picks a store, a GSettings key or KDE's
 * kwinrc; follow() starts watching it, and its notices lead through changed() to read(), which
 * maps the stored text to a TitleBarAction. The last result is cached, so doubleClick() never
 * touches the store. The manager's name is asked for only at construction and in managerChanged().
 */
#include "platform/qt/DesktopTitleBarClick.h"

#include "DesktopSettingsStores.h"
#include "platform/qt/QtText.h"
#include "wendrix/basics/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>

namespace platform::qt {

TitleBarSetting TitleBarSetting::of(std::string_view managerName) {
    const std::string name = loweredAscii(managerName);
    using S = Store;
    const std::string key = "action-double-click-titlebar";
    // Cinnamon's muffin names itself "Mutter (Muffin)", marco "Metacity (Marco)".
    if (name.find("muffin") != std::string::npos) return {S::gsettings, "org.cinnamon.desktop.wm.preferences", key};
    if (name.find("marco") != std::string::npos) return {S::gsettings, "org.mate.Marco.general", key};
    // Has to come after the two searches above: "mutter (muffin)" also starts with "mutter" and
    // would get GNOME's schema.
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
    // Empty text, as from a key without a value, ends here too, so it is not mistaken for "none".
    return TitleBarAction::other;
}

TitleBarAction kwinTitleBarAction(std::string_view text) {
    const std::optional<std::string_view> command = kdeValue(text, "Windows", "TitlebarDoubleClickCommand");
    // An unset key counts as Maximize, while a value set but not listed here becomes other. The
    // comparison is case-sensitive.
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
    std::unique_ptr<FollowedGSettings> settings;

    struct Handlers {
        std::uint64_t next = 1;
        std::map<std::uint64_t, std::function<void()>> list;
    };
    // Shared so that a Subscription can hold it weakly and be dropped after this object is gone.
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();

    explicit Impl(std::function<std::optional<std::string>()> name) : managerName(std::move(name)) {}
    ~Impl() { unwatch(); }

    // Both watches call back into this Impl, so they end before its other members go, and before
    // follow() picks another store.
    void unwatch() {
        settings.reset();
        watcher.reset();
    }

    void watchGSettings() { settings = FollowedGSettings::open(setting.place, setting.key, "title bar", [this] { changed(); }); }

    // KDE writes the file anew and renames it into place: the folder's notice brings it back.
    void watchKWin() {
        kwinrc = userKWinrc();
        watcher = watchFilesAndFolders(receiver.get(), {kwinrc}, [this] { changed(); });
    }

    TitleBarAction read() const {
        switch (setting.store) {
        case TitleBarSetting::Store::none: return TitleBarAction::other;
        case TitleBarSetting::Store::gsettings: {
            return settings ? gsettingsTitleBarAction(settings->text(setting.key)) : TitleBarAction::other;
        }
        case TitleBarSetting::Store::kwin: {
            // A kwinrc that cannot be opened reads as empty text, which sets no command and so
            // gives maximize.
            QFile file(kwinrc);
            return kwinTitleBarAction(file.open(QIODevice::ReadOnly) ? stdbytes(file.readAll()) : std::string());
        }
        }
        return TitleBarAction::other;
    }

    void changed() {
        const TitleBarAction now = read();
        // A notice may concern another setting in the same file, or swap one unlisted value for
        // another; neither changes the action, so no handler runs.
        if (now == action) return;
        action = now;
        // Handlers run from a copy because one may subscribe or unsubscribe as it runs, which
        // would disturb a walk over the live map. One added meanwhile first runs at the next
        // change.
        const auto copy = handlers->list;
        for (const auto& [id, h] : copy) h();
    }

    void follow() {
        unwatch();
        setting = TitleBarSetting::of(managerName ? managerName().value_or(std::string()) : std::string());
        if (setting.store == TitleBarSetting::Store::gsettings) watchGSettings();
        if (setting.store == TitleBarSetting::Store::kwin) watchKWin();
        // Comes after the watch is set up, since read() goes through the settings or the kwinrc
        // path that the watch has just filled in.
        changed();
    }
};

DesktopTitleBarClick::DesktopTitleBarClick(std::function<std::optional<std::string>()> managerName)
    : impl_(std::make_unique<Impl>(std::move(managerName))) {
    // No handler can be registered yet, so this only fills the cached action.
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
