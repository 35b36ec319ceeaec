#pragma once

#include <QAbstractButton>
#include <QFont>

namespace wendrix {

// Text that opens something when clicked, drawn in the accent's ink colour in `font`, with a
// pointing hand over it. The text is plain; what it opens is the caller's `clicked`.
class LinkButton : public QAbstractButton {
public:
    LinkButton(const QString& text, const QFont& font, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wendrix
