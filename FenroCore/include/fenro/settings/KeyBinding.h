#pragma once

#include "fenro/commands/Command.h"
#include "fenro/shelf/ShelfCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fenro {

// What a global key runs, as a value: a command, a layout of yours, a shelf command or a
// workspace, and which of its two keys was pressed.
//
// The settings file, the session bus and the hot-key registry know a binding by its name (a
// command's raw value "leftHalf", "custom." + a layout id, "shelf." + a shelf command's raw
// value, "workspace." + a workspace id, each + "#2" for its second key). A name is read into a
// binding once, where it comes in, and never parsed again on the way to what it runs.
struct KeyBinding {
    struct LayoutOfYours {
        std::string id;
        friend bool operator==(const LayoutOfYours&, const LayoutOfYours&) = default;
    };
    struct WorkspaceRun {
        std::string id;
        friend bool operator==(const WorkspaceRun&, const WorkspaceRun&) = default;
    };
    using Target = std::variant<Command, LayoutOfYours, ShelfCommand, WorkspaceRun>;

    Target target;
    // Pressed by its second key ("#2") rather than its first.
    bool second = false;

    // The binding a name stands for; none for a name that runs nothing (an unknown command, a
    // layout id that is no id, an empty workspace id).
    static std::optional<KeyBinding> parse(std::string_view name);
    // The name it is known by.
    std::string name() const;

    friend bool operator==(const KeyBinding&, const KeyBinding&) = default;
};

} // namespace fenro
