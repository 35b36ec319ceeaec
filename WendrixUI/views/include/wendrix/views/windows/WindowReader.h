#pragma once

#include "wendrix/views/windows/WindowHome.h"

#include <QWidget>

#include <memory>

namespace wendrix {

// An invisible, zero-sized widget that tells its `WindowHome` which shown top-level window it is
// in (none while that window is hidden): whenever it changes parent, is shown or is hidden. It never takes the pointer: clicks pass
// through to the widgets around it.
class WindowReader : public QWidget {
public:
    explicit WindowReader(std::shared_ptr<WindowHome> home, QWidget* parent = nullptr);

    const std::shared_ptr<WindowHome>& home() const { return home_; }

protected:
    bool event(QEvent* event) override;

private:
    void read();

    std::shared_ptr<WindowHome> home_;
};

} // namespace wendrix
