#pragma once

#include <QPointF>
#include <QWidget>

#include <functional>

namespace wendrix {

// The notch panel's content view: hosts the owner's content filling it and reports the pointer
// coming in, going out and moving, also while another application is active.
class NotchContainer : public QWidget {
public:
    // The container takes `content`.
    explicit NotchContainer(QWidget* content);

    std::function<void(bool inside)> onHover;
    // The pointer moved, in the container's own coordinates.
    std::function<void(QPointF point)> onMove;

    bool inside() const { return inside_; }
    // Forgets the pointer inside without calling `onHover`.
    void resetHover() { inside_ = false; }

    QWidget* content() const { return content_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* content_;
    bool inside_ = false;
};

} // namespace wendrix
