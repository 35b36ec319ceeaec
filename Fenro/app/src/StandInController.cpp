/*
 * Logs starting and stopping and keeps one state, the paused flag, which setPaused sends to the
 * receivers held by watchPaused. The other two watches call their receiver once with a fixed value
 * and keep nothing.
 */
#include "fenro/app/StandInController.h"

#include "wendrix/Log.h"

#include <algorithm>
#include <memory>

namespace fenro {

std::string StandInController::productName() const { return "Fenro"; }

void StandInController::start() { log("started without the controller: no shortcuts are registered"); }

void StandInController::stop() { log("stopped"); }

void StandInController::log(std::string_view line) { wendrix::Log::write("app.fenro", "controller", line); }

void StandInController::setPaused(bool paused) {
    // A repeated value is neither logged nor sent.
    if (paused == paused_) return;
    paused_ = paused;
    log(paused ? "shortcuts paused" : "shortcuts back on");
    // The copy keeps the loop's iterators valid when a receiver adds a subscription.
    const auto receivers = pausedReceivers_;
    for (auto* r : receivers) (*r)(paused);
}

platform::Subscription StandInController::watchShowIcon(std::function<void(bool)> receiver) {
    receiver(true);
    return {};
}

platform::Subscription StandInController::watchPaused(std::function<void(bool)> receiver) {
    auto held = std::make_shared<std::function<void(bool)>>(std::move(receiver));
    pausedReceivers_.push_back(held.get());
    (*held)(paused_);
    // The closure owns the function whose address is in the list, and that address is the key for
    // removal. It also uses this controller, which must therefore outlive the subscription.
    return platform::Subscription([this, held] { std::erase(pausedReceivers_, held.get()); });
}

platform::Subscription StandInController::watchShelfCount(std::function<void(std::optional<std::string>)> receiver) {
    receiver(std::nullopt);
    return {};
}

} // namespace fenro
