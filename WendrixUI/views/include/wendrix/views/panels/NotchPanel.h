#pragma once

#include "wendrix/views/panels/NotchContainer.h"

#include <QWidget>

namespace wendrix {

// A small borderless panel hung from the top of a display where a notch would be: clear and
// shadowless, above other windows, never taking the keyboard, and on every desktop when asked.
// X11 has no numbered window levels; the level is kept for owners that compare panels. The
// owner places it (normally at `NotchGeometry::panelFrame`), shows and hides it.
class NotchPanel : public QWidget {
public:
    // The level of the top bar that panels are counted from.
    static constexpr int mainMenuLevel = 24;

    // The panel takes `content`. A `levelOffset` that takes the level past the integer range is
    // a programming error and stops the program.
    NotchPanel(QWidget* content, int levelOffset, bool allDesktops);

    NotchContainer& container() { return *container_; }
    int level() const { return level_; }
    bool allDesktops() const { return allDesktops_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    NotchContainer* container_;
    int level_;
    bool allDesktops_;
};

} // namespace wendrix
