/*
 * Puts a tray icon on the session bus as a StatusNotifierItem and tracks whether a host shows it.
 * The public class forwards to Link, which owns the Object that hosts read and call. Showing runs
 * as a chain of calls that do not wait: request a bus name, register it with the watcher, ask the
 * watcher whether it has a host; that last answer alone can turn `shown` on. Two counters, for the
 * wish and for the watcher's owner, mark late answers as stale. Clicks travel back from Object
 * through Link to onActivated. Replies and signals need a running event loop.
 */
#include "platform/qt/StatusNotifierItem.h"

#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QtEndian>

#include <atomic>

namespace platform::qt {

// One picture of the icon as the protocol carries it: width, height and ARGB32 pixels in network
// byte order.
struct StatusNotifierPixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};
using StatusNotifierPixmaps = QList<StatusNotifierPixmap>;

// The tooltip as the protocol carries it: an icon name, its pictures, a title and a text.
struct StatusNotifierToolTip {
    QString iconName;
    StatusNotifierPixmaps pixmaps;
    QString title;
    QString text;
};

} // namespace platform::qt

// The macro specialises a template of Qt's global namespace, so platform::qt has to be closed
// around it.
Q_DECLARE_METATYPE(platform::qt::StatusNotifierPixmap)
Q_DECLARE_METATYPE(platform::qt::StatusNotifierToolTip)

namespace platform::qt {

// The order of the fields is the wire format, signature (iiay): changing it here or in the reader
// alone breaks the exchange with hosts.
QDBusArgument& operator<<(QDBusArgument& out, const StatusNotifierPixmap& p) {
    out.beginStructure();
    out << p.width << p.height << p.bytes;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, StatusNotifierPixmap& p) {
    in.beginStructure();
    in >> p.width >> p.height >> p.bytes;
    in.endStructure();
    return in;
}

// Signature (sa(iiay)ss): the list in the middle is written element by element with the picture's
// own operator.
QDBusArgument& operator<<(QDBusArgument& out, const StatusNotifierToolTip& t) {
    out.beginStructure();
    out << t.iconName << t.pixmaps << t.title << t.text;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, StatusNotifierToolTip& t) {
    in.beginStructure();
    in >> t.iconName >> t.pixmaps >> t.title >> t.text;
    in.endStructure();
    return in;
}

namespace {

const QString sniWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString sniWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString sniItemPath = QStringLiteral("/StatusNotifierItem");
const QString sniBusService = QStringLiteral("org.freedesktop.DBus");
const QString sniBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString sniProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// In milliseconds. When it runs out the reply is an error message, so a waiting callback still
// runs and takes its failure branch.
constexpr int sniCallMs = 5000;

// The sizes hosts draw icons at; each gets a picture of its own, so none is scaled by the host.
constexpr int sniPictureSides[] = {16, 22, 24, 32, 48, 64};

// A null icon gives an empty list, and a size the icon cannot draw is left out.
StatusNotifierPixmaps picturesOf(const QIcon& icon) {
    StatusNotifierPixmaps out;
    if (icon.isNull()) return out;
    for (const int side : sniPictureSides) {
        // The ratio 1.0 keeps the picture in plain pixels whatever the screen's scaling. The icon
        // may still yield less than the side asked for, so the width and height below come from
        // the image.
        const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        // Four bytes a pixel, so 22 by 22 takes 1936 bytes. They can start uninitialized because
        // the loops below write each one.
        StatusNotifierPixmap p{image.width(), image.height(), QByteArray(image.width() * image.height() * 4, Qt::Uninitialized)};
        auto* to = reinterpret_cast<quint32*>(p.bytes.data());
        for (int y = 0; y < image.height(); ++y) {
            // Rows are fetched one at a time, while `to` runs on without a break: the result has
            // no padding between rows.
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // The pixel 0xFF102030 goes out as the bytes FF 10 20 30, alpha first, on a machine of
            // either byte order.
            for (int x = 0; x < image.width(); ++x) *to++ = qToBigEndian<quint32>(row[x]);
        }
        out.append(p);
    }
    return out;
}

// QtDBus can carry these types in properties only after they are registered. The static makes this
// happen once, however many items are created.
void registerTypes() {
    static const bool done = [] {
        qDBusRegisterMetaType<StatusNotifierPixmap>();
        qDBusRegisterMetaType<StatusNotifierPixmaps>();
        qDBusRegisterMetaType<StatusNotifierToolTip>();
        return true;
    }();
    (void)done;
}

// Numbers the items of this process so that each asks for a name of its own: the first in process
// 1234 is org.kde.StatusNotifierItem-1234-1.
std::atomic<int> sniItems{0};

} // namespace

// The object hosts read and call: the item's properties, its activation methods and the signals
// that tell a host to read a property again.
class StatusNotifierItem::Object : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QString IconName READ empty)
    Q_PROPERTY(platform::qt::StatusNotifierPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(platform::qt::StatusNotifierPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(platform::qt::StatusNotifierPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(platform::qt::StatusNotifierToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)

public:
    explicit Object(QString id) : id_(std::move(id)) {}

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return id_; }
    QString title() const { return title_; }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    // Shared by the name properties this item has no value for: the icon travels as pictures, not
    // as a theme name.
    QString empty() const { return {}; }
    StatusNotifierPixmaps iconPixmap() const { return pictures_; }
    StatusNotifierPixmaps noPixmaps() const { return {}; }
    // Built from the title at each read, which is why setTitle announces the tooltip as well.
    StatusNotifierToolTip toolTip() const { return {QString(), {}, title_, QString()}; }
    // Tells hosts that a click is to call Activate instead of opening a menu.
    bool itemIsMenu() const { return false; }

    void setPictures(StatusNotifierPixmaps pictures) {
        // Stored before the signal, because a host may answer it by reading IconPixmap at once.
        pictures_ = std::move(pictures);
        Q_EMIT NewIcon();
    }
    void setTitle(const QString& title) {
        if (title == title_) return;
        title_ = title;
        Q_EMIT NewTitle();
        Q_EMIT NewToolTip();
    }

    std::function<void(std::optional<QPoint>)> activated;

public Q_SLOTS:
    void Activate(int x, int y) { tell(x, y); }
    void SecondaryActivate(int x, int y) { tell(x, y); }
    void ContextMenu(int x, int y) { tell(x, y); }
    // Accepted and ignored, so a host that sends wheel turns gets no error for them.
    void Scroll(int, const QString&) {}

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    void tell(int x, int y) {
        // The point 0,0 is taken as a host that gives no position and becomes nullopt; 0,5 is
        // passed on as a point.
        if (activated) activated(x == 0 && y == 0 ? std::nullopt : std::optional<QPoint>(QPoint(x, y)));
    }

    QString id_;
    QString title_;
    StatusNotifierPixmaps pictures_;
};

// The item's standing on the bus: its name, the watcher's owner, the registration and the host.
// An answer about the name is dropped once the wish changed after it was asked, an answer of the
// watcher's once the wish or the watcher's owner changed.
class StatusNotifierItem::Link : public QObject {
    Q_OBJECT
public:
    // `owners_` is built from the member `bus_`, since the parameter has been moved from by then;
    // this relies on `bus_` being declared before it.
    Link(QString id, std::function<void(const std::string&)> log, QDBusConnection bus)
        : bus_(std::move(bus)), log_(std::move(log)), object_(std::move(id)),
          service_(QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(QCoreApplication::applicationPid()).arg(++sniItems)),
          owners_(sniWatcherService, bus_, QDBusServiceWatcher::WatchForOwnerChange) {
        registerTypes();
        object_.activated = [this](std::optional<QPoint> at) {
            if (onActivated) onActivated(at);
        };
        // Without a bus the link stays idle: setVisible still records the wish, but `shown`
        // remains false.
        if (!bus_.isConnected()) {
            say("no session bus (" + stdstr(bus_.lastError().message()) + "): no StatusNotifierItem host can show the tray icon");
            return;
        }
        // Exported before any name is requested, so a host that sees the name finds the object
        // behind it.
        bus_.registerObject(sniItemPath, &object_, QDBusConnection::ExportAllContents);
        // The watcher's signals are taken from whoever sends them and kept when they come from its
        // owner now: a subscription by its name would have the bus library ask for the owner with
        // a call that waits.
        for (const char* member : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
            bus_.connect(QString(), sniWatcherPath, sniWatcherService, QString::fromLatin1(member), this, SLOT(hostsChanged(QDBusMessage)));
        connect(&owners_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this](const QString&, const QString&, const QString& now) {
            watcherOwnerIs(now);
        });
        // The service watcher reports changes only, so the present owner is asked for once, after
        // the connections are made and no change can slip between.
        askWatcherOwner();
    }

    ~Link() override {
        if (!bus_.isConnected()) return;
        bus_.unregisterObject(sniItemPath);
        if (nameHeld_) release();
    }

    void setVisible(bool visible) {
        if (visible == wanted_) return;
        wanted_ = visible;
        // Counted up before askName, which stores the count with its call. Show, hide and show
        // again make wishes 1, 2 and 3: the answer to the first request finds 3 and is dropped.
        ++wish_;
        if (!bus_.isConnected()) return;
        if (visible) {
            // Until the first answer about the owner, an empty name means not known yet;
            // watcherOwnerIs reports a missing watcher then. The name is requested even without a
            // watcher, ready for one that starts later.
            if (knowsOwner_ && watcherOwner_.isEmpty()) sayNoWatcher();
            askName();
        } else {
            if (nameHeld_) release();
            nameHeld_ = false;
            setRegistered(false, false);
        }
    }

    QDBusConnection bus_;
    std::function<void(const std::string&)> log_;
    Object object_;
    QString service_;
    bool wanted_ = false;
    bool shown = false;
    // Empty until the first setIcon, so the first icon always gets through, a null one included.
    std::optional<qint64> iconKey_;
    std::function<void(std::optional<QPoint>)> onActivated;
    std::function<void()> onShownChanged;

public Q_SLOTS:
    void hostsChanged(const QDBusMessage& message) {
        // The sender arrives as a unique bus name, which is the form `watcherOwner_` holds. Before
        // registration the signal can be skipped, as askHost follows the registration anyway.
        if (watcherOwner_.isEmpty() || message.service() != watcherOwner_ || !registered_) return;
        askHost();
    }

private:
    void say(const std::string& line) {
        // A line equal to the one before is not logged again, so repeated host signals do not fill
        // the log.
        if (log_ && line != lastLine_) log_("tray icon: " + line);
        lastLine_ = line;
    }

    // What an answer must still fit to be taken.
    enum class Fits { anything, wish, wishAndWatcher };
    // Calls `message` without waiting and hands the reply to `then` if it still fits.
    void call(QDBusMessage message, Fits fits, std::function<void(const QDBusMessage&)> then) {
        // A service that is not running must answer with an error, not be started by the question.
        message.setAutoStartService(false);
        // Being a child of this Link, a pending call is deleted with it, and its callback cannot
        // reach a destroyed object.
        auto* waiting = new QDBusPendingCallWatcher(bus_.asyncCall(message, sniCallMs), this);
        // The captures copy both counters as the call is made; the checks below compare these
        // copies with the members as they stand when the reply arrives.
        connect(waiting, &QDBusPendingCallWatcher::finished, this, [this, waiting, fits, wish = wish_, watch = watch_, then = std::move(then)] {
            // Comes before the early returns so that dropped answers are freed too. Deletion waits
            // for the event loop, so the reply can still be read below.
            waiting->deleteLater();
            if (fits != Fits::anything && wish != wish_) return;
            if (fits == Fits::wishAndWatcher && watch != watch_) return;
            then(waiting->reply());
        });
    }

    void askWatcherOwner() {
        QDBusMessage ask = QDBusMessage::createMethodCall(sniBusService, sniBusPath, sniBusService, QStringLiteral("GetNameOwner"));
        ask << sniWatcherService;
        call(ask, Fits::anything, [this](const QDBusMessage& reply) {
            // The owner's change may have been heard first: it is the newer word.
            if (knowsOwner_) return;
            // An error here is the bus saying that nobody owns the name, which counts as an empty
            // owner.
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) watcherOwnerIs(reply.arguments().front().toString());
            else watcherOwnerIs(QString());
        });
    }

    void watcherOwnerIs(const QString& owner) {
        // `knowsOwner_` lets the first answer through even when it is empty and so equals the
        // initial value.
        if (owner == watcherOwner_ && knowsOwner_) return;
        knowsOwner_ = true;
        watcherOwner_ = owner;
        // Raised before registering again, so that the new calls carry the new count. When a
        // watcher restarts, its owner goes from :1.20 to empty to :1.57: the count rises twice,
        // and answers from :1.20 no longer fit.
        ++watch_;
        setRegistered(false, false);
        if (owner.isEmpty()) {
            if (wanted_) sayNoWatcher();
            return;
        }
        registerWithWatcher();
    }

    void sayNoWatcher() {
        say("no StatusNotifierItem watcher (org.kde.StatusNotifierWatcher) on the session bus: the icon is registered with one "
            "when it starts");
    }

    void askName() {
        QDBusMessage ask = QDBusMessage::createMethodCall(sniBusService, sniBusPath, sniBusService, QStringLiteral("RequestName"));
        // The cast matters: the bus expects an unsigned flag, and a plain int would give the call
        // another signature. With this flag a taken name is refused at once instead of queued for.
        ask << service_ << uint(4); // DBUS_NAME_FLAG_DO_NOT_QUEUE
        call(ask, Fits::wish, [this](const QDBusMessage& reply) {
            // 1: the primary owner now; 4: it was already.
            const uint answer = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() ? reply.arguments().front().toUInt() : 0;
            // Errors and malformed replies were turned into 0 above, so they end as refused, like
            // a name that is taken.
            nameHeld_ = answer == 1 || answer == 4;
            if (!nameHeld_) {
                say("the bus name " + stdstr(service_) + " was refused (" +
                    (reply.type() == QDBusMessage::ErrorMessage ? stdstr(reply.errorMessage()) : "taken") +
                    "): no StatusNotifierItem host can show the icon");
                return;
            }
            registerWithWatcher();
        });
    }

    // Sent without a callback, since the destructor calls it too and no one is left to hear the
    // reply.
    void release() {
        QDBusMessage give = QDBusMessage::createMethodCall(sniBusService, sniBusPath, sniBusService, QStringLiteral("ReleaseName"));
        give << service_;
        give.setAutoStartService(false);
        bus_.asyncCall(give, sniCallMs);
    }

    void registerWithWatcher() {
        // Both askName and watcherOwnerIs end here. Whichever of the name and the watcher comes
        // last passes this test; the earlier call returns quietly.
        if (!wanted_ || !nameHeld_ || watcherOwner_.isEmpty()) return;
        // Addressed to the owner's unique name, so the call cannot reach a successor that `watch_`
        // has not counted yet.
        QDBusMessage reg = QDBusMessage::createMethodCall(watcherOwner_, sniWatcherPath, sniWatcherService, QStringLiteral("RegisterStatusNotifierItem"));
        reg << service_;
        call(reg, Fits::wishAndWatcher, [this](const QDBusMessage& reply) {
            if (reply.type() != QDBusMessage::ReplyMessage) {
                say("the StatusNotifierItem watcher " + stdstr(watcherOwner_) + " refused the icon: " + stdstr(reply.errorMessage()));
                return;
            }
            // Set before the host is asked about, so that a host signal arriving in between is
            // already acted on. `shown` waits for the answer.
            registered_ = true;
            askHost();
        });
    }

    void askHost() {
        QDBusMessage ask = QDBusMessage::createMethodCall(watcherOwner_, sniWatcherPath, sniProperties, QStringLiteral("Get"));
        ask << sniWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
        call(ask, Fits::wishAndWatcher, [this](const QDBusMessage& reply) {
            QVariant v = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() ? reply.arguments().front() : QVariant();
            // Properties.Get wraps its value in a D-Bus variant, which has to be opened before the
            // type can be checked.
            if (v.canConvert<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
            // A failed or non-boolean answer counts as no host, while the registration itself
            // stands.
            setRegistered(true, v.metaType().id() == QMetaType::Bool && v.toBool());
        });
    }

    // The one place that changes `shown`. Going from (false, false) to (true, false) logs the
    // registration but notifies no one; (true, true) then flips `shown` and calls onShownChanged.
    void setRegistered(bool registered, bool host) {
        registered_ = registered;
        const bool now = registered && host;
        if (registered) {
            say(host ? "shown by the StatusNotifierItem host of the watcher " + stdstr(watcherOwner_) + " as " + stdstr(service_)
                     : "registered with the StatusNotifierItem watcher " + stdstr(watcherOwner_) +
                           ", which has no host: shown once a host registers with it");
        }
        if (now == shown) return;
        shown = now;
        if (onShownChanged) onShownChanged();
    }

    QDBusServiceWatcher owners_;
    // The unique name of the watcher's connection, empty while there is none or its owner is not
    // known yet.
    QString watcherOwner_;
    bool knowsOwner_ = false;
    bool nameHeld_ = false;
    bool registered_ = false;
    unsigned wish_ = 0, watch_ = 0;
    std::string lastLine_;
};

StatusNotifierItem::StatusNotifierItem(QString id, std::function<void(const std::string&)> log, QDBusConnection bus)
    : link_(std::make_unique<Link>(std::move(id), std::move(log), std::move(bus))) {
    // The handler is looked up at each click, so it may be set or replaced after construction.
    link_->onActivated = [this](std::optional<QPoint> at) {
        if (onActivated) onActivated(at);
    };
    link_->onShownChanged = [this] {
        if (onShownChanged) onShownChanged();
    };
}

// Defined here because destroying `link_` needs the complete Link type.
StatusNotifierItem::~StatusNotifierItem() = default;

void StatusNotifierItem::setIcon(const QIcon& icon) {
    // The same icon again draws nothing anew and tells the hosts nothing.
    if (link_->iconKey_ == icon.cacheKey()) return;
    link_->iconKey_ = icon.cacheKey();
    link_->object_.setPictures(picturesOf(icon));
}

void StatusNotifierItem::setTitle(const QString& title) { link_->object_.setTitle(title); }

void StatusNotifierItem::setVisible(bool visible) { link_->setVisible(visible); }

// What was asked for last, even if no host shows it.
bool StatusNotifierItem::visible() const { return link_->wanted_; }

bool StatusNotifierItem::shown() const { return link_->shown; }

// Fixed at construction, and returned whether or not the bus has granted it.
QString StatusNotifierItem::service() const { return link_->service_; }

} // namespace platform::qt

#include "StatusNotifierItem.moc"
