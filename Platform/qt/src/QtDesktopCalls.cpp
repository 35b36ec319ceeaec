/*
 * Carries out desktop requests through Qt: opening addresses, showing files in the file manager,
 * file panels and quitting. The panels block in a nested event loop until the user answers, while
 * reveal() returns at once and deals with the D-Bus answer later. Each panel is set up by its
 * configure() overload before it is shown.
 */
#include "platform/qt/QtDesktopCalls.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileDialog>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace platform {

using platform::qt::stdstr;
namespace {

using platform::qt::qstr;

// "*.json" for "json" or ".json"; a media type ("application/json") is left to Qt's own table.
QStringList nameFilters(const std::vector<std::string>& types) {
    QStringList patterns;
    for (const auto& type : types) {
        if (type.find('/') != std::string::npos) continue;
        // Drops one leading dot, so "json" and ".json" both become "*.json"; a lone "." leaves
        // nothing and is skipped.
        const QString ext = qstr(type.starts_with('.') ? type.substr(1) : type);
        if (!ext.isEmpty()) patterns << "*." + ext;
    }
    return patterns;
}

void restrictTypes(QFileDialog& dialog, const std::vector<std::string>& types) {
    if (types.empty()) return;
    QStringList mimeTypes;
    for (const auto& type : types) {
        if (type.find('/') != std::string::npos) mimeTypes << qstr(type);
    }
    if (!mimeTypes.isEmpty()) dialog.setMimeTypeFilters(mimeTypes);
    const QStringList patterns = nameFilters(types);
    // Joined by spaces, the patterns form one filter that accepts them all: "json" and "txt" give
    // "*.json *.txt".
    if (!patterns.isEmpty()) dialog.setNameFilter(patterns.join(' '));
}

void bringForward(QFileDialog& dialog) {
    // Set before show(), because a change of modality has no effect on a visible window.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

} // namespace

QtDesktopCalls::QtDesktopCalls(QDBusConnection bus, std::function<void(const QUrl&)> openFolder)
    : bus_(std::move(bus)), openFolder_(std::move(openFolder)) {
    if (!openFolder_) openFolder_ = [](const QUrl& folder) { QDesktopServices::openUrl(folder); };
}

bool QtDesktopCalls::open(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(qstr(address)));
}

void QtDesktopCalls::reveal(const std::vector<std::filesystem::path>& files) {
    // The fallback below reads files.front(), which needs at least one file.
    if (files.empty()) return;
    QStringList uris;
    for (const auto& file : files) uris << QUrl::fromLocalFile(qstr(file.string())).toString();
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    call << uris << QString();
    // No file manager answers (none runs, or it fails): open the folder of the first file instead.
    const QUrl folder = QUrl::fromLocalFile(qstr(files.front().parent_path().string()));
    // Asked without blocking, with five seconds for the answer. The application owns the watcher,
    // and the callback holds its own copy of openFolder_, so neither depends on this object still
    // existing.
    auto* asking = new QDBusPendingCallWatcher(bus_.asyncCall(call, 5000), QCoreApplication::instance());
    QObject::connect(asking, &QDBusPendingCallWatcher::finished, asking, [asking, folder, openFolder = openFolder_] {
        asking->deleteLater();
        // A timeout is reported as an error too, so a file manager that stays silent also leads to
        // the folder.
        if (asking->isError()) openFolder(folder);
    });
}

void QtDesktopCalls::configure(QFileDialog& dialog, const OpenAsk& ask) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ask.folders) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setFileMode(ask.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    // Qt's dialog offers "New Folder" unless it is read-only.
    dialog.setOption(QFileDialog::ReadOnly, !ask.canCreateFolders);
    // File types mean nothing when folders are chosen, so they are ignored then.
    if (!ask.folders) restrictTypes(dialog, ask.types);
    if (ask.start) dialog.setDirectory(qstr(ask.start->string()));
    if (ask.message) dialog.setWindowTitle(qstr(*ask.message));
    if (ask.prompt) dialog.setLabelText(QFileDialog::Accept, qstr(*ask.prompt));
}

void QtDesktopCalls::configure(QFileDialog& dialog, const SaveAsk& ask) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user name a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    restrictTypes(dialog, ask.types);
    if (ask.start) dialog.setDirectory(qstr(ask.start->string()));
    // Comes after setDirectory() so that the suggested name is taken in the starting folder.
    dialog.selectFile(qstr(ask.name));
}

std::vector<std::filesystem::path> QtDesktopCalls::openPanel(const OpenAsk& ask) {
    QFileDialog dialog;
    configure(dialog, ask);
    bringForward(dialog);
    // A cancelled panel gives an empty list, where savePanel() gives nullopt.
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<std::filesystem::path> chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.emplace_back(stdstr(file));
    return chosen;
}

std::optional<std::filesystem::path> QtDesktopCalls::savePanel(const SaveAsk& ask) {
    QFileDialog dialog;
    configure(dialog, ask);
    bringForward(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return std::filesystem::path(stdstr(files.front()));
}

void QtDesktopCalls::quit() {
    QCoreApplication::quit();
}

} // namespace platform
