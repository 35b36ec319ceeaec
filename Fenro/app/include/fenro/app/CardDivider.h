#pragma once

#include <QWidget>

namespace fenro {

// A hairline between the rows of a settings card: 1 point high, as wide as offered.
class CardDivider : public QWidget {
public:
    explicit CardDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fenro
