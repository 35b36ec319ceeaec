#pragma once

#include "fenro/commands/Command.h"
#include "fenro/app/glyphs/SpringFollow.h"
#include "wendrix/system/Binding.h"

#include <QAbstractButton>

#include <cstdint>
#include <functional>
#include <optional>

namespace fenro {

// One clickable layout of the menu-bar panel: the command's glyph, 43 × 31 points, lit while the
// panel's hovered command is this one or just after a click, and grown to 1.06 about its centre
// while lit (not under reduced motion). A click runs the action and flashes the glyph brighter,
// easing back from the next turn of the main queue on. Read out as the command's title with its
// detail line as the hint.
class Tile : public QAbstractButton {
public:
    using Hovered = wendrix::Binding<std::optional<Command>>;

    Tile(Command command, Hovered hovered, std::function<void()> action, QWidget* parent = nullptr);
    ~Tile() override;

    static constexpr int tileWidth = 43;
    static constexpr int tileHeight = 31;
    static constexpr double litScale = 1.06;
    static constexpr double flashBrightness = 0.2;

    Command command() const { return command_; }
    bool lit() const;
    bool fired() const { return fired_; }
    // The glyph's scale and brightening now.
    double currentScale() const { return scale_.value(); }
    double currentBrightness() const { return brightness_; }

    // The pointer came in (true) or went out (false). Going out clears the hovered command only
    // while it is still this tile's, so moving straight onto the next tile keeps that one.
    void setHover(bool inside);
    // A click: runs the action, then flashes.
    void flash();
    // The hovered command may have changed elsewhere: the glyph follows.
    void refresh();

    QSize sizeHint() const override { return QSize(tileWidth, tileHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void follow();
    void settleBrightness();

    Command command_;
    Hovered hovered_;
    std::function<void()> action_;
    bool fired_ = false;
    SpringFollow scale_;
    double brightness_ = 0;
    std::optional<std::uint64_t> brightnessRun_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace fenro
