/*
 * Turns automation requests into intents for the model and answers each through its reply. A
 * request is first checked here: a missing model, an unknown name or a column out of range is
 * answered at once with an error, and nothing runs. What passes goes through handOver, whose
 * callback translates the model's outcome into an error or none. The ignore setting is the
 * exception: it is edited on the model directly and answered straight away.
 */
#include "fenro/controller/automation/FenroActions.h"

#include "fenro/controller/automation/LayoutNames.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/controller/model/FenroModel.h"

namespace fenro {

namespace {

using Case = FenroIntentError::Case;

} // namespace

FenroActions::Result FenroActions::checkLayoutName(std::string_view layout) { return LayoutNames::check(layout); }

// An outcome neither refused nor unanswered counts as success, told as no error. A refusal carries
// its own words along, which become the error's text.
FenroActions::Result FenroActions::resultOf(const Intent::Outcome& outcome) {
    if (const auto* refused = outcome.ifRefused()) return FenroIntentError{Case::refused, refused->words};
    if (outcome.unanswered()) return FenroIntentError::of(Case::noAnswer);
    return std::nullopt;
}

// Callers check the model first, since it is used here without a test. The reply moves into the
// callback, so it is answered when the model reports the outcome; an empty reply is skipped there.
void FenroActions::handOver(const Intent& intent, Reply reply) {
    model_->run(intent, [reply = std::move(reply)](const Intent::Outcome& outcome) {
        if (reply) reply(resultOf(outcome));
    });
}

// The name is checked before the model, so an unknown layout is reported as such even while there
// is no model yet. A custom layout needs a second look in the settings, because the name check
// accepts its form without knowing whether it exists.
void FenroActions::moveWindow(std::string_view layout, WindowChoice window, Reply reply) {
    if (auto error = checkLayoutName(layout)) return reply(error);
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    const Intent::On on = window == WindowChoice::underPointer ? Intent::On{Intent::UnderPointer{}} : Intent::On{Intent::Front{}};
    if (const auto ref = LayoutRef::parse(layout); ref && ref->customId()) {
        const CustomLayout* found = model_->settings().customLayout(*ref->customId());
        if (!found) return reply(FenroIntentError::of(Case::noLayout));
        return handOver(Intent{Intent::LayoutOfYours{*found}, on, Intent::From::bus}, std::move(reply));
    }
    // The dereference relies on the name check above: a name that is not a custom reference got
    // this far only because it parses as a command.
    handOver(Intent{*Command::fromRaw(layout), on, Intent::From::bus}, std::move(reply));
}

void FenroActions::restoreWindow(Reply reply) {
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    handOver(Intent{Command::restore, Intent::Front{}, Intent::From::bus}, std::move(reply));
}

void FenroActions::tileWindows(TileLayout layout, Reply reply) {
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    handOver(Intent{layout.command(), Intent::Front{}, Intent::From::bus}, std::move(reply));
}

void FenroActions::setSideApp(SideChoice side, Reply reply) {
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    const Command command = side == SideChoice::right ? Command::sideAppRight : Command::sideAppLeft;
    handOver(Intent{command, Intent::Front{}, Intent::From::bus}, std::move(reply));
}

void FenroActions::ignoreApp(bool ignore, Reply reply) {
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    // A settings edit: it moves no window and refuses nothing.
    model_->ignoreApp(ignore);
    reply(std::nullopt);
}

void FenroActions::showShortcuts(Reply reply) {
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    handOver(Intent{Command::showShortcuts, Intent::Front{}, Intent::From::bus}, std::move(reply));
}

void FenroActions::runWorkspace(const std::string& id, Reply reply) {
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    if (!model_->settings().workspace(id)) return reply(FenroIntentError::of(Case::noWorkspace));
    handOver(Intent{Intent::Workspace{id}, Intent::Front{}, Intent::From::bus}, std::move(reply));
}

void FenroActions::shelfAction(std::string_view id, Reply reply) {
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    const auto command = ShelfCommand::fromRaw(id);
    if (!command) return reply(FenroIntentError{Case::noShelfAction, std::string(id)});
    handOver(Intent{Intent::Shelf{*command, std::nullopt}, Intent::Front{}, Intent::From::bus}, std::move(reply));
}

void FenroActions::focusColumn(long long column, Reply reply) {
    if (!model_) return reply(FenroIntentError::of(Case::notReady));
    // The range is tested before the text is built, so 3 becomes "column3", while 0 or 12 gives no
    // command and is answered with noColumn and the number asked for.
    const auto command = column >= 1 && column <= 9 ? ShelfCommand::fromRaw("column" + std::to_string(column)) : std::nullopt;
    if (!command) return reply(FenroIntentError{Case::noColumn, std::to_string(column)});
    handOver(Intent{Intent::Shelf{*command, std::nullopt}, Intent::Front{}, Intent::From::bus}, std::move(reply));
}

} // namespace fenro
