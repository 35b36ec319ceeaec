/*
 * Describes system permissions by an id and the path of settings panes that leads to them. The
 * shared instances are built on first use and live until the program ends, so callers may keep the
 * references.
 */
#include "wendrix/identity/Permission.h"

#include "wendrix/identity/SystemVersion.h"

namespace wendrix {

namespace {
Permission privacy(std::string id, std::string last) {
    return Permission{std::move(id), {"System Settings", "Privacy & Security", std::move(last)}};
}
} // namespace

// The pane's title depends on the system: 26 gives "Accessibility", 27 and later the other title.
// The id stays the same, so it suits comparisons better than name().
Permission Permission::accessibilityFor(int systemMajor) {
    return privacy("accessibility", systemMajor < 27 ? "Accessibility" : "Device Control and Data Access");
}

const Permission& Permission::accessibility() {
    static const Permission p = accessibilityFor(systemMajorVersion);
    return p;
}
const Permission& Permission::screenRecording() {
    static const Permission p = privacy("screenRecording", "Screen & System Audio Recording");
    return p;
}
const Permission& Permission::fullDiskAccess() {
    static const Permission p = privacy("fullDiskAccess", "Full Disk Access");
    return p;
}
const Permission& Permission::photos() {
    static const Permission p = privacy("photos", "Photos");
    return p;
}
const Permission& Permission::microphone() {
    static const Permission p = privacy("microphone", "Microphone");
    return p;
}
const Permission& Permission::camera() {
    static const Permission p = privacy("camera", "Camera");
    return p;
}
const Permission& Permission::inputMonitoring() {
    static const Permission p = privacy("inputMonitoring", "Input Monitoring");
    return p;
}

std::string Permission::name() const { return pane.empty() ? id : pane.back(); }

// Joins the steps with " > ", as in "System Settings > Privacy & Security > Camera"; an empty pane
// gives an empty text.
std::string Permission::paneText() const {
    std::string out;
    for (std::size_t i = 0; i < pane.size(); ++i) out += (i ? " > " : "") + pane[i];
    return out;
}

} // namespace wendrix
