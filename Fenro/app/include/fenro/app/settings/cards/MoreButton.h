#pragma once

#include "fenro/app/controls/MenuItem.h"

#include <QAbstractButton>

#include <vector>


namespace fenro {

// The "…" button of a list section's header: the ellipsis in 12-point bold tertiary ink centred in
// 24 × 18 points, opening a menu of the section's actions. `label` is its help text and
// accessible name; the items are its named accessible actions too.
class MoreButton : public QAbstractButton {
public:
    MoreButton(const QString& label, std::vector<MenuItem> items, QWidget* parent = nullptr);

    static constexpr QSize size{24, 18};

    const std::vector<MenuItem>& items() const { return items_; }

    QSize sizeHint() const override { return size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<MenuItem> items_;
};

} // namespace fenro
