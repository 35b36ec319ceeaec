/*
 * Keeps recent log lines in memory and sends them to a sink or standard error. Both write levels
 * pass through keepAndWrite, which stores the entry, filters debug lines and outputs the rest, all
 * under one mutex. writeUnlocked is a separate path that skips the mutex, the kept lines and the
 * sink. None of these paths escapes its text; that is a separate step for the caller.
 */
#include "wendrix/basics/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>

#include <unistd.h>

namespace wendrix {

namespace {
// The log's state lives to the process's very end, never destroyed: a thread of the program may
// still write a line while `exit` runs the destructors of statics (Qt's X11 platform ends the
// process with exit(1) from under the event loop when the X server goes away, while the X11
// notice thread logs the lost connection).
std::mutex& lock() {
    static auto* m = new std::mutex;
    return *m;
}
Log::Sink& sink() {
    static auto* s = new Log::Sink;
    return *s;
}
// Set once at start, before other threads write; read without the lock by `writeUnlocked`.
std::string& programName() {
    static auto* name = new std::string(program_invocation_short_name ? program_invocation_short_name : "");
    return *name;
}
std::deque<Log::Entry>& kept() {
    static auto* entries = new std::deque<Log::Entry>;
    return *entries;
}
// The length of the UTF-8 sequence at `i` and its code point; 0 when the bytes are not UTF-8
// (overlong forms and surrogates included).
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    std::size_t n = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF, so
    // no branch takes them.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: 0xC3 0xA9 gives 3, then 3 * 64 + 41 = 233, which
        // is U+00E9.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The lead byte alone does not rule these out: 0xE0 0x80 0x80 is overlong, and 0xF4 0x90 0x80
    // 0x80 lies past the last code point.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return n;
}

// Characters that end a line, are invisible controls or turn the direction of text in a viewer.
bool needsEscape(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
           cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

} // namespace

std::string Log::escaped(std::string_view text) {
    std::string out;
    std::size_t count = 0;
    std::size_t i = 0;
    char buffer[12];
    while (i < text.size()) {
        // The limit counts characters read, not bytes written, so no escape is cut in half. Text
        // of exactly the limit ends the loop first and gets no ellipsis.
        if (count == escapedLimit) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        char32_t cp = 0;
        const std::size_t n = decodeUtf8(text, i, cp);
        if (n == 0) {
            // Only one byte is consumed, so decoding resumes at the next and valid text after a
            // damaged sequence survives.
            std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
            out += buffer;
            i += 1;
        } else {
            // Doubling the backslash keeps a literal backslash and n in the text distinct from an
            // escaped line feed.
            if (cp == '\\') out += "\\\\";
            else if (cp == '\n') out += "\\n";
            else if (cp == '\r') out += "\\r";
            else if (cp == '\t') out += "\\t";
            else if (needsEscape(cp)) {
                // Four digits are enough, as needsEscape accepts nothing above U+2069.
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(cp));
                out += buffer;
            } else {
                out.append(text.substr(i, n));
            }
            i += n;
        }
        ++count;
    }
    return out;
}

namespace {

// Atomic because it is set and read without the mutex; relaxed order suffices as the flag guards
// no other data.
std::atomic<bool>& detailsShown() {
    static std::atomic<bool> shown{false};
    return shown;
}

void keepAndWrite(std::string_view subsystem, std::string_view category, std::string_view line, Log::Level level) {
    std::lock_guard guard(lock());
    auto& entries = kept();
    // Dropping the oldest entry before adding keeps the queue within the limit.
    if (entries.size() == Log::recentLimit) entries.pop_front();
    entries.push_back(Log::Entry{std::chrono::system_clock::now(), std::string(subsystem), std::string(category), std::string(line), level});
    // This comes after the entry is stored, so `recent` returns debug lines even while they are
    // not shown.
    if (level == Log::Level::debug && !detailsShown().load(std::memory_order_relaxed)) return;
    if (sink()) {
        // The mutex is held here and is not recursive: a sink that calls `write`, `recent` or
        // `setSink` would deadlock.
        sink()(subsystem, category, line);
        return;
    }
    // Uses the stored entry's time, so the printed stamp matches the one from `recent`.
    std::string text = Log::format(Log::stamp(entries.back().time), programName(), category, line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace

void Log::write(std::string_view subsystem, std::string_view category, std::string_view line) {
    keepAndWrite(subsystem, category, line, Level::info);
}

void Log::debug(std::string_view subsystem, std::string_view category, std::string_view line) {
    keepAndWrite(subsystem, category, line, Level::debug);
}

void Log::setShowsDebug(bool shows) { detailsShown().store(shows, std::memory_order_relaxed); }

bool Log::showsDebug() { return detailsShown().load(std::memory_order_relaxed); }

std::string Log::format(const Stamp& t, std::string_view program, std::string_view category, std::string_view line) {
    char time[40];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute, t.second,
                  t.millisecond);
    std::string text(time);
    text.reserve(text.size() + program.size() + category.size() + line.size() + 5);
    text.append(" ").append(program).append(" [").append(category).append("] ").append(line);
    return text;
}

Log::Stamp Log::stamp(std::chrono::system_clock::time_point time) {
    const auto since = time.time_since_epoch();
    // Floor keeps the milliseconds between 0 and 999 before 1970 too: -0.25 s splits into -1 s and
    // 750 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&whole, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
    return Stamp{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, int(ms)};
}

void Log::setProgram(std::string name) {
    std::lock_guard guard(lock());
    programName() = std::move(name);
}

std::string Log::program() {
    std::lock_guard guard(lock());
    return programName();
}

// Never waits for the mutex, so it works even while another thread holds it. The program name is
// read unguarded, so `setProgram` must not run at the same time.
void Log::writeUnlocked(std::string_view category, std::string_view line) {
    std::string text = format(stamp(std::chrono::system_clock::now()), programName(), category, line);
    text.push_back('\n');
    std::size_t at = 0;
    while (at < text.size()) {
        // `write` may take only part of the text, so the loop goes on from `at`. A signal
        // interruption is retried; any other error drops the remainder silently.
        const ssize_t n = ::write(STDERR_FILENO, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += static_cast<std::size_t>(n);
    }
}

std::vector<Log::Entry> Log::recent() {
    std::lock_guard guard(lock());
    // Returns a copy made under the lock, oldest first, so the caller can read it while other
    // threads log.
    return {kept().begin(), kept().end()};
}

// Returns the previous sink so that the caller can put it back; an empty sink restores output to
// standard error.
Log::Sink Log::setSink(Sink s) {
    std::lock_guard guard(lock());
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace wendrix
