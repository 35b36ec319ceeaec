#pragma once

#include <QString>
#include <QWidget>

#include <string>

namespace wendrix {

// A label of a symbol and a title where only the symbol is red (`Ink.danger`); the title keeps the
// primary text colour and shows as given, as plain text. Its accessible name is the title.
class DangerIconLabel : public QWidget {
public:
    DangerIconLabel(std::string symbol, const QString& title, QWidget* parent = nullptr);

    QString title() const { return title_; }
    QSize sizeHint() const override;

    // Where the symbol and the title go in a label of `size`.
    QRectF symbolRect() const;
    QPointF titleOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    QString title_;
};

} // namespace wendrix
