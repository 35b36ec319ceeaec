#pragma once

#include "platform/DesktopCalls.h"

#include <QDBusConnection>

#include <functional>

class QFileDialog;
class QUrl;

namespace platform {

// The desktop calls over Qt: addresses open with QDesktopServices, files are shown through the
// file manager's D-Bus interface (org.freedesktop.FileManager1, asked without waiting; when no file
// manager answers, their folder opens),
// the panels are Qt's own file dialogs, run modally, and quitting leaves the event loop through
// QCoreApplication::quit, so the application's ending work runs. Needs a QApplication.
class QtDesktopCalls final : public DesktopCalls {
public:
    // `bus` is where the file manager is asked; `openFolder` opens a folder when none answers
    // (QDesktopServices when not given).
    explicit QtDesktopCalls(QDBusConnection bus = QDBusConnection::sessionBus(), std::function<void(const QUrl&)> openFolder = {});

    bool open(const std::string& address) override;
    void reveal(const std::vector<std::filesystem::path>& files) override;
    std::vector<std::filesystem::path> openPanel(const OpenAsk& ask) override;
    std::optional<std::filesystem::path> savePanel(const SaveAsk& ask) override;
    void quit() override;

    // How the panels are set up from what they ask (tests look at the dialog).
    static void configure(QFileDialog& dialog, const OpenAsk& ask);
    static void configure(QFileDialog& dialog, const SaveAsk& ask);

private:
    QDBusConnection bus_;
    std::function<void(const QUrl&)> openFolder_;
};

} // namespace platform
