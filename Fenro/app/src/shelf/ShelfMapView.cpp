/*
 * Shows the shelves as rows of tiles, with a search box above and a hint below. Typing changes the
 * state's query, which dims tiles that do not match and moves the choice; a click or a submit
 * hands an entry to go_. Rows works out its tiles from the state when asked, so painting, clicks
 * and outside callers share one geometry, but it relies on the tops and heights stored by rebuild.
 * After a change of the rows refresh must therefore run, while a new query needs just
 * queryChanged. The view sets its own height to fit its content.
 */
#include "fenro/app/shelf/ShelfMapView.h"

#include "fenro/app/controls/SearchBox.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/tokens/Accent.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

constexpr double headingGap = 6;
constexpr double headingSpacing = 8;
constexpr double tileInset = 8;
constexpr double iconSide = 18;
constexpr double iconGap = 6;

} // namespace

// The rows: headings as widgets, the frames and tiles painted; a click on a tile goes there.
class ShelfMapView::Rows : public QWidget {
public:
    explicit Rows(ShelfMapView& view) : QWidget(&view), view_(view) { setObjectName(QStringLiteral("shelfMap.rows")); }

    struct Placed {
        double top = 0;  // the columns area's top
        double height = 0;
    };

    // Headings made anew and the area tops worked out for the state's rows.
    void rebuild() {
        for (QWidget* w : headings_) delete w;
        headings_.clear();
        placed_.clear();
        double y = 0;
        for (std::size_t r = 0; r < view_.state_.rows.size(); ++r) {
            const auto& row = view_.state_.rows[r];
            // Shelves count from 0 in the state and from 1 on screen, so shelf 0 is shown as 1.
            auto* label = new wendrix::SectionLabel(qstr(Words::shelfMapRow(row.shelf + 1)), this);
            label->setObjectName(QStringLiteral("shelfMap.row.%1").arg(row.shelf + 1));
            QString spoken = qstr(Words::shelfMapRow(row.shelf + 1));
            if (row.current) spoken += QStringLiteral(", ") + qstr(Words::shelfMapOnScreen());
            label->setAccessibleName(spoken);
            const QSize size = label->sizeHint();
            label->setGeometry(0, static_cast<int>(y), size.width(), size.height());
            label->show();
            headings_.push_back(label);
            double headingHeight = size.height();
            if (row.current) {
                auto* onScreen = new wendrix::InkText(qstr(Words::shelfMapOnScreen()), wendrix::qFont(wendrix::Font::detail),
                                                      wendrix::Ink::tertiary(), 1, this);
                onScreen->setObjectName(QStringLiteral("shelfMap.onScreen"));
                const QSize s = onScreen->sizeHint();
                onScreen->setGeometry(size.width() + static_cast<int>(headingSpacing),
                                      static_cast<int>(y + (size.height() - s.height()) / 2.0), s.width(), s.height());
                onScreen->show();
                headings_.push_back(onScreen);
                // The taller of heading and mark decides where the columns begin: 14 and 16 high
                // give 16 + 6 = 22 below the row's top.
                headingHeight = std::max(headingHeight, static_cast<double>(s.height()));
            }
            y += headingHeight + headingGap;
            placed_.push_back({y, areaHeight(row.current)});
            y += areaHeight(row.current);
            if (r + 1 < view_.state_.rows.size()) y += spacing;
        }
        height_ = y;
        updateGeometry();
        update();
    }

    double contentHeight() const { return height_; }
    const std::vector<Placed>& placed() const { return placed_; }

    // Places each tile from the current width and the stored row tops, as a fresh list on each
    // call. Rows beyond the last rebuild are skipped, as they have no place yet.
    std::vector<Tile> tiles() const {
        std::vector<Tile> out;
        const double area = width();
        const auto& state = view_.state_;
        for (std::size_t r = 0; r < state.rows.size() && r < placed_.size(); ++r) {
            const auto& row = state.rows[r];
            double x = 0;
            for (std::size_t c = 0; c < row.columns.size(); ++c) {
                const auto& column = row.columns[c];
                const double w = columnWidth(column.share, area);
                // A stacked column gets one tile, which stands for its first key; tileText adds
                // how many windows it holds. A column without keys gets no tile but keeps its
                // width.
                const std::size_t count = column.stacked ? std::min<std::size_t>(1, column.keys.size()) : column.keys.size();
                // The tiles share what is left after the gaps between them: two tiles in an area
                // 100 high are each half of 100 less one tileSpacing.
                const double h = count ? (placed_[r].height - tileSpacing * static_cast<double>(count - 1)) / static_cast<double>(count) : 0;
                for (std::size_t j = 0; j < count; ++j) {
                    Tile t;
                    t.rect = QRectF(x, placed_[r].top + static_cast<double>(j) * (h + tileSpacing), w, h);
                    t.entry = {ShelfMapState::entryId(row.shelf, column.keys[j]), row.shelf, static_cast<int>(c), column.keys[j],
                               j < column.labels.size() ? column.labels[j] : std::string()};
                    t.text = tileText(column, j);
                    t.app = j < column.apps.size() ? column.apps[j] : std::nullopt;
                    t.matches = state.tileMatches(row, column, j);
                    t.chosen = state.tileChosen(row, column, j);
                    out.push_back(std::move(t));
                }
                // Advances by the width really used, so a column widened to the minimum pushes the
                // following ones to the right.
                x += w + columnSpacing;
            }
        }
        return out;
    }

    // The part of the current row that is in view, 3 beyond the columns area above and below.
    // Nothing if no current row has a usable view.
    std::optional<QRectF> frame() const {
        const auto& state = view_.state_;
        for (std::size_t r = 0; r < state.rows.size() && r < placed_.size(); ++r) {
            if (!state.rows[r].current) continue;
            if (const auto f = viewFrame(state.rows[r].view, width()))
                return QRectF(f->first, placed_[r].top - 3, f->second, placed_[r].height + 6);
        }
        return std::nullopt;
    }

    // Before the first layout there is no width yet, so the map's width less its padding stands
    // in.
    QSize sizeHint() const override { return QSize(width() > 0 ? width() : ShelfMapView::width - 2 * padding, static_cast<int>(std::ceil(height_))); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = wendrix::ViewEnvironment::appearance(this);
        const QColor fill = wendrix::qColor(wendrix::Surface::fill(), look);
        if (const auto f = frame()) {
            p.fillPath(wendrix::Painting::roundedRect(*f, frameRadius), fill);
            wendrix::Painting::strokeInside(p, *f, frameRadius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
        }
        const QColor ring = wendrix::qColor(wendrix::ViewEnvironment::accent(this).top, look);
        QFont font = wendrix::qFont(wendrix::Font::detail);
        font.setWeight(QFont::Medium);
        const QFontMetricsF metrics(font);
        const QColor ink = wendrix::qColor(wendrix::Ink::primary(), look);
        for (const auto& tile : tiles()) {
            p.save();
            // Tiles that do not match stay in place and can still be clicked. The save and restore
            // round each tile keep the opacity from reaching the next one.
            p.setOpacity(tile.matches ? 1.0 : dimmed);
            p.fillPath(wendrix::Painting::roundedRect(tile.rect, tileRadius), fill);
            double x = tile.rect.left() + tileInset;
            const double right = tile.rect.right() - tileInset;
            if (const auto image = view_.icon_ ? view_.icon_(tile.app) : std::nullopt) {
                // The icon is left out where it does not fit whole: a tile 28 wide has 28 - 16 =
                // 12 between its insets, less than the 18 needed, and the text gets that room.
                if (x + iconSide <= right) {
                    p.drawImage(QRectF(x, tile.rect.center().y() - iconSide / 2, iconSide, iconSide), *image);
                    x += iconSide + iconGap;
                }
            }
            if (right > x) {
                p.setFont(font);
                p.setPen(ink);
                p.drawText(QRectF(x, tile.rect.top(), right - x, tile.rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                           metrics.elidedText(tile.text, Qt::ElideMiddle, right - x));
            }
            if (tile.chosen) wendrix::Painting::strokeInside(p, tile.rect, tileRadius, ring, 2);
            p.restore();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
        for (const auto& tile : tiles()) {
            if (!tile.rect.contains(event->position())) continue;
            // The entry belongs to the local list, so it stays valid while go_ closes the window.
            // Nothing of the view is touched after the call.
            if (view_.go_) view_.go_(tile.entry);
            return;
        }
    }

private:
    ShelfMapView& view_;
    std::vector<QWidget*> headings_;
    std::vector<Placed> placed_;
    double height_ = 0;
};

ShelfMapView::ShelfMapView(ShelfMapState& state, Go go, Icon icon, QWidget* parent)
    : QWidget(parent), state_(state), go_(std::move(go)), icon_(std::move(icon)) {
    setObjectName(QStringLiteral("shelfMap"));
    // These callbacks use rows_ and none_, which are made further down, so they must not be called
    // before this constructor has finished.
    search_ = new SearchBox(qstr(Words::shelfMapSearch()),
                            wendrix::Binding<QString>{[this] { return qstr(state_.query); },
                                                      [this](const QString& q) {
                                                          state_.query = stdstr(q);
                                                          queryChanged();
                                                      }},
                            [this](int by) {
                                const bool moved = state_.move(by);
                                rows_->update();
                                return moved;
                            },
                            [this] { return submit(); }, this);
    search_->setObjectName(QStringLiteral("shelfMap.search"));
    rows_ = new Rows(*this);
    none_ = new wendrix::InkText(qstr(Words::shelfMapNone()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, this);
    none_->setObjectName(QStringLiteral("shelfMap.none"));
    hint_ = new wendrix::InkText(qstr(Words::shelfMapHint()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 0, this);
    hint_->setObjectName(QStringLiteral("shelfMap.hint"));
    setFixedWidth(width);
    // Needs all the children in place, since it fills, shows or measures each of them.
    refresh();
}

// Takes 4 off the column's share and keeps at least 28. Of an area 400 wide, a share of 0.5 gives
// 196, while 0.05 gives 16 and is raised to 28.
double ShelfMapView::columnWidth(double share, double area) { return std::max(28.0, area * share - 4); }

// Turns start and end fractions into a left edge and a width, 3 wider on each side. From 0.25 to
// 0.75 of 400 gives left 97 and width 206. A start after its end gives nothing; an empty range
// still gets 8 + 6 = 14.
std::optional<std::pair<double, double>> ShelfMapView::viewFrame(const std::optional<std::pair<double, double>>& view, double area) {
    if (!view || view->first > view->second) return std::nullopt;
    return std::pair{area * view->first - 3, std::max(8.0, (view->second - view->first) * area) + 6};
}

QString ShelfMapView::tileText(const ShelfEngine::MapColumn& column, std::size_t window) {
    QString label = window < column.labels.size() ? qstr(column.labels[window]) : QString();
    if (column.stacked) label += QStringLiteral(", ") + qstr(Words::shelfMapTabs(static_cast<std::int64_t>(column.keys.size())));
    return label;
}

// Returns false when the state has no entry to submit, so the search box can tell that nothing was
// done.
bool ShelfMapView::submit() {
    const auto entry = state_.submitted();
    if (!entry) return false;
    if (go_) go_(*entry);
    return true;
}

void ShelfMapView::queryChanged() {
    state_.queryChanged();
    // Set before layOut, which leaves room for this text when it is not hidden. The rows are
    // repainted but not rebuilt, as a query changes neither headings nor heights.
    none_->setVisible(state_.filtered().empty());
    layOut();
    rows_->update();
}

void ShelfMapView::refresh() {
    search_->follow();
    // Must come before layOut, which reads the content height worked out here.
    rows_->rebuild();
    none_->setVisible(state_.filtered().empty());
    layOut();
    update();
}

QWidget* ShelfMapView::rowsArea() const { return rows_; }

std::vector<ShelfMapView::Tile> ShelfMapView::tiles() const { return rows_->tiles(); }

std::optional<QRectF> ShelfMapView::onScreenFrame() const { return rows_->frame(); }

// Adds up the same parts as layOut, and the two must be changed together, or the last parts would
// be cut off or leave a gap.
QSize ShelfMapView::sizeHint() const {
    const int inner = width - 2 * padding;
    double h = padding + search_->sizeHint().height();
    if (rows_->contentHeight() > 0) h += spacing + rows_->contentHeight();
    // Asks isHidden because isVisible is false for a child until its window is shown, and the size
    // is needed before that.
    if (!none_->isHidden()) h += spacing + none_->heightForWidth(inner);
    h += spacing + hint_->heightForWidth(inner) + padding;
    return QSize(width, static_cast<int>(std::ceil(h)));
}

void ShelfMapView::resizeEvent(QResizeEvent*) { layOut(); }

void ShelfMapView::layOut() {
    const int inner = width - 2 * padding;
    int y = padding;
    const int searchHeight = search_->sizeHint().height();
    search_->setGeometry(padding, y, inner, searchHeight);
    y += searchHeight;
    const int rowsHeight = static_cast<int>(std::ceil(rows_->contentHeight()));
    // Without rows the area gets no height and no spacing, so the next part follows the search box
    // directly.
    rows_->setGeometry(padding, y + (rowsHeight > 0 ? spacing : 0), inner, rowsHeight);
    if (rowsHeight > 0) y += spacing + rowsHeight;
    if (!none_->isHidden()) {
        const int h = none_->heightForWidth(inner);
        none_->setGeometry(padding, y + spacing, inner, h);
        y += spacing + h;
    }
    const int h = hint_->heightForWidth(inner);
    hint_->setGeometry(padding, y + spacing, inner, h);
    // The resize calls layOut again through resizeEvent. That second pass finds the height equal
    // to the hint and stops there.
    if (height() != sizeHint().height()) resize(width, sizeHint().height());
}

void ShelfMapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    wendrix::Backdrop::paint(p, QRectF(rect()), 0, this);
}

} // namespace fenro
