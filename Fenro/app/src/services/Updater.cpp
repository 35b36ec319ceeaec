/*
 * Turns the reports of an update framework into state that changes on the main queue and is then
 * announced to the watchers. Reports are posted as tasks that hold only a weak pointer made from
 * self_, so a task that runs after the updater is gone does nothing. Without configured updates or
 * a framework, controller_ stays null and checkForUpdates() has no effect.
 */
#include "fenro/app/services/Updater.h"


namespace fenro {

Updater::Updater(const wendrix::OwnerConfig& config, std::unique_ptr<UpdateFramework> framework, platform::MainQueue& queue)
    : queue_(queue) {
    if (!config.updatesConfigured() || !framework) return;
    controller_ = std::move(framework);
    controller_->start(*this);
    std::weak_ptr<Updater*> weak = self_;
    canCheckWatch_ = controller_->watchCanCheck([this, weak](bool can) {
        queue_.post([weak, can] {
            const auto self = weak.lock();
            // An unchanged answer is dropped here, so watchers are not called when nothing they
            // can see has changed.
            if (!self || (*self)->canCheck_ == can) return;
            (*self)->canCheck_ = can;
            (*self)->publish();
        });
    });
}

Updater::~Updater() = default;

void Updater::checkForUpdates() {
    if (controller_) controller_->checkForUpdates();
}

platform::Subscription Updater::watch(std::function<void()> receiver) {
    const int id = nextWatcher_++;
    watchers_.emplace(id, std::move(receiver));
    std::weak_ptr<Updater*> weak = self_;
    // The subscription may outlive the updater: it then finds the weak pointer empty and leaves
    // watchers_ alone.
    return platform::Subscription([weak, id] {
        if (const auto self = weak.lock()) (*self)->watchers_.erase(id);
    });
}

void Updater::foundUpdate(const std::string& displayVersion) {
    std::weak_ptr<Updater*> weak = self_;
    queue_.post([weak, displayVersion] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->newerVersion_ = displayVersion;
        (*self)->publish();
    });
}

void Updater::foundNone() {
    std::weak_ptr<Updater*> weak = self_;
    queue_.post([weak] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->newerVersion_.reset();
        (*self)->publish();
    });
}

void Updater::publish() {
    // A receiver may drop its subscription while told.
    const auto receivers = watchers_;
    for (const auto& [id, receiver] : receivers)
        if (receiver) receiver();
}

} // namespace fenro
