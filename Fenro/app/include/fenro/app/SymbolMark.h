#pragma once

#include "wendrix/DynamicColor.h"
#include "wendrix/FontToken.h"

#include <QWidget>

#include <string>

namespace fenro {

// A named symbol of `side` points in an ink and weight, centred in a place of `box`; hidden from
// assistive technologies (what it stands beside names it).
class SymbolMark : public QWidget {
public:
    SymbolMark(std::string name, double side, wendrix::DynamicColor ink, wendrix::FontWeight weight, QSize box, QWidget* parent = nullptr);

    const std::string& name() const { return name_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string name_;
    double side_;
    wendrix::DynamicColor ink_;
    wendrix::FontWeight weight_;
};

} // namespace fenro
