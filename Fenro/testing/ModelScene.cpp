/*
 * Builds a controller on simulated platform parts and clears up after it. The constructor sets the
 * screen, the pointer and a folder name of the scene's own; `make` then builds the context,
 * gathers the services and lets the caller change them before `sceneModel` makes the controller.
 * The two free functions hold the steps that also work without a scene.
 */
#include "ModelScene.h"

#include "fenro/controller/model/EngineShelfRuntime.h"

#include <unistd.h>

namespace fenro {

namespace {
int nextSerial() {
    static int n = 0;
    return ++n;
}
} // namespace

ModelScene::ModelScene() : queue(clock), desktop(&clock), hotKeys(&service) {
    // Process id plus serial keeps scenes apart: the second scene of process 4242 gets
    // fenro-model-4242-2. Removing it first clears what an ended process with the same id may have
    // left.
    folder = std::filesystem::temp_directory_path() /
             ("fenro-model-" + std::to_string(::getpid()) + "-" + std::to_string(nextSerial()));
    std::filesystem::remove_all(folder);
    desktop.setScreens({platform::Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 0, "main", "Main"}});
    desktop.setPointer(wendrix::Point{700, 400});
}

ModelScene::~ModelScene() {
    // The controller must go while its folder and the log sink are still there; left to the member
    // destructors, it would outlive both.
    model.reset();
    if (previousSink_) wendrix::Log::setSink(*previousSink_);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void ModelScene::keepLog() {
    auto previous = wendrix::Log::setSink(
        [this](std::string_view, std::string_view, std::string_view line) { lines.emplace_back(line); });
    // Only the first sink replaced is kept, so calling `keepLog` and then `dropLog` still restores
    // the one from before the scene.
    if (!previousSink_) previousSink_ = std::move(previous);
}

void ModelScene::dropLog() {
    auto previous = wendrix::Log::setSink([](std::string_view, std::string_view, std::string_view) {});
    if (!previousSink_) previousSink_ = std::move(previous);
}

std::shared_ptr<wendrix::AppContext> ModelScene::makeContext(std::vector<std::string> arguments) {
    return sceneContext(folder, defaults, owner, std::move(arguments));
}

FenroModel& ModelScene::make(bool debug, std::vector<std::string> arguments,
                             const std::function<void(FenroModel::Services&)>& arrange) {
    context = makeContext(arguments);
    FenroModel::Services services{WindowLayer{desktop, desktop, desktop, desktop, clock}, desktop, desktop,
                                  queue, hotKeys};
    if (arrange) arrange(services);
    model = sceneModel(context, std::move(services), debug, std::move(arguments));
    return *model;
}

std::shared_ptr<wendrix::AppContext> sceneContext(const std::filesystem::path& folder,
                                                  std::shared_ptr<platform::SimDefaults> defaults,
                                                  wendrix::OwnerConfig::Info owner, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"fenro", "--state-dir", folder.string()});
    return wendrix::AppContext::make("app.fenro.Fenro", wendrix::AccentPair::fenro(), wendrix::OwnerConfig(std::move(owner)),
                                     arguments, true,
                                     [defaults = std::move(defaults)](const std::optional<std::string>&) { return defaults; });
}

std::unique_ptr<FenroModel> sceneModel(std::shared_ptr<wendrix::AppContext> context, FenroModel::Services services,
                                       bool debug, std::vector<std::string> arguments) {
    // Set only when the caller left it empty, so a test's own shelf maker wins.
    if (!services.makeShelf) services.makeShelf = EngineShelfRuntime::make;
    auto model = std::make_unique<FenroModel>(std::move(context), std::move(services), debug,
                                              wendrix::ManagerPresence::Check{}, std::move(arguments));
    model->dialogs = Dialogs{};
    return model;
}

} // namespace fenro
