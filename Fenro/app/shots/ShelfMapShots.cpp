// The shelf map: three shelves of a display with a stacked column, a query that leaves two tiles
// lit, and one that matches nothing.

#include "PaintDesk.h"
#include "fenro/app/controls/SearchBox.h"
#include "fenro/app/shelf/ShelfMapView.h"
#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/gallery/ShotBook.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

#include <map>
#include <memory>
#include <string>

namespace fenro::shots {

namespace {

// Shows a shelf map of made-up rows under a given search query. mapRows() builds the rows through
// column(); MapStage opens its state with them, creates the view on that state and then applies
// the query. Each run of a maker builds its own stage and state, so a query in one shot doesn't
// reach another.
QImage icon(QColor colour) { return galleryIcon(colour); }

// The three lists run in parallel, matched by position, so callers must pass them with equal
// lengths.
ShelfEngine::MapColumn column(std::vector<int> keys, std::vector<std::string> labels, std::vector<std::string> apps,
                              double share, bool stacked = false) {
    ShelfEngine::MapColumn c;
    c.keys = std::move(keys);
    c.labels = std::move(labels);
    for (auto& a : apps) c.apps.emplace_back(std::move(a));
    c.share = share;
    c.stacked = stacked;
    return c;
}

std::vector<ShelfEngine::MapRow> mapRows() {
    ShelfEngine::MapRow shown;
    shown.shelf = 1;
    shown.current = true;
    // The span is worked out from the shares below: it starts at 0.18, where the first column
    // ends, and stops at 0.18 + 0.3 + 0.2 = 0.68, where the third ends. If a share changes, these
    // edges must change too.
    shown.view = std::pair{0.18, 0.68};
    shown.columns = {column({1}, {"Text Editor 1"}, {"editor"}, 0.18),
                     column({2, 3, 4}, {"Mail", "Calendar", "Notes"}, {"mail", "calendar", "notes"}, 0.3, true),
                     column({5}, {"Terminal"}, {"terminal"}, 0.2),
                     column({6, 7}, {"Files", "Text Editor 2"}, {"files", "editor"}, 0.3)};
    ShelfEngine::MapRow first;
    first.shelf = 0;
    first.columns = {column({8}, {"Browser"}, {"browser"}, 0.5), column({9}, {"Music"}, {"music"}, 0.5)};
    ShelfEngine::MapRow third;
    third.shelf = 2;
    third.columns = {column({10}, {"Pictures"}, {"pictures"}, 0.34), column({11}, {"Terminal"}, {"terminal"}, 0.33),
                     column({12}, {"Chat"}, {"chat"}, 0.33)};
    // The current shelf goes first, so the rows come in the order 1, 0, 2 and not by shelf number.
    return {shown, first, third};
}

class MapStage : public QWidget {
public:
    explicit MapStage(const std::string& query) {
        state_.open(mapRows());
        static const std::map<std::string, QColor> colours{
            {"editor", QColor(70, 130, 210)}, {"mail", QColor(80, 150, 230)}, {"calendar", QColor(220, 80, 70)},
            {"notes", QColor(230, 190, 60)},  {"terminal", QColor(60, 60, 70)}, {"files", QColor(120, 160, 90)},
            {"browser", QColor(60, 170, 200)}, {"music", QColor(230, 70, 120)}, {"pictures", QColor(160, 110, 220)},
            {"chat", QColor(90, 190, 110)}};
        view_ = new ShelfMapView(state_, [](const ShelfMapState::Entry&) {}, [](const std::optional<std::string>& app) {
            std::optional<QImage> out;
            if (app && colours.contains(*app)) out = icon(colours.at(*app));
            return out;
        }, this);
        wendrix::ViewEnvironment::setAccent(view_, wendrix::Accent(wendrix::AccentPair::fenro()));
        // The query is set on the state itself, so the view is told of it next, and then its
        // search box.
        state_.query = query;
        view_->queryChanged();
        view_->search()->follow();
    }

protected:
    // The view keeps its preferred size at the top left; a taller shot leaves space below and
    // doesn't stretch it.
    void resizeEvent(QResizeEvent*) override { view_->setGeometry(QRect(QPoint(0, 0), view_->sizeHint())); }

private:
    ShelfMapState state_;
    ShelfMapView* view_ = nullptr;
};

auto mapWithQuery(std::string query) {
    return [query] { return std::make_unique<MapStage>(query); };
}

} // namespace

void addShelfMapShots(wendrix::ShotBook& book) {
    book.addInBothLooks("shelfMap.threeShelves", QSize(ShelfMapView::width, 400), mapWithQuery(""));
    // "term" occurs in the label Terminal, which keys 5 and 11 carry on two different shelves,
    // hence the two lit tiles.
    book.addInBothLooks("shelfMap.filtered", QSize(ShelfMapView::width, 400), mapWithQuery("term"));
    book.addInBothLooks("shelfMap.noMatch", QSize(ShelfMapView::width, 425), mapWithQuery("spreadsheet"));
}

} // namespace fenro::shots
