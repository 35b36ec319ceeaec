#pragma once

#include <QLayout>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace fenro {

// Lays its items out left to right at their ideal sizes, starting a new row when the next item
// would pass the width; `spacing` apart within a row and between rows. Rows are aligned to their
// top. Nothing is cached: both the size and the placing arrange afresh.
class Flow : public QLayout {
public:
    explicit Flow(double spacing, QWidget* parent = nullptr);
    ~Flow() override;

    // Where each item goes (its top-leading corner) and the size taken: the widest row's extent
    // and the rows' height; 0 × 0 without items.
    struct Arrangement {
        std::vector<QPointF> positions;
        QSizeF size;
    };
    // An item reaching `width` exactly stays on its row; one wider than `width` that starts a
    // row stays alone on it at its full width.
    static Arrangement arrange(const std::vector<QSizeF>& sizes, double width, double spacing);

    // The width the size question wraps at when no width is proposed.
    static constexpr double openWidth = 500;

    double flowSpacing() const { return spacing_; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // Arranged for a width; none: the open width.
    Arrangement arranged(std::optional<double> width) const;

    double spacing_;
    QList<QLayoutItem*> items_;
};

} // namespace fenro
