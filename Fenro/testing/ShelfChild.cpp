// A small program for the shelf's crash and hang tests: it runs as one copy of the application
// does (one running copy, recovery at launch, a shelf on the main display with its watchdog) over
// the X server in DISPLAY, and writes what it did, one line at a time, to <folder>/log:
//
//   started <pid> <arguments>    instance primary|forwarded|failed
//   recovered <n>            parked <n>            woke
//
//   --folder DIR       the session file, the relaunch marker, the instance folder and the log
//   --hang SECONDS     once the shelf is up, blocks the main thread this long, then exits
//   --spawn PATH       the program a relaunch starts (default: this one)
//
// Without --hang it serves its event loop until it is killed. Its watchdog checks every quarter
// second and acts after one second without an answer, so the tests take seconds; it watches from
// the moment the shelf is up.

#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/windows/DesktopShelfPort.h"
#include "fenro/windows/Screens.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/SteadyClock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimSessionNotices.h"
#include "platform/x11/X11Desktop.h"

#include <QCoreApplication>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Glides end at once without a link; the frame pass after them writes the final frames.
class NoDisplayLink final : public platform::DisplayLink {
public:
    std::optional<platform::Subscription> start(std::function<void()>) override { return std::nullopt; }
};

void note(const std::filesystem::path& log, const std::string& line) {
    std::ofstream out(log, std::ios::app);
    out << line << '\n';
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder;
    double hang = 0;
    std::string spawn = "/proc/self/exe";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--folder") folder = argv[i + 1];
        else if (arg == "--hang") hang = std::stod(argv[i + 1]);
        else if (arg == "--spawn") spawn = argv[i + 1];
    }
    if (folder.empty()) {
        std::fputs("usage: fenro-shelf-child --folder DIR [--hang SECONDS] [--spawn PATH]\n", stderr);
        return 2;
    }
    const auto log = folder / "log";
    const auto file = folder / "shelf-session.json";
    std::string started = "started " + std::to_string(::getpid());
    for (int i = 1; i < argc; ++i) started += std::string(" ") + argv[i];
    note(log, started);

    QCoreApplication app(argc, argv);
    platform::SingleInstance instance(QString::fromStdString((folder / "instance").string()));
    const auto role = instance.claim({}, 3000);
    note(log, std::string("instance ") + (role == platform::SingleInstance::Role::primary     ? "primary"
                                          : role == platform::SingleInstance::Role::forwarded ? "forwarded"
                                                                                              : "failed"));
    if (role != platform::SingleInstance::Role::primary) return role == platform::SingleInstance::Role::forwarded ? 0 : 1;

    platform::qt::QtMainQueue queue;
    platform::qt::SteadyClock clock;
    std::string why;
    const auto desktop = platform::x11::X11Desktop::open(queue, {}, &why);
    if (!desktop) {
        std::fprintf(stderr, "fenro-shelf-child: %s\n", why.c_str());
        return 2;
    }
    platform::SimDesktop noOwnWindows;
    platform::SimSessionNotices notices;
    NoDisplayLink link;
    const fenro::WindowLayer layer{*desktop, *desktop, *desktop, noOwnWindows, clock};
    auto port = std::make_shared<fenro::DesktopShelfPort>(layer, fenro::DesktopShelfPort::Notices{*desktop, notices, queue},
                                                     [](fenro::ShelfPort::Pid) { return true; });

    note(log, "recovered " + std::to_string(fenro::ShelfEngine::recoverSession(*port, file, fenro::Screens::displays(*desktop))));

    fenro::ShelfWatchdog::Options options;
    options.checkEvery = 0.25;
    options.stuckAfter = 1.0;
    options.marker = folder / "shelf-relaunch";
    options.end = [marker = options.marker, spawn] { fenro::ShelfWatchdog::relaunchAndExit(marker, spawn); };
    auto dog = std::make_unique<fenro::ShelfWatchdog>(queue, std::move(options));
    fenro::ShelfWatchdog& watchdog = *dog;
    fenro::ShelfEngine engine(
        port, [] { return fenro::FenroSettings{}; },
        [&desktop] {
            fenro::DisplaySnapshot snapshot;
            snapshot.desk.displays = fenro::Screens::displays(*desktop);
            snapshot.identifiers = {"main"};
            return snapshot;
        },
        file, fenro::ShelfEngine::Services{clock, queue, link, *desktop, *desktop},
        std::move(dog));
    // The watchdog watches the hang this copy was told to have, from the moment its shelf is up:
    // not its start, which on a loaded machine may hold the main thread past its second.
    watchdog.stop();
    engine.startOnDisplay("main");
    // Every write carried out and every landing it reported taken in (and written to the file).
    for (int pass = 0; pass < 3; ++pass) {
        (void)port->waitForWrites();
        QCoreApplication::processEvents();
    }
    note(log, "parked " + std::to_string(engine.parked().size()));
    watchdog.start();

    if (hang > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(hang));
        note(log, "woke");
        return 0;
    }
    return QCoreApplication::exec();
}
