#pragma once

#include "wendrix/geometry/Point.h"
#include "wendrix/views/filetools/SelectionLook.h"

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace wendrix {

// The overlay a screen-area selector lays over one screen: it dims the screen outside the
// selection, outlines the selection with its size beside it, shows the hint, and reports the mouse
// in global coordinates. Without a compositor it paints a still copy of its screen under the dimming.
class SelectionView : public QWidget {
public:
    SelectionView();

    void setLook(SelectionLook look);
    const SelectionLook& look() const { return look_; }
    // The selection in this view's coordinates.
    void setSelection(std::optional<QRectF> selection);
    const std::optional<QRectF>& selection() const { return selection_; }
    void setShowsHint(bool shows);
    bool showsHint() const { return showsHint_; }
    // What the screen showed, painted under the dimming where nothing composes the overlay.
    void setBackdrop(QPixmap backdrop);

    // The boxes drawn now, in this view's coordinates; nothing where none shows.
    std::optional<QRectF> labelBox() const;
    std::optional<QRectF> hintBox() const;

    std::function<void(Point)> onDown;
    std::function<void(Point)> onDrag;
    std::function<void(Point)> onUp;
    std::function<void()> onCancel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Point global(const QMouseEvent& event) const;

    SelectionLook look_;
    std::optional<QRectF> selection_;
    bool showsHint_ = false;
    QPixmap backdrop_;
};

} // namespace wendrix
