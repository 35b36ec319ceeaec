#pragma once

#include "platform/EdgeTiling.h"

#include <QDBusConnection>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::qt {

// Where a window manager keeps its setting for tiling windows dragged to a screen edge.
struct TilingSetting {
    enum class Store { none, xfconf, gsettings, kwin };
    Store store = Store::none;
    // The window manager as the settings name it ("xfwm4").
    std::string shownName;
    // The xfconf channel or the GSettings schema (unused for KWin's file).
    std::string place;
    // The key that turns tiling at the sides on (xfconf's property); for KWin, its kwinrc key.
    std::string key;
    // A key of its own for the top edge; empty when `key` covers the top too.
    std::string topKey;
    // The top key counts only while the side key is on (marco's allow-top-tiling).
    bool topNeedsSides = false;
    // Candidate settings tools, the first one installed is opened; each a fixed argument list.
    std::vector<std::vector<std::string>> tools;

    // Where the setting is inside the first tool when the tool cannot be opened right there (its
    // tab); empty when it opens there.
    std::string toolPlace() const;
    // The setting as the user finds it: where it is stored, then its place in the tool when the
    // tool does not open there ("xfconf xfwm4 /general/tile_on_move: the Accessibility tab of
    // Window Manager Tweaks"); empty for none.
    std::string where() const;
    // The setting of the window manager with this name (_NET_WM_NAME, any case); none for a
    // window manager without edge tiling. The shown name is the given one then.
    static TilingSetting of(std::string_view managerName);
};

// KWin's two keys in the [Windows] group of a kwinrc text; nothing for a key not there.
struct KWinEdges {
    std::optional<bool> tiling;   // ElectricBorderTiling: the left and right edges
    std::optional<bool> maximize; // ElectricBorderMaximize: the top edge
    static KWinEdges parse(std::string_view kwinrc);
    friend bool operator==(const KWinEdges&, const KWinEdges&) = default;
};

// What an openbox rc.xml text says of openbox's edge flip, read as openbox reads it: the
// <screenEdgeWarpTime> of each <mouse> section of an <openbox_config> root, the later section's
// winning, its text taken as a whole number of milliseconds the way C's atoi takes it (so text
// without digits is 0).
struct OpenboxRc {
    // A well-formed openbox configuration (openbox passes over any other file).
    bool valid = false;
    // The time given, in milliseconds; nothing when the file does not give one.
    std::optional<long long> screenEdgeWarpTime;
    // Whether openbox flips with this file: off only with a time of 0, on when it gives none
    // (openbox's own default is 400 ms); nothing for a file that is not valid.
    std::optional<bool> flips() const;
    static OpenboxRc parse(std::string_view xml);
    friend bool operator==(const OpenboxRc&, const OpenboxRc&) = default;
};

// fluxbox's session.screen0.workspacewarping in the text of its init file (X resources: the last
// line naming it wins, its value on only when it reads "true" in any case, as fluxbox takes a
// Boolean); nothing when no line names it (fluxbox's default then is on).
std::optional<bool> fluxboxWorkspaceWarping(std::string_view init);

// The init file a running fluxbox reads, from what /proc holds of its process: `cmdline` (its
// arguments, each ended by a NUL), `environment` (its environment, likewise; empty where it
// cannot be read) and `cwd` (its working folder; empty where unknown). fluxbox reads the file its
// last -rc (or --rc) names, as written (a relative one from its working folder), else
// .fluxbox/init in its HOME. Nothing for a process that is not fluxbox (its program's name holds
// no "fluxbox"), or where the file cannot be told (no HOME, or a relative file and no folder).
std::optional<std::string> fluxboxInitFile(std::string_view cmdline, std::string_view environment, std::string_view cwd);

// A Boolean xfconf property's value as GetProperty or PropertyChanged carries it (a variant,
// itself possibly wrapped in a D-Bus variant): a Boolean, or the text "true" or "false" in any
// case (xfconf-query -t string stores that); nothing for any other value.
std::optional<bool> xfconfBoolean(const QVariant& value);

// The running window manager's edge tiling and edge flip on a Linux desktop. Edge tiling: xfwm4's
// through xfconf on the session bus, mutter's, muffin's, marco's and metacity's through GSettings
// (only when the schema is installed), KWin's from kwinrc (on unless set off). Edge flip:
// openbox's from its rc.xml (the file openbox names in its root window's _OB_CONFIG_FILE, else
// the first that parses of $XDG_CONFIG_HOME/openbox/rc.xml and those of $XDG_CONFIG_DIRS),
// xfwm4's through xfconf, fluxbox's from the init file the running fluxbox reads (see
// fluxboxInitFile; its process is the one fluxbox names on the root window, and ~/.fluxbox/init
// stands in where that process cannot be read). xfconf is never waited on: its
// properties are asked for with calls whose answers arrive later (at the start and whenever the
// window manager changes, or xfconfd comes onto the bus) and then followed by its
// PropertyChanged and PropertyRemoved signals; until the first answer a property reads as
// nothing. The files are read when they change (a watch on each file and its folder) and the
// GSettings keys on their "changed" notice; nothing polls. `managerChanged` reads the window
// manager's name again. Needs a running Qt event loop on the main thread (with GLib's dispatcher,
// Qt's default on Linux, for GSettings' notices).
class DesktopEdgeTiling : public EdgeTiling {
public:
    // `managerName` reads the window manager's name now (nothing when none runs).
    DesktopEdgeTiling(std::function<std::optional<std::string>()> managerName, QDBusConnection bus = QDBusConnection::sessionBus());
    ~DesktopEdgeTiling() override;
    DesktopEdgeTiling(const DesktopEdgeTiling&) = delete;
    DesktopEdgeTiling& operator=(const DesktopEdgeTiling&) = delete;

    ManagerTiling current() override;
    ManagerFlip flip() override;
    Subscription onChanged(std::function<void()> handler) override;
    bool openSettings() override;

    // The window manager may have changed (another took over): its name is read again and the
    // watches follow its setting.
    void managerChanged();
    // Whether a question to xfconf is still unanswered.
    bool reading() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::qt
