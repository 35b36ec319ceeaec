// The first-run guide: each of its three pages; the welcome page without a window manager; the
// access page's desktop check met, missing, answered by a window manager that does not move
// windows, and after it was lost; with keys icewm or openbox holds; and the ready page without a
// window manager and with held keys.

#include "fenro/app/shell/OnboardingView.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/ViewHarness.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace fenro::shots {

namespace {

struct Page {
    const char* name;
    int step;
    bool granted;
    bool again;
    std::optional<std::string> manager = "Openbox";
    TakenKeys taken = {};
};

// What icewm with its default preferences holds: every binding with Super.
TakenKeys icewmHolds() {
    const auto bindings = FenroSettings::defaults().bindings(false);
    std::map<std::string, wendrix::Shortcut> asked(bindings.begin(), bindings.end());
    std::set<std::string> refused;
    for (const auto& [name, keys] : asked)
        if (keys.modifiers.contains(wendrix::Shortcut::Modifiers::command)) refused.insert(name);
    return TakenKeys::of(asked, refused, "IceWM 3.3.1 (Linux/x86_64)");
}

// What openbox with its own rc.xml holds while a shelf is on: the shelf's Ctrl+Alt+arrows.
TakenKeys openboxHolds() {
    const auto bindings = FenroSettings::defaults().bindings(true);
    std::map<std::string, wendrix::Shortcut> asked(bindings.begin(), bindings.end());
    return TakenKeys::of(asked, {"shelf.focusLeft", "shelf.focusRight", "shelf.focusUp", "shelf.focusDown"}, "Openbox");
}

std::function<std::unique_ptr<QWidget>()> page(Page p) {
    return [p] {
        static platform::SimKeyLabels keys;
        OnboardingView::Inputs inputs{wendrix::Product{"Fenro", "Fenro"}, FenroSettings::defaults(), p.granted, p.again, p.manager,
                                      p.taken};
        return std::unique_ptr<QWidget>(
            new OnboardingView(std::move(inputs), p.step, [](bool) {}, wendrix::ViewHarness::shared().queue, keys));
    };
}

} // namespace

void addOnboardingShots(wendrix::ShotBook& book) {
    const Page pages[] = {
        {"welcome", 0, true, false},
        {"welcome.no-manager", 0, false, false, std::nullopt},
        {"access", 1, false, false, std::nullopt},
        {"access.no-moves", 1, false, false, "Matchbox"},
        {"access.granted", 1, true, false},
        {"access.again", 1, false, true, std::nullopt},
        {"access.held-icewm", 1, true, false, "IceWM 3.3.1 (Linux/x86_64)", icewmHolds()},
        {"access.held-openbox", 1, true, false, "Openbox", openboxHolds()},
        {"ready", 2, true, false},
        {"ready.no-access", 2, false, false, std::nullopt},
        {"ready.held-icewm", 2, true, false, "IceWM 3.3.1 (Linux/x86_64)", icewmHolds()},
    };
    for (const auto& p : pages)
        book.addInBothLooks(std::string("onboarding.") + p.name, QSize(OnboardingView::width, OnboardingView::height), page(p));
}

} // namespace fenro::shots
