#pragma once

#include <QWidget>

#include <string>

namespace wendrix {
class InkText;
}

namespace fenro {

// A status line of the panel: a symbol before text that wraps over as many lines as it needs,
// both in the detail font and secondary ink.
class SymbolLine : public QWidget {
public:
    SymbolLine(std::string symbol, QWidget* parent);

    wendrix::InkText* text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static constexpr double symbolBox = 12;
    std::string symbol_;
    wendrix::InkText* text_;
};

} // namespace fenro
