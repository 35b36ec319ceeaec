#pragma once

#include "fenro/layouts/CustomLayout.h"
#include "fenro/app/glyphs/SpringFollow.h"
#include "wendrix/system/Binding.h"

#include <QAbstractButton>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace fenro {

// One layout of the user's own as a clickable tile: its glyph, 43 × 31 points, lit while the
// hovered id is its layout's, and grown to 1.06 about its centre while lit (not under reduced
// motion) with the kit's spring. Read out as the layout's name. Named "yourTile.<id>".
class YourTile : public QAbstractButton {
public:
    using Hovered = wendrix::Binding<std::optional<std::string>>;

    YourTile(CustomLayout layout, Hovered hovered, std::function<void()> action, QWidget* parent = nullptr);

    static constexpr int tileWidth = 43;
    static constexpr int tileHeight = 31;
    static constexpr double litScale = 1.06;

    const CustomLayout& layout() const { return layout_; }
    bool lit() const;
    double currentScale() const { return scale_.value(); }

    // The pointer came in (true) or went out (false). Going out clears the hovered id only while it
    // is still this tile's, so moving straight onto the next tile keeps that one.
    void setHover(bool inside);
    // The hovered id may have changed elsewhere: the glyph follows.
    void refresh();

    QSize sizeHint() const override { return QSize(tileWidth, tileHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CustomLayout layout_;
    Hovered hovered_;
    SpringFollow scale_;
};

} // namespace fenro
