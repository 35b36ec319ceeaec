#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/controller/model/Intent.h"
#include "fenro/controller/model/TargetApp.h"
#include "wendrix/motion/Animation.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace fenro {

class FenroModel;

// What the tray icon's panel's tiles, its stop-ignoring line and its page buttons do: runs on the
// controller's target application and the page switch, which clears any hovered tile. The
// controller is held weakly: once it is gone the runs do nothing. Main thread only.
class PanelActions {
public:
    // The panel's view state these actions change.
    struct State {
        bool more = false;                      // the "More layouts" page is shown
        std::optional<Command> hovered;         // the command tile under the pointer
        std::optional<CustomLayout> hoveredYours; // the tile of a layout of yours under the pointer
    };
    // Runs a change inside an animation the panel plays; none: the change happens at once.
    using Animate = std::function<void(const wendrix::Animation& animation, const std::function<void()>& change)>;

    // `state` must outlive the actions; `reduceMotion` is asked at each page switch.
    PanelActions(FenroModel& model, State& state, std::function<bool()> reduceMotion, Animate animate = {});

    // Most display tiles in one row.
    static constexpr std::size_t displaysPerRow = 6;
    // The display tiles for the number of screens, in rows of at most six; none for one screen
    // or fewer.
    static std::vector<std::vector<Command>> displayRows(int screens);

    // A command tile, for the target application.
    // `done` hears the outcome (see `FenroModel::run`).
    void runCommand(Command command, Intent::Done done = {});
    // A tile of a layout of yours, for the target application.
    void runLayoutOfYours(const CustomLayout& layout, Intent::Done done = {});
    // The stop-ignoring line: the target's application id comes off the ignore list; without
    // one, the controller takes the front application (or the target again while this
    // application is in front).
    void stopIgnoring(const TargetApp& target);
    // Shows the main page (false) or the "More layouts" page (true) and clears the hovered tiles;
    // the panel calls it inside `animate`.
    void showPage(bool more);
    // Runs a change inside the kit's spring, or its reduced form under reduced motion.
    void animate(const std::function<void()>& change);
    // The page buttons: `showPage` inside `animate`.
    void setMore(bool more);

private:
    QPointer<FenroModel> model_;
    State& state_;
    std::function<bool()> reduceMotion_;
    Animate animate_;
};

} // namespace fenro
