#pragma once

#include "fenro/app/services/UpdateFramework.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"
#include "wendrix/identity/OwnerConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace fenro {

// The application's updater: whether updates are set up at all (decided once, at start), whether
// a check can start now and the newer version the framework last found, and the check the user
// asks for. Updates are set up only when the info dictionary holds both the feed address and its
// signing key (neither empty nor a placeholder) and a framework is at hand. Answers from the
// framework are published through the main queue, never at once. Main thread.
class Updater final : public UpdateDelegate {
public:
    // `framework` may be none; `queue` must outlive the updater.
    Updater(const wendrix::OwnerConfig& config, std::unique_ptr<UpdateFramework> framework, platform::MainQueue& queue);
    ~Updater() override;
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // Updates are set up: the framework's controller runs.
    bool configured() const { return controller_ != nullptr; }
    bool canCheck() const { return canCheck_; }
    const std::optional<std::string>& newerVersion() const { return newerVersion_; }
    // Asks the controller for a check; nothing when updates are not set up.
    void checkForUpdates();
    // The updater while it lives, for actions that must not keep it.
    std::weak_ptr<Updater*> weak() const { return self_; }

    // Told after `canCheck` or `newerVersion` changed; dropping the subscription ends it.
    platform::Subscription watch(std::function<void()> receiver);

    void foundUpdate(const std::string& displayVersion) override;
    void foundNone() override;

private:
    void publish();

    platform::MainQueue& queue_;
    bool canCheck_ = false;
    std::optional<std::string> newerVersion_;
    std::unique_ptr<UpdateFramework> controller_;
    platform::Subscription canCheckWatch_;
    std::map<int, std::function<void()>> watchers_;
    int nextWatcher_ = 0;
    // Held weakly by the answers waiting on the main queue.
    std::shared_ptr<Updater*> self_ = std::make_shared<Updater*>(this);
};

} // namespace fenro
