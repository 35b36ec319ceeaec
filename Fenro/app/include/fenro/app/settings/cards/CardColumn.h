#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace fenro {

// A column of settings cards: its widgets stacked at the full width, 12 points apart, the last
// one stretched down to the column's bottom edge.
class CardColumn : public QLayout {
public:
    explicit CardColumn(QWidget* parent = nullptr);
    ~CardColumn() override;

    static constexpr double spacing = 12;

    // The column's size for children of these heights: the proposed width (0 with none) and the
    // larger of their stacked height and the proposed height (none or infinite counts as 0).
    static QSizeF measure(const std::vector<double>& heights, std::optional<double> proposedWidth,
                          std::optional<double> proposedHeight);
    // Where children of these heights go in `bounds`; the last one reaches the bottom.
    static std::vector<QRectF> place(const std::vector<double>& heights, const QRectF& bounds);

    void addItem(QLayoutItem* item) override;
    // A card put in at `index` (at the end past the last), or in place of `old`, which leaves the
    // column (the caller deletes it); nothing when `old` is not in the column.
    void insert(int index, QWidget* card);
    void replace(QWidget* old, QWidget* card);
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Vertical | Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    std::vector<double> heights(int width) const;

    QList<QLayoutItem*> items_;
};

} // namespace fenro
