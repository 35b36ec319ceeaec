/*
 * Holds fenroctl's fixed words about its command line and prints its misuse reports. Both forms of
 * misuse write what was wrong to standard error, follow it with the usage line looked up for the
 * command, and return 1 for the caller to pass on as exit status. The help is a separate text that
 * does not draw on the table behind the usage lines.
 */
#include "CtlUsage.h"

#include "fenro/app/automation/TerminalText.h"

#include <cstdio>

namespace fenro::ctl {

namespace {

// Each command with what follows it, as its usage line and the help list them.
struct Form {
    std::string_view command;
    // Empty for a command that takes nothing; line() then leaves out the space as well.
    std::string_view arguments;
};
// The help below spells out the same arguments by hand, and fenroctl.cpp has its own list of
// command names, so a changed or added command has to be edited in each.
constexpr Form forms[] = {
    {"move", "<layout> [front|underPointer]"},
    {"restore", ""},
    {"tile", "[grid|appGrid|columns|rows|cascade|appCascade|mirror]"},
    {"side", "[left|right]"},
    {"ignore", "[yes|no]"},
    {"shortcuts", ""},
    {"workspace", "<id>"},
    {"shelf", "<action>"},
    {"column", "[1-9]"},
    {"layouts", "[all|suggested|ids <id>...]"},
    {"workspaces", "[all|suggested|ids <id>...]"},
    {"shelf-actions", "[all|suggested|ids <id>...]"},
};

} // namespace

const char* CtlUsage::help() {
    // A raw literal, printed as typed: it starts right after the opening parenthesis, so no blank
    // line comes first, and it ends in a line break, so the caller adds none.
    return R"(usage: fenroctl [--no-autostart] <command> [arguments]

Examples:
  fenroctl move leftHalf       Move window with Fenro
  fenroctl tile                Tile windows with Fenro
  fenroctl restore             Restore window with Fenro
  fenroctl shortcuts           Show Fenro shortcuts

Actions:
  move <layout> [front|underPointer]   a command's name or custom.<id> of a layout of yours
  restore                              put the front window back
  tile [grid|appGrid|columns|rows|cascade|appCascade|mirror]
  side [left|right]                    set the side app
  ignore [yes|no]                      ignore the front app, or stop ignoring it
  shortcuts                            show the shortcut sheet
  workspace <id>                       run a workspace
  shelf <action>                       run a shelf action
  column [1-9]                         focus a shelf column

Queries (id, title and subtitle per line, separated by tabs):
  layouts [all|suggested|ids <id>...]
  workspaces [all|suggested|ids <id>...]
  shelf-actions [all|suggested|ids <id>...]

--no-autostart: when Fenro is not running, do not let the session bus start it (actions then
end with status 69, queries give the fixed lists); shell completion calls fenroctl this way.
fenroctl --version prints the version; fenroctl(1) says more.
Exit status: 0 done; 1 refused or not understood; 3 the window manager did not answer in time
(the window may still move); 69 Fenro cannot be reached (not running, or no session bus);
75 Fenro is still starting (try again in a moment).
)";
}

std::string CtlUsage::line(std::string_view command) {
    // Matches the whole name only: "restore" gives "usage: fenroctl restore", while "rest" falls
    // through to the general line, as does the empty command that stands for none given.
    for (const Form& f : forms)
        if (f.command == command)
            return "usage: fenroctl " + std::string(f.command) + (f.arguments.empty() ? "" : " ") + std::string(f.arguments);
    return "usage: fenroctl [--no-autostart] <command> [arguments]  (`fenroctl --help` lists the commands)";
}

int CtlUsage::misuse(std::string_view command, std::string_view what, std::string_view word, std::string_view after) {
    // Only `word` is made fit for the terminal. `what` and `after` are printed as they come, so
    // they must be the program's own words.
    std::string said = std::string(what) + ": " + TerminalText::shown(word, TerminalText::echoed);
    if (!after.empty()) said += " " + std::string(after);
    std::fprintf(stderr, "%s\n%s\n", said.c_str(), line(command).c_str());
    return 1;
}

int CtlUsage::misuse(std::string_view command, std::string_view what) {
    // A view need not end in a zero byte, so its length goes along as the precision, which printf
    // takes as an int.
    std::fprintf(stderr, "%.*s\n%s\n", static_cast<int>(what.size()), what.data(), line(command).c_str());
    return 1;
}

} // namespace fenro::ctl
