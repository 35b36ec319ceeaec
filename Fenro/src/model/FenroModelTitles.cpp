// The titles of bindings and layouts for the settings views, and the texts of shortcut clashes.
#include "fenro/controller/model/FenroModel.h"

#include "fenro/words/CommandWords.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/YoursWords.h"
#include "wendrix/texts/Copy.h"

namespace fenro {

std::optional<std::string> FenroModel::layoutRefTitle(const std::optional<LayoutRef>& ref) const {
    if (!ref) return std::nullopt;
    if (const auto command = ref->asCommand()) return Words::cmd2(*command);
    if (const std::string* id = ref->customId()) {
        if (const CustomLayout* layout = settings_.customLayout(*id)) return layout->name;
        return std::nullopt;
    }
    return Words::wsAsSaved();
}

std::string FenroModel::bindingTitle(std::string_view name) const {
    const std::string_view base = FenroSettings::baseId(name);
    if (const auto command = Command::fromRaw(base)) return Words::cmd2(*command);
    if (const auto shelfCommand = ShelfCommand::fromShortcutId(base)) return Words::shelfCmd(*shelfCommand);
    if (const auto ref = LayoutRef::parse(base); ref && ref->customId()) {
        const CustomLayout* layout = settings_.customLayout(*ref->customId());
        return layout ? layout->name : std::string(base);
    }
    for (const Workspace& w : settings_.workspaces) {
        if (w.shortcutId() == base) return w.name;
    }
    return std::string(base);
}

std::string FenroModel::conflictText(const std::optional<std::vector<std::string>>& names) const {
    if (!names) return wendrix::Copy::Shortcuts::system();
    std::vector<std::string> titles;
    titles.reserve(names->size());
    for (const auto& name : *names) titles.push_back(bindingTitle(name));
    return wendrix::Copy::Shortcuts::sameAs(titles);
}

} // namespace fenro
