#pragma once

#include <QWidget>

namespace wendrix {

// One keyboard key's label on a small raised cap: the text on one line, 5 points in from each
// side, the cap at least 20 by 20, with a lip along its bottom edge.
class KeyCap : public QWidget {
public:
    explicit KeyCap(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    // The cap's size for `text`: the text's width plus 10, at least 20 by 20.
    static QSizeF capSize(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace wendrix
