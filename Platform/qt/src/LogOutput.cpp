/*
 * Routes log lines to the system journal's socket, and Qt's messages into the same log.
 * toJournalWhenDetached() examines standard error and the socket, and if wantsJournal() agrees,
 * toJournal() installs a sink that sends each line as one datagram. A line the socket does not
 * take goes to standard error instead.
 */
#include "platform/qt/LogOutput.h"

#include "wendrix/basics/Log.h"
#include "platform/qt/QtText.h"

#include <QString>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform::qt::LogOutput {

using platform::qt::stdstr;

namespace {

// Writes one field in the journal's native format. A plain value becomes NAME=value; one with a
// line break needs its length up front, so "a\nb" is the name, a newline, the size 3 in eight
// bytes, then the value. Both forms end in a newline.
void field(std::string& out, std::string_view name, std::string_view value) {
    out.append(name);
    if (value.find('\n') == std::string_view::npos) {
        out.push_back('=');
        out.append(value);
    } else {
        out.push_back('\n');
        std::uint64_t size = value.size();
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xff)); // little-endian
        out.append(value);
    }
    out.push_back('\n');
}

// The socket, closed with the last sink that holds it.
struct Socket {
    int fd = -1;
    sockaddr_un address{};
    socklen_t length = 0;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

void qtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    wendrix::Log::write("qt", "qt", stdstr(qFormatLogMessage(type, context, message)));
}

} // namespace

bool wantsJournal(bool standardErrorIsTerminal, bool standardErrorIsFile, bool journalRuns) {
    // With standard error on a pipe, for example, and the journal's socket present, this is true.
    return !standardErrorIsTerminal && !standardErrorIsFile && journalRuns;
}

std::string journalEntry(std::string_view program, std::string_view subsystem, std::string_view category,
                         std::string_view line) {
    std::string out;
    field(out, "PRIORITY", "6");
    field(out, "SYSLOG_IDENTIFIER", program);
    field(out, "FENRO_SUBSYSTEM", subsystem);
    field(out, "FENRO_CATEGORY", category);
    std::string message;
    // Category "net" and line "up" give "[net] up", so the category shows even where only the
    // message is displayed.
    message.append("[").append(category).append("] ").append(line);
    field(out, "MESSAGE", message);
    return out;
}

bool toJournal(const std::string& socket) {
    auto s = std::make_shared<Socket>();
    // The path must leave room for its terminating zero, hence >= and not >.
    if (socket.size() >= sizeof s->address.sun_path) return false;
    s->fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s->fd < 0) return false;
    s->address.sun_family = AF_UNIX;
    std::memcpy(s->address.sun_path, socket.data(), socket.size());
    // Counts the terminating zero, which the zero-initialised address already holds after the
    // copied path.
    s->length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socket.size() + 1);
    // The sink runs under the log's lock, where asking for the program's name would wait on it: the
    // name is taken now.
    const std::string program = wendrix::Log::program();
    wendrix::Log::setSink([s, program](std::string_view subsystem, std::string_view category, std::string_view line) {
        const std::string entry = journalEntry(program, subsystem, category, line);
        // The socket is never connected: each send names the address, so a journal that restarts
        // at the same path is reached again. MSG_DONTWAIT makes a full queue fail at once instead
        // of holding up the logging thread.
        if (::sendto(s->fd, entry.data(), entry.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&s->address), s->length) == static_cast<ssize_t>(entry.size()))
            return;
        std::string text = wendrix::Log::format(wendrix::Log::stamp(std::chrono::system_clock::now()), program, category, line);
        text.push_back('\n');
        std::fwrite(text.data(), 1, text.size(), stderr);
    });
    return true;
}

bool toJournalWhenDetached() {
    struct stat st {};
    const bool runs = ::stat(journalSocket, &st) == 0 && S_ISSOCK(st.st_mode);
    struct stat err {};
    // If standard error is closed, fstat fails and this is false, so the journal may still be
    // chosen.
    const bool file = ::fstat(STDERR_FILENO, &err) == 0 && S_ISREG(err.st_mode);
    // toJournal() runs only when the journal is wanted; on false the log's sink stays as it was.
    return wantsJournal(::isatty(STDERR_FILENO) == 1, file, runs) && toJournal();
}

void takeQtMessages() { qInstallMessageHandler(&qtMessage); }

} // namespace platform::qt::LogOutput
