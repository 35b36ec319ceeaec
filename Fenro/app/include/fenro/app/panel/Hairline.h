#pragma once

#include <QWidget>

namespace fenro {

// The hairline between the panel's tiles and its footer.
class Hairline : public QWidget {
public:
    explicit Hairline(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace fenro
