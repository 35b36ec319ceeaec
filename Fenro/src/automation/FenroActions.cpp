#include "fenro/controller/automation/FenroActions.h"

#include "fenro/controller/automation/LayoutNames.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/controller/model/FenroModel.h"

namespace fenro {

template <typename Step>
FenroActions::Result FenroActions::handOver(Step step) {
    const auto reason = model_->refusalIn([&] { step(*model_); });
    if (reason) return FenroIntentError{FenroIntentError::Case::refused, *reason};
    return std::nullopt;
}

FenroActions::Result FenroActions::checkLayoutName(std::string_view layout) { return LayoutNames::check(layout); }

FenroActions::Result FenroActions::moveWindow(std::string_view layout, WindowChoice window) {
    if (auto error = checkLayoutName(layout)) return error;
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    const bool underPointer = window == WindowChoice::underPointer;
    if (const auto ref = LayoutRef::parse(layout); ref && ref->customId()) {
        const CustomLayout* found = model_->settings().customLayout(*ref->customId());
        if (!found) return FenroIntentError::of(FenroIntentError::Case::noLayout);
        const CustomLayout copy = *found;
        return handOver([&](FenroModel& m) { m.commands().runLayoutOfYours(copy, false, std::nullopt, std::nullopt, underPointer); });
    }
    const Command command = *Command::fromRaw(layout);
    return handOver([&](FenroModel& m) { m.commands().run(command, false, std::nullopt, std::nullopt, underPointer); });
}

FenroActions::Result FenroActions::restoreWindow() {
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    return handOver([](FenroModel& m) { m.commands().run(Command::restore, false, std::nullopt, std::nullopt, false); });
}

FenroActions::Result FenroActions::tileWindows(TileLayout layout) {
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    return handOver([&](FenroModel& m) { m.commands().run(layout.command(), false, std::nullopt, std::nullopt, false); });
}

FenroActions::Result FenroActions::setSideApp(SideChoice side) {
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    const Command command = side == SideChoice::right ? Command::sideAppRight : Command::sideAppLeft;
    return handOver([&](FenroModel& m) { m.commands().run(command, false, std::nullopt, std::nullopt, false); });
}

FenroActions::Result FenroActions::ignoreApp(bool ignore) {
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    return handOver([&](FenroModel& m) { m.ignoreApp(ignore); });
}

FenroActions::Result FenroActions::showShortcuts() {
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    return handOver([](FenroModel& m) { m.commands().run(Command::showShortcuts, false, std::nullopt, std::nullopt, false); });
}

FenroActions::Result FenroActions::runWorkspace(const std::string& id) {
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    if (!model_->settings().workspace(id)) return FenroIntentError::of(FenroIntentError::Case::noWorkspace);
    return handOver([&](FenroModel& m) { (void)m.workspaces().runWorkspace(id); });
}

FenroActions::Result FenroActions::shelfAction(std::string_view id) {
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    const auto command = ShelfCommand::fromRaw(id);
    if (!command) return FenroIntentError::of(FenroIntentError::Case::noLayout);
    return handOver([&](FenroModel& m) { m.shelfControl().runShelfCommand(*command, std::nullopt); });
}

FenroActions::Result FenroActions::focusColumn(long long column) {
    if (!model_) return FenroIntentError::of(FenroIntentError::Case::notReady);
    const auto command = ShelfCommand::fromRaw("column" + std::to_string(column));
    if (!command) return FenroIntentError::of(FenroIntentError::Case::noLayout);
    return handOver([&](FenroModel& m) { m.shelfControl().runShelfCommand(*command, std::nullopt); });
}

} // namespace fenro
