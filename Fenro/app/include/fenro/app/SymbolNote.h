#pragma once

#include "wendrix/DynamicColor.h"

#include <QString>
#include <QWidget>

#include <string>

namespace wendrix {
class InkText;
}

namespace fenro {

// A note in a settings card: a symbol before a text in the detail font, both in one ink (tertiary
// unless given), 6 points apart, wrapped onto as many lines as it needs. The text is plain.
class SymbolNote : public QWidget {
public:
    SymbolNote(std::string symbol, const QString& text, QWidget* parent = nullptr);
    SymbolNote(std::string symbol, const QString& text, wendrix::DynamicColor ink, QWidget* parent = nullptr);

    static constexpr double symbolSide = 12;
    static constexpr int spacing = 6;

    QString text() const;
    wendrix::InkText* textView() const { return text_; }

private:
    wendrix::InkText* text_;
};

} // namespace fenro
