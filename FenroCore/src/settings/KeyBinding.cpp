// Binding names read into values once, and written back for the registry and the log.
#include "fenro/settings/KeyBinding.h"

#include "fenro/layouts/CustomLayout.h"
#include "fenro/settings/FenroSettings.h"

namespace fenro {

namespace {

constexpr std::string_view customPrefix = "custom.";
constexpr std::string_view workspacePrefix = "workspace.";

// Visitor for the alternatives of target; each overload gives the base name that parse reads back,
// without the second suffix.
struct Name {
    std::string operator()(Command command) const { return std::string(command.rawValue()); }
    std::string operator()(const KeyBinding::LayoutOfYours& layout) const { return std::string(customPrefix) + layout.id; }
    std::string operator()(ShelfCommand command) const { return command.shortcutId(); }
    std::string operator()(const KeyBinding::WorkspaceRun& workspace) const {
        return std::string(workspacePrefix) + workspace.id;
    }
};

} // namespace

// The suffix is remembered before baseId is matched, so both bindings of a target go through the
// same steps. Fixed commands are tried before the two prefixes, and a name that fits nothing gives
// nullopt.
std::optional<KeyBinding> KeyBinding::parse(std::string_view name) {
    const bool second = name.ends_with(FenroSettings::secondSuffix);
    const std::string_view base = FenroSettings::baseId(name);
    if (const auto command = Command::fromRaw(base)) return KeyBinding{*command, second};
    if (const auto command = ShelfCommand::fromShortcutId(base)) return KeyBinding{*command, second};
    if (base.starts_with(customPrefix)) {
        const std::string_view id = base.substr(customPrefix.size());
        if (!CustomLayout::isValidId(id)) return std::nullopt;
        return KeyBinding{LayoutOfYours{std::string(id)}, second};
    }
    // The id must not be empty, so "workspace." alone is refused; unlike a custom id it gets no
    // further check here.
    if (base.starts_with(workspacePrefix) && base.size() > workspacePrefix.size())
        return KeyBinding{WorkspaceRun{std::string(base.substr(workspacePrefix.size()))}, second};
    return std::nullopt;
}

// Inverse of parse: a second binding differs from the first only by the suffix at the end.
std::string KeyBinding::name() const {
    std::string out = std::visit(Name{}, target);
    if (second) out += FenroSettings::secondSuffix;
    return out;
}

} // namespace fenro
