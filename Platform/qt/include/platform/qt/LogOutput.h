#pragma once

#include <string>
#include <string_view>

namespace platform::qt {

// Where the program's log lines go, and Qt's own messages among them.
namespace LogOutput {

// The systemd journal's socket for native entries.
inline constexpr const char* journalSocket = "/run/systemd/journal/socket";

// Whether the lines go to the journal: the program was not started from a terminal (its standard
// error is none), its standard error is no file either (one given to it, such as a test's log or
// the session's ~/.xsession-errors, keeps the lines), and the journal runs.
bool wantsJournal(bool standardErrorIsTerminal, bool standardErrorIsFile, bool journalRuns);
// One entry in the journal's native protocol: the identifier `program`, priority info, the
// subsystem and category as fields of their own and "[category] line" as the message. A value
// with a line feed in it goes with its length, as the protocol asks.
std::string journalEntry(std::string_view program, std::string_view subsystem, std::string_view category,
                         std::string_view line);

// Every later log line goes to the journal at `socket`, one datagram each, sent without waiting;
// a line the journal does not take (gone, or its queue full) goes to standard error as before.
// False, and nothing changed, when no datagram socket can be made.
bool toJournal(const std::string& socket = journalSocket);
// For the program's start: to the journal when `wantsJournal` says so for this process; whether
// it went there.
bool toJournalWhenDetached();
// Qt's messages become log lines of the category "qt", their text as Qt's message pattern
// (QT_MESSAGE_PATTERN) makes it.
void takeQtMessages();

} // namespace LogOutput

} // namespace platform::qt
