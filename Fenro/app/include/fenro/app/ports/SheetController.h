#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "platform/RunningApp.h"
#include "platform/Subscription.h"
#include "wendrix/looks/AccentPair.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fenro {

struct FenroSettings;

// What the shortcut sheet needs of the controller: the settings it lists, the panel's target
// application, the product's name and accent, and the runs of a chosen entry. The program runs
// it over `FenroModel`; the sheet's tests run it over a recording fake. Main thread only.
class SheetController {
public:
    virtual ~SheetController() = default;

    virtual const FenroSettings& settings() const = 0;
    // Each change of the settings, until the subscription ends.
    virtual platform::Subscription watchSettings(std::function<void()> changed) = 0;
    // The process of the application the menu-bar panel acts on; none without one.
    virtual std::optional<platform::Pid> targetPid() const = 0;
    virtual std::string productName() const = 0;
    virtual wendrix::AccentPair accent() const = 0;

    // A command for the given application (none: the front application as for a shortcut press)
    // or, with `own`, for that window of this application.
    virtual void run(Command command, std::optional<platform::Pid> front, std::optional<std::uint64_t> own) = 0;
    virtual void runLayoutOfYours(const CustomLayout& layout, std::optional<platform::Pid> front,
                                  std::optional<std::uint64_t> own) = 0;
    // Whatever a binding name names (a workspace, a command), for the front application.
    virtual void runBinding(const std::string& name) = 0;
    virtual void log(std::string_view line) = 0;
    virtual void beep() = 0;
};

} // namespace fenro
