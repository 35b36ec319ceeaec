#pragma once

#include "fenro/app/AppController.h"

#include <vector>

namespace fenro {

// Stand-in for the controller until it is built: it registers no shortcut and moves nothing.
// It logs the shell's lines, keeps the paused flag for this run only (so the tray's pause entry
// can be tried) and shows the icon.
class StandInController final : public AppController {
public:
    std::string productName() const override;
    void start() override;
    void stop() override;
    void log(std::string_view line) override;
    void setPaused(bool paused) override;
    void setShowIcon(bool) override {}
    void handle(const std::string&, std::optional<std::string>, std::optional<std::string>) override {}
    void becameActive() override {}
    platform::Subscription watchShowIcon(std::function<void(bool)> receiver) override;
    platform::Subscription watchPaused(std::function<void(bool)> receiver) override;
    platform::Subscription watchShelfCount(std::function<void(std::optional<std::string>)> receiver) override;

private:
    bool paused_ = false;
    std::vector<std::function<void(bool)>*> pausedReceivers_;
};

} // namespace fenro
