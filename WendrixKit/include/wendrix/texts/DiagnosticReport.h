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

    // A folder of the user's and what it is in words ("the user's configuration folder"): a path
    // inside it is written as what it names there, never as the folder's path.
    struct Folder {
        std::string path;
        std::string words;

        friend bool operator==(const Folder&, const Folder&) = default;
    };

    // What the report leaves out: the computer's and the user's names, and the user's folders.
    struct Private {
        std::string host;
        std::string user;
        // The home folder; a path written from it ("~/…") is also reduced.
        std::string home;
        // The folders inside or beside it (configuration, data, cache), each reduced before the home
        // folder where it lies in it.
        std::vector<Folder> folders;
    };

    // The home folder's own words.
    static constexpr std::string_view homeWords = "the user's home folder";

    // "<name> report", "<label>: <value>" per field with a value (a field without one is left
    // out), an empty line, the last 200 cleaned log lines (oldest first), an empty line when any
    // were kept, and the closing note; joined with line feeds, without a final one.
    static std::string build(std::string_view applicationName, const std::vector<Field>& fields,
                             const std::vector<std::string>& logLines, const Private& leftOut);

    // One log line with every path in one of the user's folders written as what it names there
    // ("/home/ada/.config/openbox/rc.xml" and "~/.config/openbox/rc.xml" alike: "openbox's rc.xml
    // in the user's configuration folder"; the folder itself: its words), or nothing when, so
    // written, it still names the computer or the user as a whole word in any letter case.
    static std::optional<std::string> clean(std::string_view line, const Private& leftOut);

    // A path's part inside a folder as words: "" the folder's words, "a" "a in <words>", and
    // "a/…/z" "a's z in <words>".
    static std::string named(std::string_view inside, std::string_view words);
};

} // namespace wendrix
