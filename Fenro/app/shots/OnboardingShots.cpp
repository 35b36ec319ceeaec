// The first-run guide: each of its three pages, the access page with and without the permission
// and after it was lost, and the ready page without the permission.

#include "fenro/app/OnboardingView.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/views/ShotBook.h"
#include "wendrix/views/ViewHarness.h"

#include <string>

namespace fenro::shots {

namespace {

struct Page {
    const char* name;
    int step;
    bool granted;
    bool again;
};

std::function<std::unique_ptr<QWidget>()> page(Page p) {
    return [p] {
        static platform::SimKeyLabels keys;
        OnboardingView::Inputs inputs{wendrix::Product{"Fenro", "Fenro"}, FenroSettings::defaults(), p.granted, p.again, [] {}};
        return std::unique_ptr<QWidget>(
            new OnboardingView(std::move(inputs), p.step, [](bool) {}, wendrix::ViewHarness::shared().queue, keys));
    };
}

} // namespace

void addOnboardingShots(wendrix::ShotBook& book) {
    const Page pages[] = {
        {"welcome", 0, false, false},       {"access", 1, false, false}, {"access.granted", 1, true, false},
        {"access.again", 1, false, true},   {"ready", 2, true, false},   {"ready.no-access", 2, false, false},
    };
    for (const auto& p : pages)
        book.addInBothLooks(std::string("onboarding.") + p.name, QSize(OnboardingView::width, OnboardingView::height), page(p));
}

} // namespace fenro::shots
