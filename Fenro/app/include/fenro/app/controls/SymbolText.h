#pragma once

#include "wendrix/tokens/DynamicColor.h"
#include "wendrix/tokens/FontToken.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

namespace wendrix {
class InkText;
}

namespace fenro {

// One of the kit's symbols, alone or at the leading edge of a text, in the looks the views use:
// - a mark: the symbol alone, `side` points tall, centred in a fixed frame, in an ink or in the
//   accent of the window it is in. A row's picture: the row around it names what it stands for.
// - a note: a settings card's note, the symbol 13 points tall at medium weight level with the first
//   line of a text in the detail font that wraps onto as many lines as it needs, both in one ink.
// - a status line: the panel's, the same with a 12-point semibold symbol in secondary ink.
// The text is plain and is the widget's accessible name.
class SymbolText : public QWidget {
public:
    enum class Variant { mark, note, status };

    // A mark in `ink`.
    static SymbolText* mark(std::string symbol, double side, std::optional<wendrix::FontWeight> weight, wendrix::DynamicColor ink,
                            QSize frame, QWidget* parent = nullptr);
    // A mark in the accent's ink, read where it paints.
    static SymbolText* accentMark(std::string symbol, double side, std::optional<wendrix::FontWeight> weight, QSize frame,
                                  QWidget* parent = nullptr);
    static SymbolText* note(std::string symbol, const QString& text, wendrix::DynamicColor ink, QWidget* parent = nullptr);
    static SymbolText* status(std::string symbol, const QString& text, QWidget* parent = nullptr);

    // The room between the symbol and the text.
    static constexpr int gap = 6;

    Variant variant() const { return variant_; }
    const std::string& symbol() const { return symbol_; }
    double symbolSide() const { return side_; }
    // A mark's text is empty.
    QString text() const;
    void setText(const QString& text);
    // The text's view; none for a mark.
    wendrix::InkText* textView() const { return text_; }
    // Where the symbol is drawn.
    QRectF symbolBox() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolText(Variant variant, std::string symbol, double side, std::optional<wendrix::FontWeight> weight,
               std::optional<wendrix::DynamicColor> ink, QWidget* parent);
    void addText(const QString& text, const wendrix::DynamicColor& ink);

    Variant variant_;
    std::string symbol_;
    double side_;
    std::optional<wendrix::FontWeight> weight_;
    std::optional<wendrix::DynamicColor> ink_; // none: the accent's
    wendrix::InkText* text_ = nullptr;
};

} // namespace fenro
