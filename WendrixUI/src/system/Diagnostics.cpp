/*
 * Collects facts about the machine, the app and its recent log and hands them to
 * `DiagnosticReport`, or puts a finished text into a mail link. `Machine::read` does the system
 * access, while the text helpers work on strings passed to them. Sources that cannot be read
 * become empty strings or defaults rather than errors, so a report can still be built.
 */
#include "wendrix/system/Diagnostics.h"

#include "wendrix/identity/Environment.h"
#include "wendrix/system/Links.h"
#include "wendrix/texts/Copy.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <fstream>
#include <sstream>

namespace wendrix {

namespace {

constexpr std::string_view blanks = " \t\r\n";

// Text made only of blanks gives an empty string. The kernel files read below end in a newline,
// which this removes.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

// A file that cannot be opened looks the same as an empty one, and the callers treat both as no
// information.
std::string fileText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A value of os-release: quoted in double or single quotes or not at all; inside double quotes
// and outside quotes a backslash keeps the next character.
std::string unquoted(std::string_view value) {
    // For example, "A \"B\"" with its outer quotes becomes A "B". A backslash at the very end has
    // nothing to keep and is copied as it is.
    std::string out;
    char quote = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quote == '\'') {
            // Inside single quotes only the closing quote is special, so backslashes and double
            // quotes are copied.
            if (c == '\'') quote = 0;
            else out.push_back(c);
        } else if (c == '\\' && i + 1 < value.size()) {
            out.push_back(value[++i]);
        } else if (c == '"') {
            // Opens or closes a double-quoted part; the quote itself is not copied.
            quote = quote == '"' ? 0 : '"';
        } else if (c == '\'' && quote == 0) {
            quote = '\'';
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Asks the user database first, then the `USER` variable, and otherwise gives an empty name.
// `pw_name` points into the local buffer, so the name has to be copied into a string before the
// function returns.
std::string loginName() {
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER")) return user;
    return {};
}

} // namespace

Diagnostics::Machine Diagnostics::Machine::read() {
    Machine machine;
    std::string osRelease = fileText("/etc/os-release");
    // The second path is the standard fallback location of the same file.
    if (osRelease.empty()) osRelease = fileText("/usr/lib/os-release");
    utsname names{};
    const std::string kernel = uname(&names) == 0 ? names.release : "";
    machine.system = systemText(osRelease, kernel);
    machine.computer = computerText(fileText("/sys/devices/virtual/dmi/id/sys_vendor"),
                                    fileText("/sys/devices/virtual/dmi/id/product_name"));
    std::array<char, 256> host{};
    // One byte less than the array is offered, so the zero that ends the name survives even if a
    // long host name is cut without one.
    if (gethostname(host.data(), host.size() - 1) == 0) machine.host = host.data();
    machine.user = loginName();
    const Environment environment = Environment::process();
    machine.home = environment.home();
    machine.folders = userFolders(environment);
    return machine;
}

// Reads the live machine and log, then leaves the composing to the overload below. The app id
// doubles as the log subsystem.
std::string Diagnostics::report(const AppContext& context, const std::vector<Field>& fields) {
    return report(context, fields, Machine::read(), logLines(context.appId()));
}

// Machine and log lines are arguments here, so a caller can supply fixed ones; version and build
// still come from the main bundle. Host, user, home and folders go to the builder separately from
// the rows.
std::string Diagnostics::report(const AppContext& context, const std::vector<Field>& fields, const Machine& machine,
                                const std::vector<std::string>& logLines) {
    return DiagnosticReport::build(context.product().name, rows(AppContext::version(), AppContext::build(), machine, fields),
                                   logLines, {machine.host, machine.user, machine.home, machine.folders});
}

std::vector<DiagnosticReport::Folder> Diagnostics::userFolders(const Environment& environment) {
    const std::string home = environment.home();
    const auto folder = [&](const char* variable, const char* underHome, const char* words) -> DiagnosticReport::Folder {
        const auto set = environment.get(variable);
        // A relative path does not count, in line with the XDG base directory rules. With
        // `XDG_DATA_HOME` unset and the home /home/user, the data folder is
        // /home/user/.local/share.
        if (set && set->starts_with('/')) return {*set, words};
        // Without a home the path stays empty, because the suffix alone would name a folder at the
        // root.
        return {home.empty() ? std::string() : home + underHome, words};
    };
    return {
        folder("XDG_CONFIG_HOME", "/.config", "the user's configuration folder"),
        folder("XDG_DATA_HOME", "/.local/share", "the user's data folder"),
        folder("XDG_STATE_HOME", "/.local/state", "the user's state folder"),
        folder("XDG_CACHE_HOME", "/.cache", "the user's cache folder"),
    };
}

// The three fixed rows come first and the caller's fields follow in their order. A bundle that
// states neither value gives "1.0 ()" as the version.
std::vector<Diagnostics::Field> Diagnostics::rows(std::string_view version, std::string_view build,
                                                  const Machine& machine, const std::vector<Field>& fields) {
    std::vector<Field> rows{
        {"Version", std::string(version) + " (" + std::string(build) + ")"},
        {"System", machine.system},
        {"Computer", machine.computer},
    };
    rows.insert(rows.end(), fields.begin(), fields.end());
    return rows;
}

std::string Diagnostics::systemText(std::string_view osRelease, std::string_view kernelRelease) {
    // Stays in use when there is no `PRETTY_NAME` line or its value is empty.
    std::string name = "Linux";
    std::istringstream lines{std::string(osRelease)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view key = "PRETTY_NAME=";
        if (line.starts_with(key)) {
            // Blanks are trimmed before the quotes are removed, so those inside the quotes are
            // kept. If the key appears more than once, the last value that is not empty wins.
            const std::string value = unquoted(trimmed(std::string_view(line).substr(key.size())));
            if (!value.empty()) name = value;
        }
    }
    return name + ", kernel " + trimmed(kernelRelease);
}

std::string Diagnostics::computerText(std::string_view vendor, std::string_view product) {
    const std::string maker = trimmed(vendor);
    const std::string model = trimmed(product);
    // When one part is missing the other stands alone, without a stray space.
    if (maker.empty() || model.empty()) return maker + model;
    return maker + " " + model;
}

// Keeps only entries of this subsystem at exactly the info level, in the order `Log::recent` gives
// them.
std::vector<std::string> Diagnostics::logLines(std::string_view subsystem) {
    std::vector<std::string> lines;
    for (const Log::Entry& entry : Log::recent())
        if (entry.subsystem == subsystem && entry.level == Log::Level::info) lines.push_back(logLine(entry));
    return lines;
}

std::string Diagnostics::logLine(const Log::Entry& entry) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(entry.time);
    std::tm local{};
    // Fills a local struct instead of the shared one `localtime` uses, so other threads cannot
    // overwrite it.
    localtime_r(&seconds, &local);
    // The formatted time needs nine bytes with its closing zero, so it always fits.
    std::array<char, 16> time{};
    std::strftime(time.data(), time.size(), "%H:%M:%S", &local);
    return std::string(time.data()) + " " + entry.category + ": " + entry.line;
}

std::string Diagnostics::mailAddress(const AppContext& context, std::string_view text) {
    const std::string subject =
        Copy::Diagnostics::subject(context.product().name, AppContext::version(), AppContext::build());
    return Links::mail(context.config(), subject, text);
}

// False when there is no opener; otherwise the opener's own answer.
bool Diagnostics::mail(const AppContext& context, std::string_view text, const SystemCalls& calls) {
    return calls.open && calls.open(mailAddress(context, text));
}

} // namespace wendrix
