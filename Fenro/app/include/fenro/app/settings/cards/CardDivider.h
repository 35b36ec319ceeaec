#pragma once

#include <QWidget>

namespace fenro {

// A hairline between the rows of a settings card: 1 point high, as wide as offered less `inset`
// at its leading end.
class CardDivider : public QWidget {
public:
    explicit CardDivider(QWidget* parent = nullptr, double inset = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double inset_;
};

} // namespace fenro
