// fenro-shots: the snapshot gallery. Writes a PNG of every view in each of its states, as listed
// by the kit's and the application's shot files, for review by eye.
//
//   fenro-shots [--list] [FOLDER] [NAME-PREFIX...]
//
// FOLDER defaults to build/shots; with prefixes only the shots whose names start with one of them
// are written.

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

#include <cstdio>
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
