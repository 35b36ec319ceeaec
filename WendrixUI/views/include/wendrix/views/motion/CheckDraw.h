#pragma once

#include <QWidget>

namespace wendrix {

class CheckDrawView;

// An accent disc on which a check mark is drawn once, on the main queue's next pass after the
// piece is made (updates never draw it again; a new drawing needs a new piece). Off screen: the
// still disc with its check. `size` × `size` points.
class CheckDraw : public QWidget {
public:
    explicit CheckDraw(double size, QWidget* parent = nullptr);

    // The live view; none off screen.
    CheckDrawView* drawView() const { return view_; }

    // The still picture: the accent gradient disc and the symbol "checkmark" at half its size.
    static void paintStill(QPainter& painter, const QRectF& box, const QWidget* in, double symbolRatio);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    CheckDrawView* view_ = nullptr;
};

} // namespace wendrix
