#pragma once

#include "wendrix/keys/Shortcut.h"

#include <QAbstractButton>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace fenro {

// The toggle chip of one modifier key: its symbol centred on a rounded rectangle (radius 7), lit
// with the accent gradient and white text while on, the control fill and secondary text while
// off. The whole rectangle answers clicks; a click calls the action, which decides what changes.
// Assistive technologies read a button with the symbol as its text, selected while on; a caller
// may add a name.
class KeyChip : public QAbstractButton {
public:
    KeyChip(const QString& symbol, bool on, std::function<void()> action, QWidget* parent = nullptr);

    static constexpr double side = 26;
    static constexpr double radius = 7;
    static constexpr double widePadding = 4;
    // The space between the chips of a row of keys.
    static constexpr int spacing = 3;

    // The modifier keys a chip can stand for, each with its name, in chip order.
    struct KeyGlyph {
        wendrix::Shortcut::Modifiers key;
        const char* name;
    };
    static const std::vector<KeyGlyph>& modifierGlyphs();

    // The chip's size for a symbol of `characters` user-perceived characters whose text is
    // `textWidth` wide: the text's width but at least 26, and 26 high; a symbol of two or more
    // characters gets 4 points more on each side.
    static QSizeF size(int characters, double textWidth);
    // The number of user-perceived characters (grapheme clusters) of a symbol.
    static int characters(const QString& symbol);

    bool isOn() const { return on_; }
    void setOn(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    bool on_;
    std::function<void()> action_;
};

} // namespace fenro
