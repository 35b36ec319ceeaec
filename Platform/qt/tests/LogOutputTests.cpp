/*
 * Checks when log lines should go to the systemd journal, how an entry is laid out byte by byte,
 * and where lines end up once the journal's socket is the log's sink. The first two tests call
 * functions that depend on their arguments alone; the other two send through a real datagram
 * socket in a temporary folder. The log's sink and program name and Qt's message handler and
 * pattern belong to the whole process, so the tests put them back before their final checks.
 */
#include "platform/qt/LogOutput.h"

#include "wendrix/basics/Log.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::qt {
namespace {

// The second to fourth rows each flip one condition of the first, which shows that any one of them
// is enough to turn the journal down.
TEST(LogOutput, GoesToTheJournalOnlyWithoutATerminalOrAFileAndWhileTheJournalRuns) {
    struct Case { bool terminal, file, journal, wanted; };
    for (const Case& c : std::vector<Case>{
             {false, false, true, true},   // started by the session bus or the desktop: a pipe, a socket or nothing
             {true, false, true, false},   // from a terminal
             {false, true, true, false},   // into a file given to it
             {false, false, false, false}, // no journal
             {true, false, false, false},
         })
        EXPECT_EQ(LogOutput::wantsJournal(c.terminal, c.file, c.journal), c.wanted) << c.terminal << c.file << c.journal;
}

TEST(LogOutput, AJournalEntryNamesTheProgramAndCarriesTheLineAsItIs) {
    EXPECT_EQ(LogOutput::journalEntry("fenro", "org.fenro.platform", "session", "the screen locked"),
              "PRIORITY=6\nSYSLOG_IDENTIFIER=fenro\nFENRO_SUBSYSTEM=org.fenro.platform\nFENRO_CATEGORY=session\n"
              "MESSAGE=[session] the screen locked\n");
    // A line feed would end the field: such a value goes with its length, eight bytes, lowest first.
    const std::string two = LogOutput::journalEntry("fenro", "s", "c", "one\ntwo");
    // "[c] one\ntwo" is 4 + 7 = 11 bytes, hence 0x0b; the closing line feed is not counted. The
    // explicit 8 keeps the zero bytes, at which a plain C string would end.
    const std::string message = std::string("MESSAGE\n") + std::string("\x0b\0\0\0\0\0\0\0", 8) + "[c] one\ntwo\n";
    EXPECT_TRUE(two.ends_with(message)) << two;
}

// A datagram socket standing in for the journal's, in a folder of the test's own.
struct FakeJournal {
    std::filesystem::path folder;
    std::string path;
    // -1 while no socket is open; the tests check for it before going on.
    int fd = -1;
    FakeJournal() {
        char tmpl[] = "/tmp/fenro-journal-XXXXXX";
        folder = ::mkdtemp(tmpl);
        path = (folder / "socket").string();
        // Datagrams keep their bounds, so one recv gives exactly one entry.
        fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // The struct starts zeroed and the last byte is left alone, so the path stays terminated
        // even if it is cut.
        std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~FakeJournal() {
        if (fd >= 0) ::close(fd);
        std::filesystem::remove_all(folder);
    }
    // The next entry, waiting at most a second.
    std::string next() {
        timeval wait{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // A timeout or an error gives an empty string, which then fails the caller's search
        // instead of hanging the test.
        return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
    }
};

TEST(LogOutput, LinesAndQtsMessagesReachTheJournalOneEntryEach) {
    FakeJournal journal;
    ASSERT_GE(journal.fd, 0) << "no socket at " << journal.path;
    const std::string program = wendrix::Log::program();
    wendrix::Log::setProgram("fenro");
    ASSERT_TRUE(LogOutput::toJournal(journal.path));
    wendrix::Log::write("org.fenro.platform", "session", "the screen locked");
    const std::string entry = journal.next();
    LogOutput::takeQtMessages();
    // A pattern of the test's own: "qt-warning: " in the entry shows that Qt's formatting was
    // applied before the line was logged.
    qSetMessagePattern(QStringLiteral("qt-%{type}: %{message}"));
    qWarning("QColor::setAlphaF: invalid value %d", 2);
    const std::string warned = journal.next();
    qInstallMessageHandler(nullptr);
    // Qt's default pattern, written out because Qt has no call that returns the current one.
    qSetMessagePattern(QStringLiteral("%{if-category}%{category}: %{endif}%{message}"));
    wendrix::Log::setSink(nullptr);
    wendrix::Log::setProgram(program);

    // The line feeds on both sides make this match a whole field, not part of a longer one.
    EXPECT_NE(entry.find("\nSYSLOG_IDENTIFIER=fenro\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMESSAGE=[session] the screen locked\n"), std::string::npos) << entry;
    EXPECT_NE(warned.find("\nMESSAGE=[qt] qt-warning: QColor::setAlphaF: invalid value 2\n"), std::string::npos) << warned;
}

// Closing the socket leaves its file in place, so toJournal still succeeds, but a datagram sent
// there is refused. The fallback to standard error is thus decided when a line is written.
TEST(LogOutput, ALineTheJournalDoesNotTakeGoesToStandardError) {
    FakeJournal journal;
    ASSERT_GE(journal.fd, 0);
    ::close(journal.fd);
    // Keeps the destructor from closing a descriptor number that may by then belong to something
    // else.
    journal.fd = -1; // nobody reads there now
    ASSERT_TRUE(LogOutput::toJournal(journal.path));
    ::testing::internal::CaptureStderr();
    wendrix::Log::write("s", "cat", "kept on standard error");
    const std::string err = ::testing::internal::GetCapturedStderr();
    wendrix::Log::setSink(nullptr);
    EXPECT_NE(err.find(" [cat] kept on standard error\n"), std::string::npos) << err;
}

} // namespace
} // namespace platform::qt
