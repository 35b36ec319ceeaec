/*
 * Adds key handling and focus tracking to a list widget from outside, as an event filter. A key is
 * first offered to wants_ as a ShortcutOverride; once claimed, it comes back as a KeyPress, which
 * goes to handle_. Focus runs both ways: changes in the widget are written to the binding, and
 * setFocused moves the widget's focus. The filter is a child of the list and is destroyed with it.
 */
#include "wendrix/views/lists/ListKeyFilter.h"

#include "wendrix/views/lists/QtListKey.h"

#include <QKeyEvent>
#include <QVariant>

namespace wendrix {

ListKeyFilter::ListKeyFilter(QWidget* list, std::function<bool(const ListKey&)> wants, std::function<bool(const ListKey&)> handle,
                             std::function<void()> selectAll, Binding<bool> focus)
    : QObject(list), list_(list), wants_(std::move(wants)), handle_(std::move(handle)), selectAll_(std::move(selectAll)),
      focus_(std::move(focus)) {
    setObjectName(QStringLiteral("selectableList.keys"));
    // A widget that refuses focus would get no key events; any other policy is left as it was set.
    if (list->focusPolicy() == Qt::NoFocus) list->setFocusPolicy(Qt::StrongFocus);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The standard menus' commands reach a focused widget's helper through this property.
    list->setProperty("wendrix.commands", QVariant::fromValue<QObject*>(this));
    list->installEventFilter(this);
    // Done after the filter is installed, so a focus change made here is seen by it.
    if (focus_.get && focus_()) list->setFocus(Qt::OtherFocusReason);
}

void ListKeyFilter::setFocused(bool focused) {
    if (!list_) return;
    if (focused) list_->setFocus(Qt::OtherFocusReason);
    else list_->clearFocus();
    // Offscreen or in a window that is not active, Qt moves no focus: the flag says what was asked.
    if (focus_.set) focus_.set(focused);
}

void ListKeyFilter::selectAll() {
    if (selectAll_) selectAll_();
}

bool ListKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (wants_ && wants_(listKeyOf(*static_cast<QKeyEvent*>(event)))) {
            // An accepted ShortcutOverride makes Qt deliver the key as a normal KeyPress instead
            // of firing a matching shortcut.
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        // True keeps the key from the list; false lets the list's own handling run.
        return handle_ && handle_(listKeyOf(*static_cast<QKeyEvent*>(event)));
    case QEvent::FocusIn:
        if (focus_.set) focus_.set(true);
        return false;
    case QEvent::FocusOut:
        if (focus_.set) focus_.set(false);
        return false;
    default:
        return false;
    }
}

} // namespace wendrix
