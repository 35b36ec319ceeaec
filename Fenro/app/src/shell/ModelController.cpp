/*
 * Stands between the shell and FenroModel: most methods forward one call or read one value from
 * the model's settings or context. The watch methods turn the model's signals into subscriptions,
 * and all but watchSettings also call the receiver at once with the current value, so a caller
 * needs no separate first read. The install methods put functions into the model's hooks, for the
 * model to call back into the shell. Commands, layouts and bindings run from here are marked as
 * coming from the sheet.
 */
#include "fenro/app/shell/ModelController.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/words/RequestWords.h"
#include "fenro/words/ResultWords.h"
#include "platform/StallWatch.h"
#include "platform/SystemServices.h"

#include <memory>

namespace fenro {

namespace {

// Wraps a Qt connection in a subscription whose function disconnects it. Qt ignores a disconnect
// for a connection that is already gone, so the order in which the model and the subscription end
// does not matter here.
platform::Subscription ending(QMetaObject::Connection connection) {
    return platform::Subscription([connection] { QObject::disconnect(connection); });
}

} // namespace

std::string ModelController::productName() const { return model_.context().product().name; }

void ModelController::start() { model_.start(); }

void ModelController::stop() { model_.stop(); }

void ModelController::log(std::string_view line) { model_.log(std::string(line)); }

void ModelController::logDetail(std::string_view line) { model_.logDetail(std::string(line)); }

void ModelController::setPaused(bool paused) { model_.setPaused(paused); }

void ModelController::setShowIcon(bool show) { model_.edits().setShowIcon(show); }

void ModelController::handle(const std::string& address, std::optional<std::string> senderId,
                             std::optional<std::string> senderName) {
    model_.handle(address, senderId, senderName);
}

void ModelController::installAskURL(AskURL ask) {
    // The hook takes over ask but keeps only a pointer to this controller, which has to exist for
    // as long as the model can call the hook.
    model_.hooks.askURL = [this, ask = std::move(ask)](const std::string& caller, const FenroURL::Request& request) {
        // A layout or workspace request shows the item's name when it exists.
        std::optional<std::string> name;
        if (const auto* layout = std::get_if<FenroURL::ApplyLayout>(&request)) {
            // An id that the settings do not know leaves name empty, and the question is then
            // worded from the request alone.
            if (const auto* found = model_.settings().customLayout(layout->id)) name = found->name;
        } else if (const auto* workspace = std::get_if<FenroURL::RunWorkspace>(&request)) {
            if (const auto* found = model_.settings().workspace(workspace->id)) name = found->name;
        }
        // An empty caller is passed on as no asker at all, so the title never has to deal with an
        // empty name. The view points into caller, which lasts for the whole call.
        const std::optional<std::string_view> asker = caller.empty() ? std::nullopt : std::optional<std::string_view>(caller);
        const std::string asked = name ? Words::urlAsks(request, *name) : Words::urlAsks(request);
        return ask(Words::urlAskTitle(asker, productName()), Words::urlAskDetail(asked));
    };
}

void ModelController::becameActive() {
    model_.managerPresence().refresh();
    model_.refreshSystemTiling();
}

// The receiver runs once before the connection is made, then at each settingsChanged. The signal
// does not say what changed and nothing is compared here, so the receiver can get the same value
// many times and has to accept repeats.
platform::Subscription ModelController::watchShowIcon(std::function<void(bool)> receiver) {
    // One function object serves both the first call and the later ones, so any state the receiver
    // keeps carries over from one to the next.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(receiver));
    (*shared)(model_.settings().showIcon);
    // With the model as context object, Qt drops the connection when the model goes. The lambda
    // also uses this controller, so the subscription has to end before the controller does.
    return ending(QObject::connect(&model_, &FenroModel::settingsChanged, &model_,
                                   [this, shared] { (*shared)(model_.settings().showIcon); }));
}

platform::Subscription ModelController::watchPaused(std::function<void(bool)> receiver) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(receiver));
    (*shared)(model_.paused());
    // The signal carries the new value, so this lambda does not read the model again and needs no
    // pointer to the controller.
    return ending(QObject::connect(&model_, &FenroModel::pausedChanged, &model_, [shared](bool p) { (*shared)(p); }));
}

// The receiver is given a reference to the triggers in the settings, not a value of its own, so it
// should copy what it wants to keep. It runs at every settings change, also when the triggers
// stayed the same.
platform::Subscription ModelController::watchTriggers(std::function<void(const Triggers&)> receiver) {
    auto shared = std::make_shared<std::function<void(const Triggers&)>>(std::move(receiver));
    (*shared)(model_.settings().triggers);
    return ending(QObject::connect(&model_, &FenroModel::settingsChanged, &model_,
                                   [this, shared] { (*shared)(model_.settings().triggers); }));
}

platform::Subscription ModelController::watchDrag(std::function<void(const DragSettings&)> receiver) {
    auto shared = std::make_shared<std::function<void(const DragSettings&)>>(std::move(receiver));
    (*shared)(model_.settings().drag);
    return ending(QObject::connect(&model_, &FenroModel::settingsChanged, &model_,
                                   [this, shared] { (*shared)(model_.settings().drag); }));
}

// Reduces what is waiting to a yes or no. When it goes from two entries to one, the receiver hears
// true a second time.
platform::Subscription ModelController::watchWaiting(std::function<void(bool)> receiver) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(receiver));
    (*shared)(!model_.waiting().empty());
    return ending(QObject::connect(&model_, &FenroModel::waitingChanged, &model_,
                                   [this, shared] { (*shared)(!model_.waiting().empty()); }));
}

platform::Subscription ModelController::watchPointer(std::function<void(const PointerSettings&)> receiver) {
    auto shared = std::make_shared<std::function<void(const PointerSettings&)>>(std::move(receiver));
    (*shared)(model_.settings().pointer);
    return ending(QObject::connect(&model_, &FenroModel::settingsChanged, &model_,
                                   [this, shared] { (*shared)(model_.settings().pointer); }));
}

platform::Subscription ModelController::watchStackList(std::function<void(bool)> receiver) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(receiver));
    (*shared)(model_.settings().layout.stackList);
    return ending(QObject::connect(&model_, &FenroModel::settingsChanged, &model_,
                                   [this, shared] { (*shared)(model_.settings().layout.stackList); }));
}

// Reports only whether a shelf exists, read from the model at each shelfChanged; the shelf itself
// is not handed out.
platform::Subscription ModelController::watchShelf(std::function<void(bool)> receiver) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(receiver));
    (*shared)(model_.shelf() != nullptr);
    return ending(QObject::connect(&model_, &FenroModel::shelfChanged, &model_,
                                   [this, shared] { (*shared)(model_.shelf() != nullptr); }));
}

void ModelController::installCancelPointer(std::function<void()> hook) { model_.hooks.cancelPointer = std::move(hook); }

void ModelController::placeNewWindow(platform::WindowRef window, platform::Pid pid) { model_.placeNewWindow(window, pid); }

// Sets both hooks together, replacing any set before, so an empty function passed for one of them
// clears that one.
void ModelController::installOverlayHooks(NoteHook note, SnappedHook snapped) {
    model_.hooks.note = std::move(note);
    model_.hooks.snapped = std::move(snapped);
}

wendrix::AccentPair ModelController::accent() const { return model_.context().accent(); }

DragLook ModelController::dragLook() const { return DragLook::of(model_.settings().drag); }

void ModelController::installToggleSheet(std::function<void()> toggle) { model_.hooks.toggleSheet = std::move(toggle); }

const FenroSettings& ModelController::settings() const { return model_.settings(); }

// Unlike the other watchers this one makes no first call and passes no value: the caller reads
// settings() for itself, both at the start and after each change.
platform::Subscription ModelController::watchSettings(std::function<void()> changed) {
    return ending(QObject::connect(&model_, &FenroModel::settingsChanged, &model_, std::move(changed)));
}

// Gives only the process id of the target application, or nothing when the model has no target.
std::optional<platform::Pid> ModelController::targetPid() const {
    if (const auto& target = model_.targetApp()) return target->pid;
    return std::nullopt;
}

namespace {

// The sheet's window: the given application's front one, else as for a key.
Intent::On sheetWindow(const FenroModel& model, std::optional<platform::Pid> front, std::optional<std::uint64_t> own) {
    // The window under the pointer is used only when no application is given and keys work that
    // way too. With front set to 42 the result is Front{42, own} whatever the keys do; with
    // neither, it is Front with an empty front.
    if (!front && std::holds_alternative<Intent::UnderPointer>(model.keysWindow())) return Intent::UnderPointer{};
    return Intent::Front{front, own};
}

} // namespace

void ModelController::run(Command command, std::optional<platform::Pid> front, std::optional<std::uint64_t> own) {
    // The label has to be a named local: it then lives until the method returns and so covers the
    // whole run below.
    platform::StallWatch::Doing doing(command.rawValue());
    model_.run(Intent{command, sheetWindow(model_, front, own), Intent::From::sheet});
}

void ModelController::runLayoutOfYours(const CustomLayout& layout, std::optional<platform::Pid> front,
                                       std::optional<std::uint64_t> own) {
    platform::StallWatch::Doing doing("layout of yours");
    // The intent carries the layout where run carries a command; the window is picked by the same
    // rule.
    model_.run(Intent{Intent::LayoutOfYours{layout}, sheetWindow(model_, front, own), Intent::From::sheet});
}

void ModelController::runBinding(const std::string& name) {
    // A name that does not parse as a binding runs nothing, and the caller is not told.
    if (const auto binding = KeyBinding::parse(name)) model_.runBinding(*binding, Intent::From::sheet);
}

void ModelController::beep() { model_.beep(); }

bool ModelController::reduceMotion() { return model_.systemServices().reduceMotion(); }

// The count is read from the model again at each signal, and an empty one is passed on as it is,
// so the receiver has to handle having no count.
platform::Subscription ModelController::watchShelfCount(std::function<void(std::optional<ShelfCount>)> receiver) {
    auto shared = std::make_shared<std::function<void(std::optional<ShelfCount>)>>(std::move(receiver));
    (*shared)(model_.shelfCount());
    return ending(QObject::connect(&model_, &FenroModel::shelfCountChanged, &model_,
                                   [this, shared] { (*shared)(model_.shelfCount()); }));
}

bool ModelController::onboarded() { return model_.onboarded(); }

bool ModelController::reaskAccessAtLaunch() { return model_.reaskAccessAtLaunch(); }

void ModelController::installNeedsAccess(std::function<void()> hook) { model_.hooks.needsAccess = std::move(hook); }

void ModelController::clearAccessAgain() { model_.clearAccessAgain(); }

void ModelController::finishOnboarding(bool openAtLogin) { model_.finishOnboarding(openAtLogin); }

void ModelController::dismissOnboarding() { model_.dismissOnboarding(); }

} // namespace fenro
