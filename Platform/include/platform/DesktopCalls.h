#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What an open panel asks the user for.
struct OpenAsk {
    bool folders = false;            // choose folders instead of files
    std::vector<std::string> types;  // file name extensions or media types; empty: any
    bool multiple = false;           // several may be chosen
    std::optional<std::filesystem::path> start; // the folder the panel starts in
    std::optional<std::string> message;         // shown in the panel
    std::optional<std::string> prompt;          // the confirm button's text
    bool canCreateFolders = false;

    friend bool operator==(const OpenAsk&, const OpenAsk&) = default;
};

// What a save panel asks the user for.
struct SaveAsk {
    std::string name;                // the proposed file name
    std::vector<std::string> types;  // empty: any
    std::optional<std::filesystem::path> start;

    friend bool operator==(const SaveAsk&, const SaveAsk&) = default;
};

// The calls that reach the desktop outside the process: opening addresses, showing files in
// the file manager, the open and save panels, and quitting. Main thread only; the panels are
// modal.
class DesktopCalls {
public:
    virtual ~DesktopCalls() = default;

    // Opens the address with the desktop's default application for it; false when no
    // application took it (none is set up for its kind of address, or it could not start).
    virtual bool open(const std::string& address) = 0;
    // Shows the files selected in the file manager.
    virtual void reveal(const std::vector<std::filesystem::path>& files) = 0;
    // The chosen files or folders in the panel's order; empty when cancelled.
    virtual std::vector<std::filesystem::path> openPanel(const OpenAsk& ask) = 0;
    // The chosen file; nothing when cancelled.
    virtual std::optional<std::filesystem::path> savePanel(const SaveAsk& ask) = 0;
    // Asks the application to end through its normal path, so its own ending work runs.
    virtual void quit() = 0;
};

} // namespace platform
