#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wendrix {

// The plain text of a support report: a title, labelled header values and the application's own
// recent log lines, without what would identify the user or the computer.
struct DiagnosticReport {
    using Field = std::pair<std::string, std::string>;

    // "<name> report", "<label>: <value>" per field, an empty line, the last 200 cleaned log lines
    // (oldest first), an empty line when any were kept, and the closing note; joined with line
    // feeds, without a final one.
    static std::string build(std::string_view applicationName, const std::vector<Field>& fields,
                             const std::vector<std::string>& logLines, std::string_view hostName,
                             std::string_view userName, std::string_view homeFolder);

    // One log line with the home folder shortened to "~" (where "/" or the end of the line follows
    // it), or nothing when it names the computer or the user as a whole word in any letter case.
    static std::optional<std::string> clean(std::string_view line, std::string_view hostName,
                                            std::string_view userName, std::string_view homeFolder);
};

} // namespace wendrix
