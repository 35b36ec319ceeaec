#pragma once

#include <QAbstractButton>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace wendrix {

// A row of capsule chips on a capsule fill, one chip per label; the chosen chip stands on an
// accent-filled, glowing highlight that glides to a newly chosen chip with the kit's spring. Each
// chip is as wide as its label in the bold face, so no chip changes width when the choice moves.
// The row asks `chosen` for the chosen index whenever it paints and calls `choose` when a chip is
// pressed, also the chosen one; a choice made before the row was first drawn shows there at once. `ChipPicker` puts typed options over it.
class ChipRow : public QWidget {
public:
    ChipRow(const QString& title, const QStringList& labels, std::function<int()> chosen, std::function<void(int)> choose,
            QWidget* parent = nullptr);
    ~ChipRow() override;

    QAbstractButton* chip(int index) const;
    int count() const { return int(chips_.size()); }
    // Where the highlight is drawn now; empty when no chip is chosen.
    QRectF highlightRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void glideTo(int index);

    std::function<int()> chosen_;
    std::function<void(int)> choose_;
    std::vector<QAbstractButton*> chips_;
    int lit_ = -1;
    QRectF from_;
    double progress_ = 1;
    bool painted_ = false;
    std::optional<std::uint64_t> glide_;
};

} // namespace wendrix
