// The program: a tray agent on an X11 desktop, one per user session.

#include "fenro/app/AppDelegate.h"
#include "fenro/app/FenroApp.h"
#include "fenro/app/StandInController.h"
#include "platform/qt/QuitSignals.h"
#include "platform/qt/SingleInstance.h"
#include "wendrix/Log.h"
#include "wendrix/MainBundle.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void say(const std::string& line) { std::fprintf(stderr, "fenro: %s\n", line.c_str()); }

// The address argument: the first argument that is not an option.
std::string addressArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!a.empty() && a[0] != '-') return a;
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // Other applications' windows are reached through X11 only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            say("no X11 display: DISPLAY is not set (scripts/run starts a private desktop when it is not)");
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const std::string bundleId = wendrix::MainBundle::identifier();
    QApplication::setApplicationName(QString::fromStdString(bundleId));

    const std::string address = addressArgument(argc, argv);
    platform::SingleInstance instance(platform::SingleInstance::defaultFolder(QString::fromStdString(bundleId)));
    switch (instance.claim(QString::fromStdString(address))) {
    case platform::SingleInstance::Role::forwarded:
        say(address.empty() ? "already running; this copy exits"
                            : "already running; the address went to the running copy and this copy exits");
        return 0;
    case platform::SingleInstance::Role::failed:
        say("cannot make sure that only one copy runs: " + instance.error().toStdString());
        return 1;
    case platform::SingleInstance::Role::primary:
        break;
    }

    fenro::AppDelegate delegate([] { return std::make_unique<fenro::StandInController>(); });

    // Addresses from later starts; a start without one is a reopen.
    instance.onAddress = [&delegate](const QString& forwarded) {
        if (forwarded.isEmpty()) delegate.reopen();
        else delegate.openAddress(forwarded.toStdString());
    };
    if (!address.empty()) delegate.openAddress(address);

    // Termination signals quit through the event loop, so the controller stops as usual.
    platform::QuitSignals quitSignals({SIGTERM, SIGINT});
    quitSignals.onSignal = [&delegate](int signal) {
        delegate.model().log(std::string("quitting on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        QCoreApplication::quit();
    };
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, [&delegate](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) delegate.didBecomeActive();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&delegate] { delegate.willTerminate(); });

    fenro::FenroApp scene(delegate);
    delegate.didFinishLaunching();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        delegate.model().log("no tray host on this desktop: the icon is not shown until one starts");

    app.exec();
    return 0;
}
