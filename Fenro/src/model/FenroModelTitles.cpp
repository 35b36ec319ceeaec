// The titles of bindings and layouts for the settings views, and the texts of shortcut clashes.
#include "fenro/controller/model/FenroModel.h"

#include "fenro/words/CommandWords.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/YoursWords.h"
#include "wendrix/texts/Copy.h"

namespace fenro {

// Stored layout references and binding names are turned into the words the user reads, with the
// names of layouts and workspaces looked up in the current settings at each call. A clash text is
// built from the binding titles, so a shortcut is named there just as bindingTitle names it.
// Nothing is stored or changed.
std::optional<std::string> FenroModel::layoutRefTitle(const std::optional<LayoutRef>& ref) const {
    if (!ref) return std::nullopt;
    if (const auto command = ref->asCommand()) return Words::cmd2(*command);
    if (const std::string* id = ref->customId()) {
        if (const CustomLayout* layout = settings_.customLayout(*id)) return layout->name;
        // A reference to a layout no longer in the settings has no title, unlike in bindingTitle,
        // which falls back to the id.
        return std::nullopt;
    }
    return Words::wsAsSaved();
}

std::string FenroModel::bindingTitle(std::string_view name) const {
    const std::string base(FenroSettings::baseId(name));
    const auto binding = KeyBinding::parse(name);
    // A name that can't be parsed is shown by its base id, so the caller has a text even for an
    // unknown binding.
    if (!binding) return base;
    // Holds references to the settings and to the local base id, so it must not outlive this call.
    struct Title {
        const FenroSettings& settings;
        const std::string& base;
        std::string operator()(Command command) const { return Words::cmd2(command); }
        std::string operator()(ShelfCommand command) const { return Words::shelfCmd(command); }
        std::string operator()(const KeyBinding::LayoutOfYours& layout) const {
            const CustomLayout* found = settings.customLayout(layout.id);
            return found ? found->name : base;
        }
        std::string operator()(const KeyBinding::WorkspaceRun& workspace) const {
            const Workspace* found = settings.workspace(workspace.id);
            return found ? found->name : base;
        }
    };
    return std::visit(Title{settings_, base}, binding->target);
}

std::string FenroModel::conflictText(const std::optional<std::vector<std::string>>& names) const {
    // No list at all means that the system holds the shortcut. An empty list is different and goes
    // on to sameAs with no titles.
    if (!names) return wendrix::Copy::Shortcuts::system();
    std::vector<std::string> titles;
    titles.reserve(names->size());
    for (const auto& name : *names) titles.push_back(bindingTitle(name));
    return wendrix::Copy::Shortcuts::sameAs(titles);
}

} // namespace fenro
