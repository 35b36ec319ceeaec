// fenro:// addresses from other programs: refused, asked about, logged and carried out through
// the controller's own operations; the ignore list's front-application edit; shelf and workspace
// requests by number and id.
#include "fenro/controller/model/FenroModel.h"

#include "fenro/layouts/Layout.h"
#include "fenro/windows/Screens.h"
#include "fenro/settings/Automation.h"
#include "wendrix/basics/Log.h"
#include "platform/StallWatch.h"

namespace fenro {

namespace {

// `lastURL` for a request about to be carried out.
std::string summary(const FenroURL::Request& request) {
    struct Summary {
        std::string operator()(const FenroURL::Run& r) const { return "run " + std::string(r.command.rawValue()); }
        std::string operator()(const FenroURL::Ignore& r) const { return "ignore " + r.app.value_or("front app"); }
        std::string operator()(const FenroURL::Listen& r) const { return "listen " + r.app.value_or("front app"); }
        std::string operator()(const FenroURL::ApplyLayout& r) const { return "layout " + r.id; }
        std::string operator()(const FenroURL::RunWorkspace& r) const { return "workspace " + r.id; }
        std::string operator()(const FenroURL::RunShelf& r) const {
            return "shelf " + std::string(r.command.rawValue());
        }
    };
    return std::visit(Summary{}, request);
}

} // namespace

void FenroModel::handle(const std::string& address, const std::optional<std::string>& senderId,
                        const std::optional<std::string>& senderName) {
    const auto parsed = FenroURL::parse(address);
    if (const auto* refusal = std::get_if<FenroURL::Refusal>(&parsed)) {
        lastURL_ = "refused: " + refusal->message();
        log("url refused: " + refusal->message());
        return;
    }
    const FenroURL::Request& request = std::get<FenroURL::Request>(parsed);

    // Noted before any question, so that this application's dialog never becomes the target.
    std::optional<platform::Pid> front;
    if (const auto app = services_.layer.apps.frontmost(); app && app->pid != services_.layer.apps.ownPid()) front = app->pid;

    const std::optional<std::string_view> sender = senderId ? std::optional<std::string_view>(*senderId) : std::nullopt;
    switch (Automation::decide(sender, settings_)) {
    case Automation::Decision::refuse:
        lastURL_ = "refused: addresses are off";
        log("url refused: addresses are off");
        return;
    case Automation::Decision::ask: {
        const std::string caller = senderName.value_or(senderId.value_or(""));
        if (!hooks.askURL || !hooks.askURL(caller, request)) {
            lastURL_ = "refused: not allowed";
            log("url not allowed by the user");
            return;
        }
        if (senderId) {
            const std::string id = *senderId;
            change([id](FenroSettings& s) { s.automation.allow(id); });
        }
        break;
    }
    case Automation::Decision::allow: break;
    }

    log("url from " + (senderId ? wendrix::Log::escaped(*senderId) : std::string("an unnamed app")) + ": " +
        wendrix::Log::escaped(address));
    lastURL_ = summary(request);

    if (const auto* r = std::get_if<FenroURL::Run>(&request)) {
        // With the pointer flag both steps act on the window under the pointer; with nothing
        // there, on the front window.
        const auto under = r->underPointer && hooks.underPointer ? hooks.underPointer() : std::nullopt;
        Intent::On on = Intent::Front{front, std::nullopt};
        if (under && under->own()) on = Intent::GivenOwn{under->own()->window.id};
        else if (under && under->other()) on = Intent::Given{under->other()->window.ref, under->other()->window.pid};
        auto act = [&](Command command) {
            platform::StallWatch::Doing doing(command.rawValue());
            run(Intent{command, on, Intent::From::address});
        };
        if (r->display) {
            const auto numbers = Command::displayNumbers();
            const auto n = static_cast<std::size_t>(*r->display);
            if (n < 1 || n > numbers.size()) return;
            act(numbers[n - 1]);
            // A display that is not there refuses the display step; the command then stays
            // undone, so the window is not placed on the display it already is on.
            if (n > displays().size()) return;
        }
        act(r->command);
    } else if (const auto* ignore = std::get_if<FenroURL::Ignore>(&request)) {
        ignoreApp(true, ignore->app);
    } else if (const auto* listen = std::get_if<FenroURL::Listen>(&request)) {
        ignoreApp(false, listen->app);
    } else if (const auto* layout = std::get_if<FenroURL::ApplyLayout>(&request)) {
        platform::StallWatch::Doing doing("layout of yours");
        // Without a front application of its own, as a key would.
        const Intent::On on = front ? Intent::On{Intent::Front{front, std::nullopt}} : keysWindow();
        run(Intent{Intent::LayoutOfYours{layout->id}, on, Intent::From::address});
    } else if (const auto* workspace = std::get_if<FenroURL::RunWorkspace>(&request)) {
        run(Intent{Intent::Workspace{workspace->id}, Intent::Front{}, Intent::From::address});
    } else if (const auto* shelf = std::get_if<FenroURL::RunShelf>(&request)) {
        shelf_.runShelfRequest(shelf->command, shelf->column, shelf->display);
    }
}

void FenroModel::ignoreApp(bool ignore, const std::optional<std::string>& appId) {
    std::string id;
    if (appId) {
        id = *appId;
    } else {
        const auto app = services_.layer.apps.frontmost();
        if (!app) return;
        if (app->pid == services_.layer.apps.ownPid()) {
            if (!targetApp_ || !targetApp_->appId) return;
            id = *targetApp_->appId;
        } else {
            if (!app->appId) return;
            id = *app->appId;
        }
    }
    if (id.empty()) return;
    // The name the ignore list shows: the desktop entry's, else the id itself (only ever compared,
    // never used as a path).
    std::optional<platform::InstalledApp> app;
    if (dialogs.system.findApp) app = dialogs.system.findApp(id);
    edits_.changeIgnoredApp(id, app ? app->name : id, ignore);
}

} // namespace fenro
