#pragma once

#include <QPointer>
#include <QWidget>

namespace wendrix {

// Which window a view is in, as its `WindowReader` last saw it: empty until the reader joins a
// window and again after it leaves or the window goes away. Shared between a view and its
// reader.
class WindowHome {
public:
    QWidget* window() const { return window_.data(); }
    void setWindow(QWidget* window) { window_ = window; }

private:
    QPointer<QWidget> window_;
};

} // namespace wendrix
