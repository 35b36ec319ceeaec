/*
 * Stands in for the controller behind the shortcut sheet. Actions become strings in one ordered
 * list, while settings and the target process are fields the test fills in.
 */
#pragma once

#include "fenro/app/ports/SheetController.h"
#include "fenro/settings/FenroSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace fenro::testing {

// Records what the sheet asks of the controller.
class FakeSheetController final : public SheetController {
public:
    FenroSettings current;
    std::optional<platform::Pid> target;
    std::vector<std::string> calls;
    std::vector<std::function<void()>> watchers;

    const FenroSettings& settings() const override { return current; }
    // The subscription returned is empty, so cancelling it removes nothing: the callback stays in
    // the list and runs on each later change.
    platform::Subscription watchSettings(std::function<void()> changed) override {
        watchers.push_back(std::move(changed));
        return {};
    }
    std::optional<platform::Pid> targetPid() const override { return target; }
    std::string productName() const override { return "Fenro"; }
    wendrix::AccentPair accent() const override { return wendrix::AccentPair::fenro(); }
    // The front process comes before the own id: 42 and no id end the entry with "42 none".
    void run(Command command, std::optional<platform::Pid> front, std::optional<std::uint64_t> own) override {
        calls.push_back("run " + std::string(command.rawValue()) + " " + describe(front) + " " + describe(own));
    }
    void runLayoutOfYours(const CustomLayout& layout, std::optional<platform::Pid> front,
                          std::optional<std::uint64_t> own) override {
        calls.push_back("yours " + layout.id + " " + describe(front) + " " + describe(own));
    }
    void runBinding(const std::string& name) override { calls.push_back("binding " + name); }
    void log(std::string_view line) override { calls.push_back("log " + std::string(line)); }
    void beep() override { calls.push_back("beep"); }

    // Settings changed while the sheet shows.
    void change(const std::function<void(FenroSettings&)>& edit) {
        // Edits first, so a watcher that calls settings() already reads the new values.
        edit(current);
        for (const auto& w : watchers) w();
    }

private:
    // Takes numbers only. An absent value gives "none", which keeps it distinct from a present 0.
    template <class T>
    static std::string describe(const std::optional<T>& value) {
        return value ? std::to_string(*value) : std::string("none");
    }
};

} // namespace fenro::testing
