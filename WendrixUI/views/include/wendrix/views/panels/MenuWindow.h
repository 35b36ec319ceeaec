#pragma once

#include "wendrix/views/panels/MotionPanel.h"

#include <functional>

namespace wendrix {

// The window of a menu-bar panel: a motion panel that takes the keyboard, runs `onEscape` for
// Escape and tells its owner when it loses the keyboard or changes size.
class MenuWindow : public MotionPanel {
public:
    MenuWindow();

    std::function<void()> onEscape;
    std::function<void()> onResignKey;
    std::function<void()> onResize;

protected:
    bool event(QEvent* event) override;
    // A close of the window (the Close command, the application's quit) tells its owner as
    // Escape does.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace wendrix
