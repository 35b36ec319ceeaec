/*
 * Builds the application's context and keeps a process-wide way to reach it. `make` fills in
 * identity, configuration, folders and defaults in turn and then publishes the result for
 * `current`. The shared slot is guarded by a mutex and holds only a weak reference, so whoever
 * called `make` must keep the context alive.
 */
#include "wendrix/system/AppContext.h"

#include "wendrix/identity/MainBundle.h"

#include <mutex>

namespace wendrix {

namespace {

std::mutex currentMutex;
// A local static is built on first use, so the slot does not depend on the initialisation order of
// other files.
std::weak_ptr<AppContext>& currentSlot() {
    static std::weak_ptr<AppContext> slot;
    return slot;
}

std::string textOr(const json::Json& info, const char* key, const char* fallback) {
    // A missing key, a value that is not a string and info that is not an object all give the
    // fallback.
    if (info.is_object()) {
        const auto it = info.find(key);
        if (it != info.end() && it->is_string()) return it->get<std::string>();
    }
    return fallback;
}

} // namespace

std::shared_ptr<AppContext> AppContext::make(std::string appId, AccentPair accent, OwnerConfig config,
                                             const std::vector<std::string>& arguments, bool honoursArguments,
                                             const DefaultsOpener& openDefaults, const Environment& env,
                                             bool testHost) {
    std::shared_ptr<AppContext> context(new AppContext());
    context->appId_ = std::move(appId);
    context->config_ = std::move(config);
    // Reads the stored `config_`, because the parameter was moved from on the line before.
    context->product_ = Product::from(context->config_);
    context->accent_ = std::move(accent);
    context->folders_ = StoreFolders::make(context->appId_, arguments, honoursArguments, testHost, env);
    if (openDefaults) {
        // The suite is tried first. If there is none, or opening it gives nothing, the opener is
        // asked again without a name.
        if (context->folders_.defaultsSuite) context->defaults_ = openDefaults(context->folders_.defaultsSuite);
        if (!context->defaults_) context->defaults_ = openDefaults(std::nullopt);
    }
    // Published last, so `current` never returns a context that is still being filled in.
    setCurrent(context);
    return context;
}

std::shared_ptr<AppContext> AppContext::current() {
    std::lock_guard lock(currentMutex);
    // Gives null before the first `make` and again once the last owner has let the context go.
    return currentSlot().lock();
}

void AppContext::setCurrent(const std::shared_ptr<AppContext>& context) {
    std::lock_guard lock(currentMutex);
    // Passing a null pointer empties the slot.
    currentSlot() = context;
}

std::string AppContext::version() { return version(MainBundle::info()); }
std::string AppContext::build() { return build(MainBundle::info()); }
std::string AppContext::version(const json::Json& info) { return textOr(info, "CFBundleShortVersionString", "1.0"); }
std::string AppContext::build(const json::Json& info) { return textOr(info, "CFBundleVersion", ""); }

} // namespace wendrix
