/*
 * Chooses the appearance from the desktop portal's colour scheme, the theme name and the palette's
 * window colour, and repaints the widgets when the choice changes. The constructor installs the
 * shared services, subscribes to portal changes, decides once with what is at hand and then asks
 * the portal, whose answer arrives later. Portal replies, portal signals and palette changes all
 * end in decide, which holds the result that the services hand out.
 */
#include "wendrix/views/windows/DesktopKit.h"

#include "wendrix/system/KitServices.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace wendrix {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal wraps its values in variants, sometimes twice.
QVariant unwrapped(QVariant v) {
    // The loop ends at the first plain value; the cap of four bounds how deep it goes.
    for (int depth = 0; depth < 4; ++depth) {
        if (v.canConvert<QDBusVariant>()) {
            v = v.value<QDBusVariant>().variant();
        } else if (v.userType() == qMetaTypeId<QDBusArgument>()) {
            QDBusVariant inner;
            v.value<QDBusArgument>() >> inner;
            v = inner.variant();
        } else {
            break;
        }
    }
    return v;
}

std::optional<std::uint32_t> schemeOf(const QVariant& value) {
    bool ok = false;
    const uint scheme = unwrapped(value).toUInt(&ok);
    // A value that is no number counts as no scheme at all, which differs from a scheme of 0.
    if (!ok) return std::nullopt;
    return scheme;
}

} // namespace

DesktopKit::DesktopKit(platform::MainQueue& queue, platform::Clock& clock, platform::SystemServices& system)
    : system_(system) {
    // The callbacks capture this object, so they must not outlive it; the destructor installs an
    // empty set in their place.
    KitServices::install({&queue, &clock, [this] { return system_.reduceMotion(); }, [this] { return appearance_; },
                          [] {
                              const QScreen* screen = QGuiApplication::primaryScreen();
                              return screen ? screen->refreshRate() : 0.0;
                          }});
    qApp->installEventFilter(this);
    QDBusConnection::sessionBus().connect(portalService, portalPath, portalInterface, QStringLiteral("SettingChanged"), this,
                                          SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    // Deciding before the portal answers gives the first windows a look from the theme and the
    // palette.
    decide();
    askPortal();
}

DesktopKit::~DesktopKit() {
    // The application object may already be gone when this runs.
    if (qApp) qApp->removeEventFilter(this);
    KitServices::install({});
}

void DesktopKit::askPortal() {
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, QStringLiteral("Read"));
    call << appearanceGroup << colorSchemeKey;
    // The call does not block the interface, and it gives up after 2000 milliseconds.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QVariant> reply = *w;
        // On an error the scheme known so far stays in force.
        if (!reply.isError()) {
            portalScheme_ = schemeOf(reply.value());
            decide();
        }
        w->deleteLater();
    });
}

void DesktopKit::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    // The signal reports other settings too, so only the colour scheme is let through.
    if (group != appearanceGroup || key != colorSchemeKey) return;
    portalScheme_ = schemeOf(value.variant());
    decide();
}

bool DesktopKit::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application sees the events of other objects as well, hence the check on the
    // receiver.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) decide();
    return QObject::eventFilter(watched, event);
}

void DesktopKit::decide() {
    AppearanceSignals signals_;
    signals_.portalColorScheme = portalScheme_;
    signals_.themeName = system_.themeName();
    signals_.windowLightness = QGuiApplication::palette().color(QPalette::Window).lightness();
    const Appearance decided = signals_.decide();
    if (decided == appearance_) return;
    // Stored before the repaint and the signal, so whoever asks for the appearance in response
    // gets the new one.
    appearance_ = decided;
    for (QWidget* w : QApplication::allWidgets()) w->update();
    Q_EMIT appearanceChanged();
}

} // namespace wendrix
