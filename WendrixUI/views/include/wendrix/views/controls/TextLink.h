#pragma once

#include <QAbstractButton>
#include <QFont>

namespace wendrix {

// A button drawn as its text alone, in the accent's ink on one line (cut with an ellipsis when
// narrower than its text), with the pointing hand over it; a link for assistive technologies.
class TextLink : public QAbstractButton {
public:
    TextLink(const QString& text, const QFont& font, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wendrix
