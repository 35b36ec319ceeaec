/*
 * Turns what is pressed in the panel into work for the model and into changes of the panel's own
 * state. Commands and layouts go to the model as intents for the front window, marked as coming
 * from the panel. A change of page is written to a State that belongs to the caller, by way of the
 * animation the caller supplied.
 */
#include "fenro/controller/model/PanelActions.h"

#include "fenro/controller/model/FenroModel.h"
#include "wendrix/motion/Motion.h"
#include "platform/StallWatch.h"

#include <algorithm>

namespace fenro {

PanelActions::PanelActions(FenroModel& model, State& state, std::function<bool()> reduceMotion, Animate animate)
    : model_(&model), state_(state), reduceMotion_(std::move(reduceMotion)), animate_(std::move(animate)) {}

std::vector<std::vector<Command>> PanelActions::displayRows(int screens) {
    // With 5 tiles and 3 to a row, the loop starts at 0 and 3 and gives rows of 3 and 2. No tiles
    // give no rows.
    const std::vector<Command> tiles = Command::displayCommands(screens);
    std::vector<std::vector<Command>> rows;
    for (std::size_t at = 0; at < tiles.size(); at += displaysPerRow) {
        // The last row may be short, so its end stops at the last tile.
        const auto end = tiles.begin() + std::ptrdiff_t(std::min(tiles.size(), at + displaysPerRow));
        rows.emplace_back(tiles.begin() + std::ptrdiff_t(at), end);
    }
    return rows;
}

void PanelActions::runCommand(Command command, Intent::Done done) {
    platform::StallWatch::Doing doing(command.rawValue());
    if (model_) model_->run(Intent{command, Intent::Front{}, Intent::From::panel}, std::move(done));
}

void PanelActions::runLayoutOfYours(const CustomLayout& layout, Intent::Done done) {
    platform::StallWatch::Doing doing("layout of yours");
    if (model_) model_->run(Intent{Intent::LayoutOfYours{layout}, Intent::Front{}, Intent::From::panel}, std::move(done));
}

void PanelActions::stopIgnoring(const FenroModel::TargetApp& target) {
    if (model_) model_->ignoreApp(false, target.appId);
}

void PanelActions::showPage(bool more) {
    state_.more = more;
    // A hover belongs to the page being left, so both kinds are cleared along with the switch.
    state_.hovered = std::nullopt;
    state_.hoveredYours = std::nullopt;
}

void PanelActions::animate(const std::function<void()>& change) {
    // Asked anew for each change, so a switch of the preference counts from the next one. Without
    // a function to ask, motion is not reduced.
    const bool reduce = reduceMotion_ && reduceMotion_();
    // The change is made either way; without an animator it is simply made at once.
    if (animate_) animate_(wendrix::Motion::springAnimation(reduce), change);
    else change();
}

void PanelActions::setMore(bool more) {
    animate([this, more] { showPage(more); });
}

} // namespace fenro
