#pragma once

#include "platform/KeyLabels.h"
#include "wendrix/keys/Shortcut.h"

#include <QString>
#include <QWidget>

namespace fenro {

// A key combination on one small rounded chip: the modifier glyphs and the key as the current
// keyboard layout names it, in a rounded semibold face of `size` points with a point of extra
// spacing, in secondary ink on the control fill. It keeps its ideal size and is read out as its
// text.
class KeyCaps : public QWidget {
public:
    KeyCaps(const wendrix::Shortcut& shortcut, double size, platform::KeyLabels& layout, QWidget* parent = nullptr);

    static constexpr double padX = 6;
    static constexpr double padY = 2;
    static constexpr double radius = 5;

    // The chip's text: the combination's display text with the key named by the layout.
    static QString text(const wendrix::Shortcut& shortcut, platform::KeyLabels& layout);

    QString text() const { return text_; }
    // Names the key again from the layout (after a new keymap), resizing to the new text.
    void relabel();
    // After the keyboard layout's labels changed: every widget of the program gets a
    // `QEvent::KeyboardLayoutChange` and is drawn again. A chip names its key again on the event,
    // and a view that keeps a combination's text builds that text again on it.
    static void relabelAll();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    wendrix::Shortcut shortcut_;
    platform::KeyLabels* layout_;
    QString text_;
};

} // namespace fenro
