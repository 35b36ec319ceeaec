#pragma once

#include <QMargins>
#include <QWidget>

namespace wendrix {

// The padding of a glass window's content: the larger of `inset` and 18 at the left, right and
// bottom, 18 at the top when `top` is set (then with a hairline along the top edge), else none.
class WindowPadding : public QWidget {
public:
    WindowPadding(QWidget* content, bool top, double inset, QWidget* parent = nullptr);

    static QMargins margins(bool top, double inset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool top_;
};

} // namespace wendrix
