#pragma once

#include <QWidget>

namespace wendrix {

// A layer that lies over the whole of its parent widget, above the parent's other children (also
// those added later), following the parent's size; it takes no clicks and no focus.
class CoverLayer : public QWidget {
public:
    explicit CoverLayer(QWidget* over);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace wendrix
