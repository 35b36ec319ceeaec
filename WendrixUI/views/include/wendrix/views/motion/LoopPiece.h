#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

namespace wendrix {

class LoopLayerView;

// What the kit's looping decorations share: on screen a piece hosts a `LoopLayerView`, made once
// and brought up to date whenever the piece is refreshed; off screen (`ViewEnvironment::offscreen`)
// it has none and paints its still picture itself. The environment is read when the piece is
// made, reaches a new parent, is polished or shown, and when one of its own values changes.
class LoopPiece : public QWidget {
public:
    // The live view; none off screen.
    LoopLayerView* layerView() const { return view_; }

protected:
    explicit LoopPiece(QWidget* parent);

    // Makes the live view; called only on screen, then `updateLayerView` follows.
    virtual LoopLayerView* makeLayerView(bool reduceMotion) = 0;
    // Hands the piece's current values to the live view.
    virtual void updateLayerView(LoopLayerView& view, bool reduceMotion) = 0;
    virtual void paintStill(QPainter& painter, const QRectF& box) = 0;
    // Where the picture goes; the whole piece unless a piece centres a frame of its own.
    virtual QRectF pieceRect() const { return QRectF(rect()); }

    // Reads the environment and makes, updates or drops the live view. Each piece calls it at the
    // end of its constructor and after it changes a value.
    void refresh();

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    LoopLayerView* view_ = nullptr;
    bool refreshing_ = false;
};

} // namespace wendrix
