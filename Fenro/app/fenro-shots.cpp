// fenro-shots: the snapshot gallery. Writes a PNG of every view in each of its states, as listed
// by the kit's and the application's shot files, for review by eye.
//
//   fenro-shots [--list] [--scale N] [FOLDER] [NAME-PREFIX...]
//
// FOLDER defaults to build/shots; with prefixes only the shots whose names start with one of them
// are written. With --scale the views are drawn at that screen scale (Qt's scale factor), as on a
// desktop of so many device pixels to each of Qt's: a scale of 2 writes pictures twice as wide
// and twice as high, which show whether the views stay sharp there.

#include "FenroShots.h"
#include "wendrix/basics/Log.h"
#include "WendrixViewShots.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "fenro/app/glyphs/FenroIcon.h"
#include "wendrix/views/ViewHarness.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

QtMessageHandler qtDefault = nullptr;

// The offscreen platform warns at every fixed-size window it shows that it cannot pass size hints
// on (it has no window manager to pass them to): a line per such view, none of them news. Every
// other message of Qt's goes on as before.
void withoutSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    if (qtDefault) qtDefault(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qtDefault = qInstallMessageHandler(&withoutSizeHintNotes);
    // The views' controllers log as they would in the program (the log window's shots show those
    // lines); here they are no news, and the program's output is its own lines.
    wendrix::Log::setSink([](std::string_view, std::string_view, std::string_view) {});
    // The scale is Qt's from the start: it is read as the application is made.
    std::vector<char*> args(argv, argv + argc);
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (std::string(args[i]) != "--scale") continue;
        const double scale = i + 1 < args.size() ? std::atof(args[i + 1]) : 0;
        if (!(scale > 0)) {
            std::fprintf(stderr, "fenro-shots: --scale takes a number above 0\n");
            return 1;
        }
        qputenv("QT_SCALE_FACTOR", args[i + 1]);
        args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
        break;
    }
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();
    QApplication app(argc, argv);
    // The program's icon, as the program sets it: the settings header shows it.
    QApplication::setWindowIcon(fenro::FenroIcon::icon());
    wendrix::ViewHarness& harness = wendrix::ViewHarness::shared();

    bool list = false;
    QString folder = QStringLiteral("build/shots");
    std::vector<std::string> prefixes;
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") list = true;
        else if (!folderGiven) folder = QString::fromLocal8Bit(argv[i]), folderGiven = true;
        else prefixes.push_back(a);
    }

    wendrix::ShotBook book;
    wendrix::shots::addKitShots(book);
    fenro::shots::addAppShots(book);
    for (const std::string& name : book.duplicates()) std::fprintf(stderr, "fenro-shots: the name %s is taken twice\n", name.c_str());
    if (!book.duplicates().empty()) return 1;

    if (!list && !QDir().mkpath(folder)) {
        std::fprintf(stderr, "fenro-shots: cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }
    int written = 0;
    for (const auto& shot : book.shots()) {
        bool wanted = prefixes.empty();
        for (const auto& prefix : prefixes) wanted = wanted || shot.name.rfind(prefix, 0) == 0;
        if (!wanted) continue;
        if (list) {
            std::printf("%s\n", shot.name.c_str());
            continue;
        }
        harness.reset();
        const QImage image = wendrix::ShotBook::render(shot);
        const QString file = QDir(folder).filePath(platform::qt::qstr(shot.name) + QStringLiteral(".png"));
        if (image.isNull() || !image.save(file)) {
            std::fprintf(stderr, "fenro-shots: cannot write %s\n", qPrintable(file));
            return 1;
        }
        ++written;
    }
    if (!list) std::printf("fenro-shots: %d pictures in %s\n", written, qPrintable(folder));
    return 0;
}
