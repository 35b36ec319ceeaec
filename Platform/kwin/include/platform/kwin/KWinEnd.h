#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::kwin {

// KWin's end under the program. In Plasma's Wayland session KWin is the compositor: when it ends,
// the program's Wayland connection breaks and the toolkit ends the process at once, with a line
// of its own about the connection. The program's own log names KWin's end first.
struct KWinEnd {
    // The program's line for the toolkit's message `qtMessage` about its Wayland connection;
    // none for any other message.
    static std::optional<std::string> lineFor(std::string_view qtMessage);
    // From now on the toolkit's message that its Wayland connection broke is preceded in the log
    // by `log`'s line naming KWin's end (on the thread the toolkit says it on). Call after the log
    // takes the toolkit's messages, once.
    static void nameInLog(std::function<void(const std::string& line)> log);
};

} // namespace platform::kwin
