/*
 * Turns the words of the command line into one ProgramOptions: an address, a request for help or
 * the version, or a misuse with its problem in words. The parser goes through the words once and
 * returns at the first it can't accept, so a bad word wins even over an earlier --help.
 */
#include "fenro/app/shell/ProgramOptions.h"

#include "fenro/app/automation/TerminalText.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace fenro {

namespace {

ProgramOptions misuse(const std::string& what, const std::string& word) {
    ProgramOptions options;
    options.ask = ProgramOptions::Ask::misuse;
    options.problem = what + ": " + TerminalText::shown(word, TerminalText::echoed);
    return options;
}

// An address of ours: the scheme fenro, in any case, as the desktop hands it over.
bool isAddress(const std::string& word) {
    constexpr std::string_view scheme = "fenro:";
    // The size must exceed the scheme's, which refuses a bare "fenro:" and keeps the comparison
    // inside the word; "FENRO:x" passes.
    return word.size() > scheme.size() && std::equal(scheme.begin(), scheme.end(), word.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

ProgramOptions ProgramOptions::parse(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    // The first of --help and --version is answered.
    std::optional<Ask> info;
    for (const std::string& word : arguments) {
        if (word == "--help" || word == "-h") info = info.value_or(Ask::help);
        else if (word == "--version") info = info.value_or(Ask::version);
        else if (!word.empty() && word[0] == '-') return misuse("unknown option", word);
        else if (!isAddress(word)) return misuse("not a fenro:// address", word);
        else if (!options.address.empty()) return misuse("one address at a time, not also", word);
        else options.address = word;
    }
    if (info) options.ask = *info;
    return options;
}

const char* ProgramOptions::usage() {
    return "usage: fenro [address]\n"
           "       fenro --help | --version\n";
}

} // namespace fenro
