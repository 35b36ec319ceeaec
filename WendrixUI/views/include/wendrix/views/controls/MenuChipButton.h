#pragma once

#include "wendrix/views/controls/MenuChoices.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <vector>

class QMenu;

namespace wendrix {

// The face of the kit's pop-up choice (see `MenuChip`): a capsule on the control fill with the
// current choice's text at the leading end, on one line cut with an ellipsis, and an up-and-down
// chevron at the trailing end; at least 26 points tall. A click opens the menu of choices, the
// current one checked; choosing one hands its section and index to `choose`. `title` names the
// chip for assistive technologies, which read the current text as its value.
class MenuChipButton : public QAbstractButton {
public:
    MenuChipButton(const QString& title, std::function<QString()> current, std::function<std::vector<MenuChoices::Section>()> sections,
                   std::function<void(int section, int item)> choose, QWidget* parent = nullptr);

    static constexpr double padding = 10;
    static constexpr double spacing = 4;
    static constexpr double chevronSide = 10;
    static constexpr double minimumHeight = 26;

    // The menu as it stands now, made anew from the choices.
    QMenu* menu();
    // The menu last made; none before.
    QMenu* lastMenu() const { return menu_; }

    QString shownText() const;
    QRectF textRect() const;
    QRectF chevronRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    std::function<QString()> current_;
    std::function<std::vector<MenuChoices::Section>()> sections_;
    std::function<void(int, int)> choose_;
    QPointer<QMenu> menu_;
};

} // namespace wendrix
