#pragma once

#include <QRegion>
#include <QString>
#include <QWidget>

#include <string>

namespace fenro {

// The toast's look: the symbol in the accent's ink and one line of plain text (never elided or
// wrapped) in a capsule of the window-top colour with a thin border and a soft shadow, inside a
// clear margin the shadow spreads into. The accent comes from the view environment.
class ToastView : public QWidget {
public:
    static constexpr int margin = 16;
    static constexpr int insetX = 16;
    static constexpr int insetY = 10;
    static constexpr int spacing = 8;
    static constexpr int symbolSize = 13;

    ToastView(QString text, std::string symbol);

    const QString& text() const { return text_; }
    const std::string& symbol() const { return symbol_; }
    // The capsule inside the margin.
    QRectF capsule() const;
    // The capsule alone as the shape of a panel of `size`: what shows where no compositor draws
    // translucent windows (without one the margin and the shadow in it would show black).
    static QRegion capsuleShape(QSize size);
    // Whether the view's window is cut to `capsuleShape`: the capsule is then drawn over an opaque
    // fill of the cut, so that its round ends show no dark rim where the server shows translucent
    // pixels as over black, and without the shadow nobody sees.
    void setCut(bool cut);
    bool cut() const { return cut_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::string symbol_;
    bool cut_ = false;
};

} // namespace fenro
