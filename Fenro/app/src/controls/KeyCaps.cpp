/*
 * Draws a shortcut as text in a small rounded box and keeps that text in step with the keyboard
 * layout. The text is worked out from the key code and modifiers at construction and kept in
 * text_, which sizing, painting and the accessible name share. When the layout changes, relabelAll
 * sends each widget of the application an event; a KeyCaps answers it in event by calling relabel,
 * which reads the names anew.
 */
#include "fenro/app/controls/KeyCaps.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/system/KeyboardLayout.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace fenro {

using platform::qt::qstr;

QString KeyCaps::text(const wendrix::Shortcut& shortcut, platform::KeyLabels& layout) {
    return qstr(wendrix::KeyboardLayout::text(layout, shortcut.keyCode, shortcut.modifiers));
}

// The address of layout is kept for later relabelling, so the object must outlive this widget.
KeyCaps::KeyCaps(const wendrix::Shortcut& shortcut, double size, platform::KeyLabels& layout, QWidget* parent)
    : QWidget(parent), shortcut_(shortcut), layout_(&layout), text_(text(shortcut, layout)) {
    setObjectName(QStringLiteral("keyCaps"));
    QFont font = wendrix::qFont(wendrix::FontToken{size, wendrix::FontWeight::semibold, true});
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    setFont(font);
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KeyCaps::relabel() {
    const QString now = text(shortcut_, *layout_);
    // Many layout changes leave a given shortcut's name alone; those cost no new layout or
    // repaint.
    if (now == text_) return;
    text_ = now;
    setAccessibleName(text_);
    // The new name may be wider or narrower, and the fixed size policy takes its size from
    // sizeHint, so the parent layout has to ask again.
    updateGeometry();
    update();
}

void KeyCaps::relabelAll() {
    // A view that rebuilds its parts on the event deletes some of the widgets listed here.
    QList<QPointer<QWidget>> widgets;
    // QPointer turns null when its widget is deleted, so the loop can tell which of the listed
    // widgets are still there.
    for (QWidget* widget : QApplication::allWidgets()) widgets.append(widget);
    for (const QPointer<QWidget>& widget : widgets) {
        if (!widget) continue;
        QEvent changed(QEvent::KeyboardLayoutChange);
        QCoreApplication::sendEvent(widget, &changed);
        // Tested again because the handler of the event may have deleted the widget itself. The
        // repaint reaches widgets that draw key names without handling the event.
        if (widget) widget->update();
    }
}

bool KeyCaps::event(QEvent* event) {
    // The event still goes on to QWidget after the relabelling.
    if (event->type() == QEvent::KeyboardLayoutChange) relabel();
    return QWidget::event(event);
}

QSize KeyCaps::sizeHint() const {
    const QFontMetricsF metrics(font());
    // Rounded up, so a fraction of a pixel does not cut into the padding that paintEvent takes off
    // again on both sides.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text_) + 2 * padX)), int(std::ceil(metrics.height() + 2 * padY)));
}

void KeyCaps::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto look = wendrix::ViewEnvironment::appearance(this);
    const QRectF box(rect());
    p.fillPath(wendrix::Painting::roundedRect(box, radius), wendrix::qColor(wendrix::Surface::fill(), look));
    wendrix::Painting::strokeInside(p, box, radius, wendrix::qColor(wendrix::Surface::stroke(), look), 1);
    p.setFont(font());
    p.setPen(wendrix::qColor(wendrix::Ink::secondary(), look));
    p.drawText(box.adjusted(padX, padY, -padX, -padY), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text_);
}

} // namespace fenro
