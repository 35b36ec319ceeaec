#pragma once

#include "fenro/controller/automation/FenroIntentError.h"
#include "fenro/controller/automation/SideChoice.h"
#include "fenro/controller/automation/TileLayout.h"
#include "fenro/controller/automation/WindowChoice.h"
#include "fenro/controller/model/Intent.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fenro {

class FenroModel;

// The nine automation actions. Each checks what it names and hands one intent to the controller's
// road (`FenroModel::run`) for the front window (Move Window may pick the one under the pointer,
// whatever the pointer setting says). Its reply hears nothing once what was asked has happened,
// or the error to report: what it names is missing, the controller refused it (with the words of
// the note the user sees; the controller still logs, beeps and notes it as for a shortcut), or
// the window manager did not answer the writes in their bound. The reply comes at once for what
// writes nothing, else once the writes have landed. Main thread only.
class FenroActions {
public:
    using Result = std::optional<FenroIntentError>;
    using Reply = std::function<void(const Result&)>;

    // `model` is none while the controller is not there yet. The actions hold nothing of this
    // object past their call: it may go before their replies come.
    explicit FenroActions(FenroModel* model) : model_(model) {}

    // A command's raw name or "custom." and a layout of yours' id.
    void moveWindow(std::string_view layout, WindowChoice window, Reply reply);
    void restoreWindow(Reply reply);
    void tileWindows(TileLayout layout, Reply reply);
    void setSideApp(SideChoice side, Reply reply);
    void ignoreApp(bool ignore, Reply reply);
    void showShortcuts(Reply reply);
    void runWorkspace(const std::string& id, Reply reply);
    void shelfAction(std::string_view id, Reply reply);
    void focusColumn(long long column, Reply reply);

    // The check Move Window makes before it needs the controller: a name that is neither a
    // command nor a layout of yours' reference gives `noLayout`.
    static Result checkLayoutName(std::string_view layout);
    // What an intent's outcome tells the caller.
    static Result resultOf(const Intent::Outcome& outcome);

private:
    // Hands the intent over; the reply hears its outcome.
    void handOver(const Intent& intent, Reply reply);

    FenroModel* model_;
};

} // namespace fenro
