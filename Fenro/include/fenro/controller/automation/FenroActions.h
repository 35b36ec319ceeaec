#pragma once

#include "fenro/controller/automation/FenroIntentError.h"
#include "fenro/controller/automation/SideChoice.h"
#include "fenro/controller/automation/TileLayout.h"
#include "fenro/controller/automation/WindowChoice.h"

#include <optional>
#include <string>
#include <string_view>

namespace fenro {

class FenroModel;

// The nine automation actions. Each checks what it names, hands over to one controller
// operation on the front window (Move Window may pick the one under the pointer, whatever the
// pointer setting says) and gives nothing on success or the error to report. A controller
// refusal during the hand-over ends the action with `refused` and its reason; the controller
// still logs, beeps and toasts it as for a shortcut. Main thread only.
class FenroActions {
public:
    using Result = std::optional<FenroIntentError>;

    // `model` is none while the controller is not there yet.
    explicit FenroActions(FenroModel* model) : model_(model) {}

    // A command's raw name or "custom." and a layout of yours' id.
    Result moveWindow(std::string_view layout, WindowChoice window = {});
    Result restoreWindow();
    Result tileWindows(TileLayout layout = {});
    Result setSideApp(SideChoice side = {});
    Result ignoreApp(bool ignore = true);
    Result showShortcuts();
    Result runWorkspace(const std::string& id);
    Result shelfAction(std::string_view id);
    Result focusColumn(long long column = 1);

    // The check Move Window makes before it needs the controller: a name that is neither a
    // command nor a layout of yours' reference gives `noLayout`.
    static Result checkLayoutName(std::string_view layout);

private:
    // Runs the hand-over, catching the first refusal the controller reports.
    template <typename Step>
    Result handOver(Step step);

    FenroModel* model_;
};

} // namespace fenro
