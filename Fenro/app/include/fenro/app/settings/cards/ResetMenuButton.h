#pragma once

#include "fenro/app/controls/MenuItem.h"
#include "wendrix/views/controls/PillButton.h"


#include <vector>



namespace fenro {

// A quiet pill button whose text is followed, 5 points on, by a down chevron in a 9-point bold
// tertiary ink, opening a menu of its items; the items are its named accessible actions too.
class ResetMenuButton : public wendrix::PillButton {
public:
    ResetMenuButton(const QString& text, std::vector<MenuItem> items, QWidget* parent = nullptr);

    static constexpr double chevronSpacing = 5;
    static constexpr double chevronSide = 9;

    const std::vector<MenuItem>& items() const { return items_; }

protected:
    QMarginsF margins() const override;
    void paintCapsule(QPainter& painter, const QRectF& rect) override;

private:
    std::vector<MenuItem> items_;
};

} // namespace fenro
