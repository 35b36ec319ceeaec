#pragma once

#include "wendrix/tokens/DynamicColor.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace wendrix {

// Text drawn in a token font and ink colour, resolved in the widget's look when it paints. The
// text is always plain. With `maxLines` 1 it stays on one line; otherwise it wraps at word
// boundaries to the widget's width, to at most `maxLines` lines (0: as many as it needs), the
// last shown line cut with an ellipsis.
class InkText : public QWidget {
    Q_OBJECT

public:
    InkText(const QString& text, const QFont& font, DynamicColor ink, int maxLines = 1, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setInk(const DynamicColor& ink);
    const DynamicColor& ink() const { return ink_; }
    int maxLines() const { return maxLines_; }
    // Each line's place across the widget: leading (the default), centred or trailing.
    void setAlignment(Qt::Alignment alignment);

    // The lines the text takes at `width`, each already cut to fit.
    QStringList linesAt(double width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return maxLines_ != 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    DynamicColor ink_;
    int maxLines_;
    Qt::Alignment alignment_ = Qt::AlignLeading;
};

} // namespace wendrix
