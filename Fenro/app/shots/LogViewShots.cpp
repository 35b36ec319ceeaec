// The log window's content: an empty book, and a full one of 500 lines scrolled to the newest.

#include "AppStage.h"
#include "fenro/commands/LogBook.h"
#include "fenro/app/shell/LogView.h"
#include "platform/sim/SimPasteboard.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/ViewHarness.h"

#include <memory>
#include <string>

namespace fenro::shots {

namespace {

// The returned maker builds a new book at each call, so no two shots share lines. With `lines` at
// 0 the loop never runs and the view gets an empty book.
auto log(std::size_t lines) {
    return [lines] {
        auto book = std::make_shared<LogBook>(500);
        // A fixed start instead of the clock keeps the stamps equal from run to run. Line i comes
        // 7 * i seconds after 09:00:00, so the last of 500 (i = 499) is stamped 3493 seconds
        // later, at 09:58:13.
        const auto start = std::chrono::sys_days{std::chrono::year{2026} / 12 / 12} + std::chrono::hours{9};
        for (std::size_t i = 0; i < lines; ++i) {
            book->append("moved Terminal to leftHalf (" + std::to_string(i) + ")", start + std::chrono::seconds{7 * i});
        }
        // Static because the view leaves this function and must not outlast its pasteboard.
        static platform::SimPasteboard pasteboard;
        // The source captures the shared pointer by value, which keeps the book alive after the
        // maker returns.
        auto view = std::make_unique<LogView>(LogView::Source{[book]() -> const LogBook& { return *book; }, "Fenro"}, pasteboard,
                                              wendrix::ViewHarness::shared().queue,
                                              [](LogBook::Time) { return std::chrono::seconds{0}; });
        wendrix::ViewEnvironment::setAccent(view.get(), wendrix::Accent(wendrix::AccentPair::fenro()));
        wendrix::ViewEnvironment::setOffscreen(view.get(), true);
        return view;
    };
}

} // namespace

void addLogViewShots(wendrix::ShotBook& book) {
    book.addInBothLooks("log-view.empty", QSize(640, 460), log(0));
    book.addInBothLooks("log-view.full", QSize(640, 460), log(500));
}

} // namespace fenro::shots
