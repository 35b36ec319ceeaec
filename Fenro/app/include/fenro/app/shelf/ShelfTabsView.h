#pragma once

#include "fenro/app/shelf/ShelfMapView.h"
#include "fenro/app/shelf/ShelfTabsState.h"

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace fenro {

// The strip of tabs over a stacked column: a rounded bar holding one tab per window in column
// order, each with its application's icon and label; the front window's tab is emphasised and
// underlined in the accent's top colour, and the underline glides to a new front tab on the kit's
// spring. A click on a tab selects its window. The accent comes from the view environment; texts
// are plain.
class ShelfTabsView : public QWidget {
public:
    using Select = std::function<void(int key)>;

    static constexpr double radius = 7;
    static constexpr double padX = 3;
    static constexpr double padY = 2;
    static constexpr double spacing = 2;
    static constexpr double iconSide = 14;
    static constexpr double iconGap = 5;
    static constexpr double contentInset = 8;
    static constexpr double underlineHeight = 2;
    static constexpr double underlineInset = 10;

    // `state` must outlive the view.
    ShelfTabsView(ShelfTabsState& state, Select select, ShelfMapView::Icon icon, QWidget* parent = nullptr);

    // ---- geometry, for the painting and the tests ----
    // The tabs' rectangles in a strip of `size`, sharing its width equally.
    static std::vector<QRectF> tabRects(QSizeF size, std::size_t count);
    // The front tab's underline.
    static QRectF underline(const QRectF& tab);
    // A tab's name as it fits `width` in `font`: whole, or cut at its end with "…", so the start
    // that tells the window (the application's name, the document) stays.
    static QString shownName(const QString& name, const QFont& font, double width);

    // The tab buttons, in column order.
    std::vector<QAbstractButton*> tabs() const;
    // Where the underline is drawn now, in tabs (a glide passes between whole numbers); none
    // without a front tab.
    std::optional<double> underlineAt() const { return at_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Tab;
    void refresh();
    void layOut();

    ShelfTabsState& state_;
    Select select_;
    ShelfMapView::Icon icon_;
    std::vector<Tab*> tabs_;
    std::optional<double> at_;
    std::optional<int> front_;
    std::uint64_t glide_ = 0;
};

} // namespace fenro
