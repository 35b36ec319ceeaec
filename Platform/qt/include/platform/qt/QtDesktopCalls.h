#pragma once

#include "platform/DesktopCalls.h"

class QFileDialog;

namespace platform {

// The desktop calls over Qt: addresses open with QDesktopServices, files are shown through the
// file manager's D-Bus interface (org.freedesktop.FileManager1; without one their folder opens),
// the panels are Qt's own file dialogs, run modally, and quitting leaves the event loop through
// QCoreApplication::quit, so the application's ending work runs. Needs a QApplication.
class QtDesktopCalls final : public DesktopCalls {
public:
    bool open(const std::string& address) override;
    void reveal(const std::vector<std::filesystem::path>& files) override;
    std::vector<std::filesystem::path> openPanel(const OpenAsk& ask) override;
    std::optional<std::filesystem::path> savePanel(const SaveAsk& ask) override;
    void quit() override;

    // How the panels are set up from what they ask (tests look at the dialog).
    static void configure(QFileDialog& dialog, const OpenAsk& ask);
    static void configure(QFileDialog& dialog, const SaveAsk& ask);
};

} // namespace platform
