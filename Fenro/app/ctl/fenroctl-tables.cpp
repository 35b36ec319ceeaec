// fenroctl-tables: writes fenroctl's tables (see ctl/CtlTables.h) as a C++ source to the file
// named by its one argument, from the core's catalog and words and the service's bus names, so
// fenroctl prints the very words Fenro would without linking what looks them up.

#include "fenro/app/automation/AutomationBus.h"
#include "fenro/commands/Command.h"
#include "fenro/controller/automation/LayoutNames.h"
#include "fenro/controller/automation/ShelfActionQuery.h"
#include "fenro/shelf/ShelfCommand.h"
#include "platform/qt/QtText.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fenro::AutomationBus;
using fenro::AutomationEntity;
using fenro::FenroIntentError;

// `text` as a C++ string literal: printable ASCII as it is, every other byte in octal.
std::string literal(std::string_view text) {
    // Works byte by byte, so UTF-8 text comes through as the octal of its bytes: "é" is written
    // \303\251.
    std::string out = "\"";
    for (const char c : text) {
        // Made unsigned because a plain char may be negative, and would then print as a much
        // longer octal number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            // Room for the backslash, three digits and the closing zero; the largest byte is 377
            // in octal.
            char escaped[5];
            // Padded to three digits, where an octal escape ends at the latest. A line break
            // followed by "7" is \012 and then 7; a shorter \12 would swallow the 7.
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

// Writes one array, keeping the order of `entities`. The list must not be empty, as C++ has no
// arrays of no elements, and `name` must be the one the written get() refers to.
void rows(std::ostream& out, const char* name, const std::vector<AutomationEntity>& entities) {
    out << "constexpr CtlTables::Row " << name << "[] = {\n";
    for (const auto& e : entities)
        out << "    {" << literal(e.id) << ", " << literal(e.title) << ", " << literal(e.subtitle.value_or(std::string())) << "},\n";
    out << "};\n";
}

std::string errorName(FenroIntentError::Case kind) { return platform::qt::stdstr(AutomationBus::errorName(FenroIntentError::of(kind))); }

} // namespace

int main(int argc, char** argv) {
    // Status 2 tells a wrong command line from a failed write, which gives 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fenroctl-tables <file to write>\n");
        return 2;
    }
    std::vector<AutomationEntity> commands;
    // Built from every case of Command; fenroctl looks ids up in these rows when Fenro is not
    // there to ask.
    for (const fenro::Command c : fenro::Command::allCases()) commands.push_back(fenro::LayoutNames::command(c.rawValue()));

    // The whole text is put together in memory first, so the output file is not touched until
    // everything has been looked up.
    std::ostringstream out;
    out << "// Written by fenroctl-tables at build time; see Fenro/app/ctl/CtlTables.h.\n\n"
        << "#include \"ctl/CtlTables.h\"\n\nnamespace fenro::ctl {\n\nnamespace {\n\n";
    rows(out, "layoutRows", fenro::LayoutNames::all());
    rows(out, "suggestedLayoutRows", fenro::LayoutNames::suggested());
    rows(out, "commandRows", commands);
    rows(out, "shelfActionRows", fenro::ShelfActionQuery::all());
    rows(out, "suggestedShelfActionRows", fenro::ShelfActionQuery::suggested());
    // The values are written by position and must follow the order of CtlTables's fields. Most are
    // plain texts, so two swapped ones would still compile and mix up, say, two error names.
    out << "\n} // namespace\n\nconst CtlTables& CtlTables::get() {\n    static constexpr CtlTables tables{\n"
        << "        layoutRows, suggestedLayoutRows, commandRows, shelfActionRows, suggestedShelfActionRows,\n"
        << "        " << literal(AutomationBus::serviceName) << ", " << literal(AutomationBus::objectPath) << ", "
        << literal(AutomationBus::interfaceName) << ",\n"
        << "        " << literal(errorName(FenroIntentError::Case::notReady)) << ", " << literal(errorName(FenroIntentError::Case::noAnswer))
        << ", " << literal(errorName(FenroIntentError::Case::noLayout)) << ", "
        << literal(errorName(FenroIntentError::Case::noWorkspace)) << "};\n    return tables;\n}\n\n} // namespace fenro::ctl\n";

    // Binary keeps the line breaks as written on every platform; trunc replaces what an earlier
    // run left.
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out.str();
    // A file that could not be opened ends here too: the stream is already failed, the write does
    // nothing, and the status is 1.
    return file.good() ? 0 : 1;
}
