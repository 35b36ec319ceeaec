#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::x11 {

// A desktop entry's Exec value as an argument vector, by the Desktop Entry rules: first the
// string escapes of every value (\s \n \t \r \\), then arguments split at unquoted white space,
// double-quoted arguments with \" \` \$ \\ inside them, and the field codes (%f %F %u %U %i %c
// %k and the deprecated %d %D %n %N %v %m) dropped, "%%" giving "%". No shell is involved, so
// nothing else in the text has a meaning.
struct DesktopExec {
    // None when the value is empty or malformed: an unclosed quote, a lone "%" at the end or an
    // unknown field code.
    static std::optional<std::vector<std::string>> split(std::string_view exec);
};

} // namespace platform::x11
