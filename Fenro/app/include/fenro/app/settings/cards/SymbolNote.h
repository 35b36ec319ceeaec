#pragma once

#include "wendrix/tokens/DynamicColor.h"

#include <QString>
#include <QWidget>

#include <string>

namespace wendrix {
class InkText;
}

namespace fenro {

// A short note of a settings card: a symbol at the leading edge and the text beside it in the
// detail font and the given ink, wrapped onto as many lines as it needs. The text is plain.
class SymbolNote : public QWidget {
public:
    SymbolNote(std::string symbol, const QString& text, wendrix::DynamicColor ink, QWidget* parent = nullptr);
    // In the tertiary ink.
    SymbolNote(std::string symbol, const QString& text, QWidget* parent = nullptr);

    static constexpr int symbolSide = 13;
    static constexpr int gap = 6;

    const std::string& symbol() const { return symbol_; }
    QString text() const;
    void setText(const QString& text);
    wendrix::InkText* textView() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    wendrix::DynamicColor ink_;
    wendrix::InkText* text_;
};

} // namespace fenro
