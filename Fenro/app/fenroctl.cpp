// fenroctl: the automation actions and queries of a running Fenro, from scripts and terminals,
// over the session bus. Plain-text output; exit 0 when what was asked happened, else a reason on
// standard error and a status that tells why (see CtlUsage::help). Whatever it prints that it did
// not write itself (an argument, a name, the running copy's words) is shown escaped.

#include "ctl/CtlBus.h"
#include "ctl/CtlTables.h"
#include "ctl/CtlUsage.h"
#include "fenro/app/automation/TerminalText.h"
#include "fenro/controller/automation/FenroIntentError.h"
#include "fenro/controller/automation/LayoutNames.h"
#include "fenro/controller/automation/SideChoice.h"
#include "fenro/controller/automation/TileLayout.h"
#include "fenro/controller/automation/WindowChoice.h"
#include "fenro/shelf/ShelfCommand.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fenro::FenroIntentError;
using fenro::TerminalText;
using fenro::ctl::CtlBus;
using fenro::ctl::CtlTables;
using fenro::ctl::CtlUsage;
using Arguments = std::vector<CtlBus::Argument>;

// The commands, as the help lists them.
constexpr std::string_view commands[] = {"move",   "restore", "tile",    "side",       "ignore",       "shortcuts",
                                         "workspace", "shelf", "column", "layouts", "workspaces", "shelf-actions"};

// Exit statuses a script can tell apart; the last two as sysexits.h names them.
constexpr int exitNoAnswer = 3;    // the window manager did not answer Fenro in time
constexpr int exitNotRunning = 69; // EX_UNAVAILABLE: no Fenro on the session bus
constexpr int exitStarting = 75;   // EX_TEMPFAIL: Fenro is there, its controller not yet

// A line of fenroctl's own on standard error (text from outside in it already shown safe).
int fail(const std::string& text, int status = 1) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return status;
}

// The running copy's own words for its answer.
std::string wordsOf(const CtlBus::Reply& reply) { return TerminalText::shown(reply.errorMessage); }

// What a name that is none of Fenro's says after it, with the query that lists them.
std::string notOneOf(const char* what, const char* query) {
    return std::string("(it is not one of Fenro's ") + what + ": `fenroctl " + query + "` lists them)";
}

int unknownLayout(const std::string& name) { return CtlUsage::misuse("move", "unknown layout", name, notOneOf("layouts", "layouts")); }

// The answers every call may have in common: Fenro not there or not ready, no bus; nothing for
// the others.
std::optional<int> unreachable(CtlBus::Answer answer, const CtlBus::Reply& reply) {
    switch (answer) {
    case CtlBus::Answer::noBus: return fail(CtlBus::noBusText(), exitNotRunning);
    case CtlBus::Answer::notRunning: return fail("Fenro is not running. Start it, then try again.", exitNotRunning);
    case CtlBus::Answer::notStarted: return fail("Fenro could not be started: " + wordsOf(reply));
    case CtlBus::Answer::starting: return fail(FenroIntentError::of(FenroIntentError::Case::notReady).text(), exitStarting);
    default: return std::nullopt;
    }
}

// Carries out an action of `command` whose argument (if any) is `word`: 0 once it happened.
int action(CtlBus& bus, std::string_view command, const char* method, const Arguments& arguments, const std::string& word = {}) {
    const CtlBus::Reply reply = bus.call(method, arguments);
    const CtlBus::Answer answer = CtlBus::answer(reply);
    if (const auto status = unreachable(answer, reply)) return *status;
    switch (answer) {
    case CtlBus::Answer::done: return 0;
    case CtlBus::Answer::noAnswer:
        return fail(reply.errorMessage.empty() ? std::string("The window manager did not answer in time; the window may still move.")
                                                   : wordsOf(reply),
                    exitNoAnswer);
    case CtlBus::Answer::noLayout:
        if (command == "move") return unknownLayout(word);
        break;
    case CtlBus::Answer::noWorkspace:
        return CtlUsage::misuse(command, "unknown workspace", word, notOneOf("workspaces", "workspaces"));
    default: break;
    }
    return fail(wordsOf(reply));
}

// One entity a query lists, its fields shown safe (a tab or a newline in a name escaped too, so
// each entity stays one line of tab-separated fields).
void print(const std::string& id, const std::string& title, const std::string& subtitle) {
    std::string line = TerminalText::shown(id) + "\t" + TerminalText::shown(title);
    if (!subtitle.empty()) line += "\t" + TerminalText::shown(subtitle);
    std::printf("%s\n", line.c_str());
}

// The entities of a fixed list `rows`: all of them, or those `ids` name in their order (an id that
// names none is left out); how many were printed.
std::size_t print(std::span<const CtlTables::Row> rows, const std::vector<std::string>* ids = nullptr) {
    const auto line = [](std::string_view id, const CtlTables::Row& row) { print(std::string(id), std::string(row.title), std::string(row.subtitle)); };
    if (!ids) {
        for (const auto& row : rows) line(row.id, row);
        return rows.size();
    }
    std::size_t listed = 0;
    for (const auto& id : *ids) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const CtlTables::Row& r) { return r.id == id; });
        if (row == rows.end()) continue;
        line(id, *row);
        ++listed;
    }
    return listed;
}

// A query `command` (its bus method `method`): the running copy's answer, or the fixed lists
// when it is not there. Asked for ids, at least one must be known.
int query(CtlBus& bus, std::string_view command, std::string_view method, const std::vector<std::string>& words) {
    const std::string which = words.empty() ? "all" : words[0];
    if (which != "all" && which != "suggested" && which != "ids") return CtlUsage::misuse(command, "unknown choice", which);
    if (which != "ids" && words.size() > 1) return CtlUsage::misuse(command, "unexpected argument", words[1]);
    if (which == "ids" && words.size() < 2) return CtlUsage::misuse(command, "missing id");
    const std::vector<std::string> ids(words.begin() + std::min<std::size_t>(1, words.size()), words.end());

    const CtlBus::Reply reply = bus.call(method, {which, ids});
    const CtlBus::Answer answer = CtlBus::answer(reply);
    std::size_t listed = 0;
    if (answer == CtlBus::Answer::noBus || answer == CtlBus::Answer::notRunning || answer == CtlBus::Answer::notStarted) {
        const CtlTables& tables = CtlTables::get();
        if (method == "Layouts")
            listed = which == "all"         ? print(tables.layouts)
                     : which == "suggested" ? print(tables.suggestedLayouts)
                                            : print(tables.commands, &ids);
        else if (method == "ShelfActions")
            listed = which == "all"         ? print(tables.shelfActions)
                     : which == "suggested" ? print(tables.suggestedShelfActions)
                                            : print(tables.shelfActions, &ids);
    } else if (const auto status = unreachable(answer, reply)) {
        return *status;
    } else if (answer != CtlBus::Answer::done) {
        return fail(wordsOf(reply));
    } else if (reply.holdsNothing) {
        return fail("Fenro's answer holds nothing.");
    } else {
        for (const auto& row : reply.rows.value_or(std::vector<CtlBus::Row>())) print(row.id, row.title, row.subtitle);
        listed = reply.rows ? reply.rows->size() : 0;
    }
    if (which == "ids" && listed == 0) {
        std::string named;
        for (const auto& id : ids) named += (named.empty() ? "" : " ") + id;
        return fail("nothing matched: " + TerminalText::shown(named, TerminalText::echoed) + " (`fenroctl " + std::string(command) +
                    "` lists the ids)");
    }
    return 0;
}

std::optional<bool> yesNo(const std::string& word) {
    if (word == "yes" || word == "true" || word == "on") return true;
    if (word == "no" || word == "false" || word == "off") return false;
    return std::nullopt;
}

int run(CtlBus& bus, std::vector<std::string> args) {
    while (!args.empty() && args[0] == "--no-autostart") {
        bus.setAutoStart(false);
        args.erase(args.begin());
    }
    if (args.empty()) return CtlUsage::misuse("", "missing command");
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        std::fputs(CtlUsage::help(), stdout);
        return 0;
    }
    if (args[0] == "--version") {
        // The project's version, as the program's info dictionary gives it to fenro --version.
        std::printf("fenroctl %s\n", FENRO_VERSION);
        return 0;
    }
    const std::string command = args[0];
    if (std::find(std::begin(commands), std::end(commands), command) == std::end(commands))
        return CtlUsage::misuse("", command[0] == '-' ? "unknown option" : "unknown command", command);
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    auto argument = [&](std::size_t i, const char* fallback) { return i < rest.size() ? rest[i] : std::string(fallback); };
    // The first argument past the `most` a command takes.
    auto extra = [&](std::size_t most) -> std::optional<int> {
        if (rest.size() <= most) return std::nullopt;
        return CtlUsage::misuse(command, "unexpected argument", rest[most]);
    };

    if (command == "move") {
        if (rest.empty()) return CtlUsage::misuse(command, "missing layout");
        if (const auto status = extra(2)) return *status;
        if (fenro::LayoutNames::check(rest[0])) return unknownLayout(rest[0]);
        const std::string window = argument(1, "front");
        if (!fenro::WindowChoice::fromRaw(window)) return CtlUsage::misuse(command, "unknown window", window);
        return action(bus, command, "MoveWindow", {rest[0], window}, rest[0]);
    }
    if (command == "restore" || command == "shortcuts") {
        if (const auto status = extra(0)) return *status;
        return action(bus, command, command == "restore" ? "RestoreWindow" : "ShowShortcuts", {});
    }
    if (command == "tile") {
        if (const auto status = extra(1)) return *status;
        const std::string layout = argument(0, "grid");
        if (!fenro::TileLayout::fromRaw(layout)) return CtlUsage::misuse(command, "unknown tile layout", layout);
        return action(bus, command, "TileWindows", {layout});
    }
    if (command == "side") {
        if (const auto status = extra(1)) return *status;
        const std::string side = argument(0, "left");
        if (!fenro::SideChoice::fromRaw(side)) return CtlUsage::misuse(command, "unknown side", side);
        return action(bus, command, "SetSideApp", {side});
    }
    if (command == "ignore") {
        if (const auto status = extra(1)) return *status;
        const auto on = yesNo(argument(0, "yes"));
        if (!on) return CtlUsage::misuse(command, "unknown answer", rest[0]);
        return action(bus, command, "IgnoreApp", {*on});
    }
    if (command == "workspace") {
        if (rest.empty()) return CtlUsage::misuse(command, "missing workspace id");
        if (const auto status = extra(1)) return *status;
        return action(bus, command, "RunWorkspace", {rest[0]}, rest[0]);
    }
    if (command == "shelf") {
        if (rest.empty()) return CtlUsage::misuse(command, "missing shelf action");
        if (const auto status = extra(1)) return *status;
        if (!fenro::ShelfCommand::fromRaw(rest[0]))
            return CtlUsage::misuse(command, "unknown shelf action", rest[0], notOneOf("shelf actions", "shelf-actions"));
        return action(bus, command, "ShelfAction", {rest[0]});
    }
    if (command == "column") {
        if (const auto status = extra(1)) return *status;
        const std::string word = argument(0, "1");
        const bool digit = word.size() == 1 && word[0] >= '1' && word[0] <= '9';
        if (!digit) return CtlUsage::misuse(command, "unknown column", word, "(columns are numbered 1 to 9)");
        return action(bus, command, "FocusColumn", {std::int32_t(word[0] - '0')});
    }
    if (command == "layouts") return query(bus, command, "Layouts", rest);
    if (command == "workspaces") return query(bus, command, "Workspaces", rest);
    return query(bus, command, "ShelfActions", rest);
}

} // namespace

int main(int argc, char** argv) {
    CtlBus bus;
    return run(bus, std::vector<std::string>(argv + 1, argv + argc));
}
