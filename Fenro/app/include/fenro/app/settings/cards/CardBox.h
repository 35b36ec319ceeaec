#pragma once

#include "wendrix/views/controls/GlassCard.h"

#include <QString>

class QVBoxLayout;

namespace fenro {

// An untitled card of the general tab: the kit's glass card of radius 14 holding a column 16
// points in from every edge, its rows 12 points apart. It takes any height it is offered and keeps
// its content at the top.
class CardBox : public wendrix::GlassCard {
public:
    explicit CardBox(const QString& name, QWidget* parent = nullptr);

    static constexpr int padding = 16;
    static constexpr int spacing = 12;

    // Adds a row below the others.
    void add(QWidget* row);
    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_;
};

} // namespace fenro
