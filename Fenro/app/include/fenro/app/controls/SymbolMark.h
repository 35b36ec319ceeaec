#pragma once

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/tokens/FontToken.h"

#include <QWidget>

#include <optional>
#include <string>

namespace fenro {

// One of the kit's symbols, `size` points tall at `weight`, in an ink, centred in a fixed frame.
// Hidden from assistive technologies: the row around it names what it stands for.
class SymbolMark : public QWidget {
public:
    SymbolMark(std::string symbol, double size, std::optional<wendrix::FontWeight> weight, wendrix::DynamicColor ink, QSize frame,
               QWidget* parent = nullptr);

    const std::string& symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    double size_;
    std::optional<wendrix::FontWeight> weight_;
    wendrix::DynamicColor ink_;
};

} // namespace fenro
