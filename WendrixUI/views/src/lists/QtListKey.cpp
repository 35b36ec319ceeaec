/*
 * Translates a Qt key event into a ListKey, so the code that decides about keys need not know Qt's
 * codes.
 */
#include "wendrix/views/lists/QtListKey.h"

#include <QKeyEvent>

namespace wendrix {

ListKey listKeyOf(const QKeyEvent& event) {
    ListKey key;
    switch (event.key()) {
    case Qt::Key_Up: key.key = ListKey::Key::up; break;
    case Qt::Key_Down: key.key = ListKey::Key::down; break;
    case Qt::Key_Left: key.key = ListKey::Key::left; break;
    case Qt::Key_Right: key.key = ListKey::Key::right; break;
    case Qt::Key_A: key.key = ListKey::Key::a; break;
    case Qt::Key_Space: key.key = ListKey::Key::space; break;
    case Qt::Key_Return: key.key = ListKey::Key::returnKey; break;
    case Qt::Key_Enter: key.key = ListKey::Key::enter; break;
    case Qt::Key_Backspace: key.key = ListKey::Key::deleteBackward; break;
    case Qt::Key_Delete: key.key = ListKey::Key::deleteForward; break;
    case Qt::Key_Escape: key.key = ListKey::Key::escape; break;
    // Other keys leave key.key at its default and can be told apart by text and modifiers.
    default: break;
    }
    const Qt::KeyboardModifiers held = event.modifiers();
    key.shift = held & Qt::ShiftModifier;
    // On macOS Qt by default reports Command as ControlModifier and Control as MetaModifier; the
    // flags are passed on as Qt gives them.
    key.control = held & Qt::ControlModifier;
    key.alt = held & Qt::AltModifier;
    key.meta = held & Qt::MetaModifier;
    key.repeat = event.isAutoRepeat();
    const QString text = event.text();
    // Only a single UTF-16 unit is taken. Empty text, or a character that needs a surrogate pair,
    // leaves key.text at its default.
    if (text.size() == 1) key.text = text.at(0).unicode();
    return key;
}

} // namespace wendrix
