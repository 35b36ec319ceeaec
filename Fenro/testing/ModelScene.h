#pragma once

#include "fenro/controller/model/FenroModel.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimHotKeyService.h"
#include "platform/sim/SimMainQueue.h"
#include "wendrix/basics/Log.h"
#include "wendrix/system/HotKeys.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fenro {

// The application's context as the tests and benchmarks make it: its files in `folder`
// ("--state-dir" before `arguments`), its defaults `defaults`, its bundle saying `owner`.
std::shared_ptr<wendrix::AppContext> sceneContext(const std::filesystem::path& folder,
                                                  std::shared_ptr<platform::SimDefaults> defaults,
                                                  wendrix::OwnerConfig::Info owner = {},
                                                  std::vector<std::string> arguments = {});
// The controller as the program makes it over `services`, the shelf engine running over the same
// desktop, its dialogs recorded rather than shown; not started.
std::unique_ptr<FenroModel> sceneModel(std::shared_ptr<wendrix::AppContext> context, FenroModel::Services services,
                                       bool debug = false, std::vector<std::string> arguments = {});

// A controller over the simulated desktop with one 1440×900 screen (menu bar 25 points), a fake
// clock and main queue, hot keys over the simulated service, and a state folder of its own, for
// the tests and the benchmarks. The controller is made by `make`, so its user can arrange the
// defaults, the settings file, the services and the arguments first; it runs the shelf engine on
// the simulated desktop and records its dialogs instead of showing them.
class ModelScene {
public:
    ModelScene();
    ~ModelScene();
    ModelScene(const ModelScene&) = delete;
    ModelScene& operator=(const ModelScene&) = delete;

    // The application's context over the scene's defaults, with "--state-dir" the scene's folder
    // before `arguments`.
    std::shared_ptr<wendrix::AppContext> makeContext(std::vector<std::string> arguments = {});
    // Makes the controller (not started); `arrange` changes its services before it gets them.
    FenroModel& make(bool debug = false, std::vector<std::string> arguments = {},
                     const std::function<void(FenroModel::Services&)>& arrange = {});
    // From now on the log's lines go to `lines` (until the scene ends), or nowhere.
    void keepLog();
    void dropLog();

    platform::SimClock clock;
    platform::SimMainQueue queue;
    platform::SimDesktop desktop;
    platform::SimHotKeyService service;
    wendrix::HotKeys hotKeys;
    std::shared_ptr<platform::SimDefaults> defaults = std::make_shared<platform::SimDefaults>();
    // What the application's bundle says of itself.
    wendrix::OwnerConfig::Info owner{{"CFBundleDisplayName", "Fenro"}};
    std::filesystem::path folder;
    std::shared_ptr<wendrix::AppContext> context;
    std::unique_ptr<FenroModel> model;
    std::vector<std::string> lines;

private:
    std::optional<wendrix::Log::Sink> previousSink_;
};

} // namespace fenro
