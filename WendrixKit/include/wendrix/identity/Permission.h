#pragma once

#include <string>
#include <vector>

namespace wendrix {

// A privacy permission and the path of its settings pane as the user sees it, outermost first.
struct Permission {
    std::string id;
    std::vector<std::string> pane;

    // The accessibility permission for the build's system version, made once.
    static const Permission& accessibility();
    // The accessibility permission as the given system major version names its pane.
    static Permission accessibilityFor(int systemMajor);
    static const Permission& screenRecording();
    static const Permission& fullDiskAccess();
    static const Permission& photos();
    static const Permission& microphone();
    static const Permission& camera();
    static const Permission& inputMonitoring();

    // The display name: the last element of the pane path, or the id when the path is empty.
    std::string name() const;
    // The pane path joined with " > ".
    std::string paneText() const;

    friend bool operator==(const Permission&, const Permission&) = default;
};

} // namespace wendrix
