#pragma once

#include "fenro/commands/Command.h"
#include "fenro/app/controls/PillMenu.h"
#include "wendrix/system/Binding.h"

#include <span>
#include <utility>
#include <vector>

namespace fenro {

// The choice of a built-in command: a quiet pill showing the chosen command's glyph (22 × 15) and
// title 6 points apart, even when it is not among the choices; its menu has one submenu per
// command group holding that group's commands that are among the choices, in the group's own
// order. Choosing one writes it through the binding. The user's own layouts are never offered.
class CommandMenu : public PillMenu {
public:
    CommandMenu(wendrix::Binding<Command> selection, std::vector<Command> choices, QWidget* parent = nullptr);

    static constexpr double glyphWidth = 22;
    static constexpr double glyphHeight = 15;
    static constexpr double labelSpacing = 6;

    // The menu's submenus: each group, in group order, with its commands that are in `choices`;
    // a group with none is left out.
    using Section = std::pair<Command::Group, std::vector<Command>>;
    static std::vector<Section> sections(std::span<const Command> choices);
    // Every command but the one that shows the shortcut sheet: what a mouse button may run.
    static std::vector<Command> everyCommandButSheet();

    Command selection() const { return selection_(); }
    QString shownTitle() const;
    // Where the glyph goes in the button.
    QRectF glyphRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    wendrix::Binding<Command> selection_;
};

} // namespace fenro
