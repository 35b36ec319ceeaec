#pragma once

#include "fenro/controller/shelf/ShelfMapState.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fenro {

class SearchBox;

// The shelf map's content: a search field over one row per non-empty shelf of a display (the
// shown one first, with the part on screen framed), each column a stack of tiles with its
// windows' icons and names, the choice ringed in the accent; a note when nothing matches and a
// line of hints. Arrows move the choice, Return or a click goes there. Texts are plain.
class ShelfMapView : public QWidget {
public:
    using Go = std::function<void(const ShelfMapState::Entry&)>;
    using Icon = std::function<std::optional<QImage>(const std::optional<std::string>& app)>;

    static constexpr int width = 760;
    static constexpr int padding = 16;
    static constexpr int spacing = 12;
    static constexpr double columnSpacing = 4;
    static constexpr double tileSpacing = 3;
    static constexpr double tileRadius = 7;
    static constexpr double frameRadius = 9;
    static constexpr double dimmed = 0.35;

    // A tile as drawn: where, what it goes to, its text and how it shows.
    struct Tile {
        QRectF rect;
        ShelfMapState::Entry entry;
        QString text;
        std::optional<std::string> app;
        bool matches = true;
        bool chosen = false;
    };

    // `state` must outlive the view.
    ShelfMapView(ShelfMapState& state, Go go, Icon icon, QWidget* parent = nullptr);

    // ---- geometry and text, for the painting and the tests ----
    // The columns area's height: 96 points for the shown shelf, 60 for the others.
    static double areaHeight(bool current) { return current ? 96 : 60; }
    // A column's width in an area `area` wide.
    static double columnWidth(double share, double area);
    // The on-screen frame's left edge and width in an area `area` wide; none without a range.
    static std::optional<std::pair<double, double>> viewFrame(const std::optional<std::pair<double, double>>& view, double area);
    // A tile's text: the window's label, with the number of tabs for a stacked column.
    static QString tileText(const ShelfEngine::MapColumn& column, std::size_t window);

    // Goes to the chosen (or first matching) entry; false when nothing matches.
    bool submit();
    // After the text changed: the choice follows, the view redraws.
    void queryChanged();
    // Takes the state in again (after the map opened anew).
    void refresh();

    SearchBox* search() const { return search_; }
    QWidget* rowsArea() const;
    QWidget* noMatch() const { return none_; }
    // Every tile in the rows area's coordinates.
    std::vector<Tile> tiles() const;
    // The on-screen frame in the rows area's coordinates; none when no row shows one.
    std::optional<QRectF> onScreenFrame() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Rows;
    void layOut();

    ShelfMapState& state_;
    Go go_;
    Icon icon_;
    SearchBox* search_;
    Rows* rows_;
    QWidget* none_;
    QWidget* hint_;
};

} // namespace fenro
