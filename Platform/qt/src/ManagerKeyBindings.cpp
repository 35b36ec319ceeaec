/*
 * Maps a window manager's name to the places that hold its key bindings and follows those places
 * for changes. The constructor and managerChanged() both run Impl::watch, which asks for the name,
 * drops the old subscriptions and makes new ones: GSettings signals for schemas, D-Bus signals for
 * an xfconf channel. Both kinds of news end in the same `changed` callback as one line of text.
 * The handlers hold the address of Impl, so it must stay in place while they are connected.
 */
#include "platform/qt/ManagerKeyBindings.h"
#include "platform/qt/QtText.h"

#include "wendrix/basics/Log.h"

#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <gio/gio.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform::qt {

namespace managerkeys {

std::string lowered(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

void note(const std::string& line) { wendrix::Log::write("org.fenro.platform", "window manager keys", line); }

const QString xfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString xfconfInterface = QStringLiteral("org.xfce.Xfconf");

} // namespace managerkeys


// The first match wins, so the order counts: "mutter (muffin)" also starts with "mutter" and
// "metacity (marco)" with "metacity", and both must be caught before those broader tests. An
// unknown name gives empty places, which watch() takes as nothing to follow.
KeyBindingPlaces KeyBindingPlaces::of(std::string_view managerName) {
    const std::string name = managerkeys::lowered(managerName);
    if (name.starts_with("xfwm4")) return {{}, "xfce4-keyboard-shortcuts", "/xfwm4/"};
    // marco names itself "Metacity (Marco)"; Cinnamon's muffin "Mutter (Muffin)", with bindings
    // of its own this watch does not know.
    if (name.find("muffin") != std::string::npos) return {};
    if (name.find("marco") != std::string::npos) return {{"org.mate.Marco.global-keybindings", "org.mate.Marco.window-keybindings"}, {}, {}};
    if (name.starts_with("metacity")) return {{"org.gnome.desktop.wm.keybindings", "org.gnome.metacity.keybindings"}, {}, {}};
    if (name.starts_with("mutter") || name.starts_with("gnome shell"))
        return {{"org.gnome.desktop.wm.keybindings", "org.gnome.mutter.keybindings"}, {}, {}};
    return {};
}

// Receives xfconfd's signals (QtDBus calls slots by name).
class ManagerKeysReceiver : public QObject {
    Q_OBJECT
public:
    explicit ManagerKeysReceiver(std::function<void(const QString&, const QString&)> heard) : heard_(std::move(heard)) {}

public Q_SLOTS:
    // The new value is left out: listeners learn which property changed, not what it became.
    void propertyChanged(const QString& channel, const QString& property, const QDBusVariant&) { heard_(channel, property); }
    void propertyRemoved(const QString& channel, const QString& property) { heard_(channel, property); }

private:
    std::function<void(const QString&, const QString&)> heard_;
};

struct ManagerKeyBindings::Impl {
    std::function<std::optional<std::string>()> managerName;
    std::function<void(const std::string&)> changed;
    QDBusConnection bus;
    KeyBindingPlaces places;
    // One followed schema, with a reference to its settings that unwatch() gives back. It is held
    // by pointer because GLib keeps its address as handler data, which must not move when the
    // vector grows.
    struct Watched {
        GSettings* settings = nullptr;
        gulong handler = 0;
        std::string schema;
        Impl* owner = nullptr;
    };
    std::vector<std::unique_ptr<Watched>> watched;
    // Made when an xfconf channel is first followed, then kept: unwatch() disconnects it but does
    // not destroy it.
    std::unique_ptr<ManagerKeysReceiver> receiver;
    bool xfconfWatched = false;

    Impl(std::function<std::optional<std::string>()> name, std::function<void(const std::string&)> c, QDBusConnection b)
        : managerName(std::move(name)), changed(std::move(c)), bus(std::move(b)) {}
    ~Impl() { unwatch(); }

    static void gsettingsChanged(GSettings*, const char* key, gpointer data) {
        auto* w = static_cast<Watched*>(data);
        w->owner->changed(w->schema + " " + (key ? key : ""));
    }

    // Disconnects each handler before its Watched is freed, as a settings object kept alive
    // elsewhere could still call it. A second call finds an empty list and a false flag and does
    // nothing.
    void unwatch() {
        for (const auto& w : watched) {
            if (w->handler) g_signal_handler_disconnect(w->settings, w->handler);
            g_object_unref(w->settings);
        }
        watched.clear();
        if (xfconfWatched) {
            // Path, interface, signal, receiver and slot must be the same as in the connect call
            // of watch(), or QtDBus finds no connection to remove.
            bus.disconnect(QString(), managerkeys::xfconfPath, managerkeys::xfconfInterface, QStringLiteral("PropertyChanged"), receiver.get(),
                           SLOT(propertyChanged(QString, QString, QDBusVariant)));
            bus.disconnect(QString(), managerkeys::xfconfPath, managerkeys::xfconfInterface, QStringLiteral("PropertyRemoved"), receiver.get(),
                           SLOT(propertyRemoved(QString, QString)));
            xfconfWatched = false;
        }
    }

    void heard(const QString& channel, const QString& property) {
        // The signals arrive for every xfconf channel, so the selection is made here. With the
        // prefix "/xfwm4/", a property "/xfwm4/custom/a" is passed on and "/commands/custom/a" is
        // dropped.
        if (places.xfconfChannel.empty() || stdstr(channel) != places.xfconfChannel) return;
        const std::string p = stdstr(property);
        if (!p.starts_with(places.xfconfPrefix)) return;
        changed("xfconf " + places.xfconfChannel + " " + p);
    }

    // With `always` false, unchanged places keep their subscriptions untouched. A manager without
    // a name counts as one with empty places, so the old subscriptions are dropped and none are
    // made.
    void watch(bool always) {
        const auto name = managerName();
        KeyBindingPlaces now = name ? KeyBindingPlaces::of(*name) : KeyBindingPlaces{};
        if (!always && now == places) return;
        unwatch();
        places = std::move(now);
        if (!places.empty()) {
            std::string where;
            for (const std::string& schema : places.schemas) where += (where.empty() ? "" : ", ") + schema;
            if (!places.xfconfChannel.empty()) where += (where.empty() ? "xfconf " : ", xfconf ") + places.xfconfChannel + " " + places.xfconfPrefix;
            // `name` holds a value here, since without one the places would be empty.
            managerkeys::note("following " + *name + "'s key bindings in " + where);
        }
        GSettingsSchemaSource* source = places.schemas.empty() ? nullptr : g_settings_schema_source_get_default();
        for (const std::string& schemaName : places.schemas) {
            // Looked up first because GSettings aborts the program when asked for a schema that is
            // not installed. TRUE also searches the parent sources.
            GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaName.c_str(), TRUE) : nullptr;
            if (!schema) {
                managerkeys::note("the schema " + schemaName + " is not installed");
                continue;
            }
            auto w = std::make_unique<Watched>();
            // The null arguments choose the default backend and the schema's own path.
            w->settings = g_settings_new_full(schema, nullptr, nullptr);
            w->schema = schemaName;
            w->owner = this;
            w->handler = g_signal_connect(w->settings, "changed", G_CALLBACK(&Impl::gsettingsChanged), w.get());
            // Gives back only the reference from the lookup; the settings object holds its own.
            g_settings_schema_unref(schema);
            watched.push_back(std::move(w));
        }
        if (!places.xfconfChannel.empty()) {
            if (!receiver)
                receiver = std::make_unique<ManagerKeysReceiver>([this](const QString& c, const QString& p) { heard(c, p); });
            // QtDBus finds the slot's argument types by their names, which only a registered type has.
            qRegisterMetaType<QDBusVariant>();
            // The empty service name accepts the signal from whichever sender emits it on this
            // path and interface.
            xfconfWatched = bus.connect(QString(), managerkeys::xfconfPath, managerkeys::xfconfInterface, QStringLiteral("PropertyChanged"), receiver.get(),
                                        SLOT(propertyChanged(QString, QString, QDBusVariant)));
            bus.connect(QString(), managerkeys::xfconfPath, managerkeys::xfconfInterface, QStringLiteral("PropertyRemoved"), receiver.get(),
                        SLOT(propertyRemoved(QString, QString)));
            if (!xfconfWatched) managerkeys::note("xfconf's change signal cannot be followed");
        }
    }
};

ManagerKeyBindings::ManagerKeyBindings(std::function<std::optional<std::string>()> managerName,
                                       std::function<void(const std::string&)> changed, QDBusConnection bus)
    : impl_(std::make_unique<Impl>(std::move(managerName), std::move(changed), std::move(bus))) {
    // The first run must not compare: empty places would equal the initial ones and return early.
    impl_->watch(true);
}

ManagerKeyBindings::~ManagerKeyBindings() = default;

void ManagerKeyBindings::managerChanged() { impl_->watch(false); }

// The reference lasts as long as this object, but managerChanged() may replace what it refers to.
const KeyBindingPlaces& ManagerKeyBindings::places() const { return impl_->places; }

} // namespace platform::qt

#include "ManagerKeyBindings.moc"
