#pragma once

#include "platform/LoginItemService.h"
#include "wendrix/identity/Environment.h"
#include "wendrix/store/FileWrites.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// Login items as the desktop's autostart entries: "<id>.desktop" files in
// $XDG_CONFIG_HOME/autostart/, written atomically (`SafeReplace`: a whole new file renamed over
// the old one).
// An entry is enabled unless it says "Hidden=true" or "X-GNOME-Autostart-enabled=false".
class XdgAutostart : public platform::LoginItemService {
public:
    // What an entry starts.
    struct Item {
        std::string name;              // the desktop entry's Name
        std::vector<std::string> exec; // program and arguments, quoted into Exec as needed
        // The program whose absence makes the desktop pass the entry over (a program removed with
        // its package); no TryExec when empty.
        std::string tryExec;
    };

    // What `followProgram` did to an entry that started another program.
    struct Followed {
        std::string was;            // the Exec it had
        std::string now;            // the Exec it has now (or would have)
        std::optional<Error> error; // why it could not be written again, if it could not
        friend bool operator==(const Followed&, const Followed&) = default;
    };

    // `mainId` names this application's entry; `helpers` the other applications it ships;
    // `writes` does the steps of writing an entry (tests fail one of them).
    XdgAutostart(std::filesystem::path folder, std::string mainId, Item main,
                 std::map<std::string, Item, std::less<>> helpers = {},
                 const FileWrites& writes = FileWrites::system());

    // The entry of this very program (its path read from /proc/self/exe, see `programFrom`, and
    // named in Exec and TryExec as `startedAs` says), named `name`, in the user's autostart folder.
    static XdgAutostart forThisProcess(std::string mainId, std::string name, const Environment& env);
    // How an entry names `program`: by its file name when the program PATH finds under that name
    // is this very file (an installed program, which a login session finds the same way), else by
    // its whole path (a program run where it was built).
    static std::string startedAs(const std::filesystem::path& program, const Environment& env);
    // The first executable file named `name` in PATH's absolute folders.
    static std::optional<std::filesystem::path> onPath(std::string_view name, const Environment& env);
    // The program a process's /proc/<pid>/exe link names. Once an update has replaced the
    // program's file under the running process (a package upgrade), the link reads
    // "<path> (deleted)": the path alone names the program installed there now.
    static std::filesystem::path programFrom(const std::filesystem::path& link);
    // $XDG_CONFIG_HOME/autostart when XDG_CONFIG_HOME is absolute, else <home>/.config/autostart.
    static std::filesystem::path folderFor(const Environment& env);
    // The desktop entry written for an item.
    static std::string entryText(const Item& item);
    // One argument as the Exec key needs it (quoted when it holds a reserved character; "%"
    // doubled), before the key's own escaping of backslashes.
    static std::string quoteArgument(const std::string& argument);

    Status status(std::string_view item) override;
    std::optional<Error> registerItem(std::string_view item) override;
    std::optional<Error> unregisterItem(std::string_view item) override;
    // The desktop has no Login Items page: logs that and opens nothing.
    void openSettings() override;

    std::filesystem::path fileOf(std::string_view item) const;

    // Writes this application's entry again when it is there, enabled, and starts another program
    // than the one it would name now (the program was installed after a run where it was built,
    // or moved): what it started, and whether the new entry could be written. Nothing when the
    // entry is absent, switched off or already right.
    std::optional<Followed> followProgram();

private:
    const Item* itemFor(std::string_view item) const;

    std::filesystem::path folder_;
    std::string mainId_;
    Item main_;
    std::map<std::string, Item, std::less<>> helpers_;
    const FileWrites* writes_;
};

} // namespace wendrix
