// fenro's own command line: its help, its version, an address, and nothing else.

#include "fenro/app/shell/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro {
namespace {

using Ask = ProgramOptions::Ask;

TEST(ProgramOptionsParse, HelpVersionAndOneAddressRunAnythingElseIsAMisuseNamingTheWord) {
    // All three results are compared in each row, so a misuse row also shows that no address is
    // handed on: a good address followed by --bogus leaves it empty.
    const struct {
        std::vector<std::string> arguments;
        // A bad option wins over a --help before it; of --version and --help together, the first
        // given is taken.
        Ask ask;
        // The scheme is matched in either case, but the address is kept as typed.
        std::string address;
        // The first bad word is named, with an escape byte written as \e. A long word is cut: "--"
        // and 78 x's make 80 characters, then an ellipsis.
        std::string problem;
    } cases[] = {
        {{}, Ask::run, "", ""},
        {{"fenro://do/leftHalf"}, Ask::run, "fenro://do/leftHalf", ""},
        {{"FENRO://do/leftHalf"}, Ask::run, "FENRO://do/leftHalf", ""},
        {{"--help"}, Ask::help, "", ""},
        {{"-h"}, Ask::help, "", ""},
        {{"--version"}, Ask::version, "", ""},
        {{"--version", "--help"}, Ask::version, "", ""},
        {{"--verison"}, Ask::misuse, "", "unknown option: --verison"},
        {{"-x", "foo"}, Ask::misuse, "", "unknown option: -x"},
        {{"--bogus"}, Ask::misuse, "", "unknown option: --bogus"},
        {{"--help", "--bogus"}, Ask::misuse, "", "unknown option: --bogus"},
        {{"fenro://do/leftHalf", "--bogus"}, Ask::misuse, "", "unknown option: --bogus"},
        {{"-"}, Ask::misuse, "", "unknown option: -"},
        {{"--"}, Ask::misuse, "", "unknown option: --"},
        {{"foo"}, Ask::misuse, "", "not a fenro:// address: foo"},
        {{"fenro:"}, Ask::misuse, "", "not a fenro:// address: fenro:"},
        {{""}, Ask::misuse, "", "not a fenro:// address: "},
        {{"fenro://do/leftHalf", "fenro://do/rightHalf"}, Ask::misuse, "", "one address at a time, not also: fenro://do/rightHalf"},
        {{"--\x1b[31mred"}, Ask::misuse, "", "unknown option: --\\e[31mred"},
        {{"--" + std::string(100 * 1024, 'x')}, Ask::misuse, "", "unknown option: --" + std::string(78, 'x') + "\xe2\x80\xa6"},
    };
    for (const auto& c : cases) {
        std::string name;
        // Cut to 40 characters because one argument is 100 KiB long. The brackets tell an empty
        // argument, [], from no arguments.
        for (const auto& a : c.arguments) name += "[" + a.substr(0, 40) + "]";
        const ProgramOptions options = ProgramOptions::parse(c.arguments);
        EXPECT_EQ(options.ask, c.ask) << name;
        EXPECT_EQ(options.address, c.address) << name;
        EXPECT_EQ(options.problem, c.problem) << name;
    }
}

} // namespace
} // namespace fenro
