/*
 * Turns Qt's messages about a lost Wayland connection into log lines that name KWin. Once
 * nameInLog has stored the log and installed handle, Qt's messages pass through handle, which
 * tests them with lineFor and then hands them to the handler that was in place before.
 */
#include "platform/kwin/KWinEnd.h"

#include "platform/qt/QtText.h"

#include <QtGlobal>

#include <utility>

namespace platform::kwin {

namespace {

// The toolkit's lines as its Wayland connection ends (Qt's Wayland platform), each followed by
// the process's end.
constexpr std::string_view broke = "The Wayland connection broke";
constexpr std::string_view failed = "The Wayland connection experienced a fatal error: ";

std::function<void(const std::string&)>& endLog() {
    static std::function<void(const std::string&)> log;
    return log;
}

QtMessageHandler& before() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug and info messages skip the test, yet still reach the earlier handler below, unchanged.
    if (endLog() && type != QtDebugMsg && type != QtInfoMsg)
        if (const auto line = KWinEnd::lineFor(platform::qt::stdstr(message))) endLog()(*line);
    if (before()) before()(type, context, message);
}

} // namespace

std::optional<std::string> KWinEnd::lineFor(std::string_view qtMessage) {
    if (qtMessage.starts_with(broke)) return std::string("kwin: KWin has ended (the Wayland connection to it broke): the program ends with it");
    // What follows the prefix is kept as the reason: a message ending in "error: Protocol error"
    // gives "failed (Protocol error)".
    if (qtMessage.starts_with(failed))
        return "kwin: the Wayland connection to KWin failed (" + std::string(qtMessage.substr(failed.size())) +
               "): the program ends, as the toolkit cannot go on without it";
    return std::nullopt;
}

void KWinEnd::nameInLog(std::function<void(const std::string&)> log) {
    endLog() = std::move(log);
    before() = qInstallMessageHandler(&handle);
}

} // namespace platform::kwin
