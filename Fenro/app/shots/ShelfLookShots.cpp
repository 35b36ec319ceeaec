// The shelf's look over a desk: column tab strips of two and four tabs with long names, the
// indicator strip of one and of five columns with a badge, the focus bar and the on-screen
// outline, and the front-window border at widths 2 and 6.

#include "PaintDesk.h"
#include "fenro/app/shelf/ShelfBorderView.h"
#include "fenro/app/shelf/ShelfIndicatorView.h"
#include "fenro/app/shelf/ShelfTabsView.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fenro::shots {

namespace {

// Builds small desk scenes for the shot book, each with one shelf view over a painted window.
// Every maker returns a lambda that holds copies of its inputs; each run creates a new stage and
// state, fills the state, builds the view on it and passes both to host(). One shot therefore
// can't change another. An absent or unlisted app name gives no icon.
ShelfMapView::Icon icons() {
    return [](const std::optional<std::string>& app) {
        static const std::map<std::string, QColor> colours{
            {"mail", QColor(80, 150, 230)},  {"notes", QColor(230, 190, 60)}, {"terminal", QColor(60, 60, 70)},
            {"files", QColor(120, 160, 90)}, {"chat", QColor(90, 190, 110)}};
        std::optional<QImage> out;
        if (app && colours.contains(*app)) out = galleryIcon(colours.at(*app));
        return out;
    };
}

// A desk with one window under `view`, placed at `at`.
class LookStage : public QWidget {
public:
    LookStage(QRect window, QRect at) : window_(window), at_(at) {}

    // Shows `view`, whose state `keep` lives as long as the stage.
    void host(QWidget* view, std::shared_ptr<void> keep) {
        // A shared_ptr<void> can hold any of the three state types and still run the right
        // deleter. The maker's own pointer ends with its lambda, so this copy keeps the state.
        keep_ = std::move(keep);
        view->setParent(this);
        wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(wendrix::AccentPair::fenro()));
        view->setGeometry(at_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintDesk(p, rect(), window_);
    }

private:
    QRect window_;
    QRect at_;
    std::shared_ptr<void> keep_;
};

auto tabStrip(std::vector<std::string> labels, int front, int width) {
    return [labels, front, width] {
        static const std::vector<std::string> apps{"mail", "notes", "terminal", "files"};
        // The strip fills y 20 to 47 and the window starts at 48, so they touch. With 20 free on
        // each side, a strip of 400 needs a shot 440 wide.
        auto stage = std::make_unique<LookStage>(QRect(20, 48, width, 160), QRect(20, 20, width, 28));
        auto state = std::make_shared<ShelfTabsState>();
        std::vector<ShelfTabRow::Item> items;
        // An item's number counts from 1, but front counts from 0: front 2 marks the third tab,
        // number 3. App names start over after the fourth label.
        for (std::size_t i = 0; i < labels.size(); ++i)
            items.push_back({static_cast<int>(i + 1), labels[i], apps[i % apps.size()], static_cast<int>(i) == front});
        state->setItems(items);
        auto* view = new ShelfTabsView(*state, {}, icons());
        stage->host(view, state);
        return stage;
    };
}

auto indicator(std::vector<ShelfEngine::IndicatorItem> items, std::optional<std::pair<int, int>> inView,
               std::optional<int> focus) {
    return [items, inView, focus] {
        const int width = static_cast<int>(ShelfIndicatorView::width(items.size()));
        // The stage adds 20 on each side of a strip whose width depends on the item count. The
        // window starts at y 70, so a shot 76 high shows only its top 6 rows.
        auto stage = std::make_unique<LookStage>(QRect(0, 70, width + 40, 40), QRect(20, 20, width, 36));
        auto state = std::make_shared<ShelfIndicatorState>();
        state->setItems(items);
        state->setInView(inView);
        state->setFocus(focus);
        auto* view = new ShelfIndicatorView(*state, {}, {}, icons());
        stage->host(view, state);
        return stage;
    };
}

auto border(double width) {
    return [width] {
        // View and window share one rectangle, so the border lies on the window's own frame, with
        // 30 free around it in a 360 by 260 shot.
        auto stage = std::make_unique<LookStage>(QRect(30, 30, 300, 200), QRect(30, 30, 300, 200));
        auto state = std::make_shared<ShelfBorderState>();
        state->setWidth(width);
        auto* view = new ShelfBorderView(*state);
        stage->host(view, state);
        return stage;
    };
}

} // namespace

void addShelfLookShots(wendrix::ShotBook& book) {
    book.addInBothLooks("shelfTabs.two", QSize(440, 90), tabStrip({"Mail", "Notes"}, 0, 400));
    book.addInBothLooks("shelfTabs.fourLongNames", QSize(560, 90),
                        tabStrip({"Mail — Inbox (3,214 unread messages)", "Notes", "Terminal — ssh build-server-07",
                                  "Files of the shared project folder"},
                                 2, 520));
    book.addInBothLooks("shelfIndicator.one", QSize(84, 76), indicator({{1, "mail", "Mail", 1}}, std::pair{0, 0}, 0));
    // Focus is a position counted from 0, not an item's number: 2 means the third item, numbered
    // 5. The fourth item names no app, so icons() returns no image for it.
    book.addInBothLooks("shelfIndicator.five", QSize(196, 76),
                        indicator({{1, "mail", "Mail", 1},
                                   {2, "notes", "Notes", 3},
                                   {5, "terminal", "Terminal", 1},
                                   {6, std::nullopt, "", 1},
                                   {7, "chat", "Chat", 2}},
                                  std::pair{1, 3}, 2));
    book.addInBothLooks("shelfBorder.width2", QSize(360, 260), border(2));
    book.addInBothLooks("shelfBorder.width6", QSize(360, 260), border(6));
}

} // namespace fenro::shots
