/*
 * Lays out the key controls of one command: a reset button, a recorder for the main keys and a
 * field for the second keys. User actions go out through the set callbacks, and the owner passes
 * the current values back in through follow, which creates, drops or updates the parts. The reset
 * button and the recorder sit in places of fixed size, so the columns do not shift when a part
 * goes away.
 */
#include "fenro/app/settings/shortcuts/KeyColumns.h"

#include "fenro/app/settings/shortcuts/SecondKeyField.h"
#include "fenro/words/ShortcutsWords.h"
#include "wendrix/system/KeyboardLayout.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "platform/qt/QtText.h"

#include <QEvent>
#include <QHBoxLayout>

namespace fenro {

using platform::qt::qstr;

namespace {

// A fixed place whose one part changes.
QWidget* placeOf(QSize size, QWidget* parent) {
    auto* place = new QWidget(parent);
    place->setFixedSize(size);
    auto* box = new QHBoxLayout(place);
    box->setContentsMargins(0, 0, 0, 0);
    return place;
}

// Drops a part that may be in the middle of its own event (a click that changed the settings).
template <class Part>
void drop(Part*& part) {
    // The pointer is taken by reference, so the caller's member ends up null, which is what follow
    // tests before making a new part.
    if (!part) return;
    part->hide();
    part->setParent(nullptr);
    part->deleteLater();
    part = nullptr;
}

} // namespace

// With labels the text follows the keyboard layout; without them the keys supply their own display
// text.
std::string KeyColumns::keysText(const wendrix::Shortcut& keys, platform::KeyLabels* labels) {
    if (labels)
        return wendrix::KeyboardLayout::text(*labels, keys.keyCode, keys.modifiers);
    return keys.displayText();
}

std::string KeyColumns::resetLabel(const Keys& builtIn, platform::KeyLabels* labels) {
    if (!builtIn) return Words::settingsBackTo(std::nullopt);
    const std::string text = keysText(*builtIn, labels);
    return Words::settingsBackTo(std::string_view(text));
}

KeyColumns::KeyColumns(const QString& title, Keys builtIn, Set set, Set setSecond, wendrix::KeyFieldServices keys,
                       QWidget* parent)
    : QWidget(parent), title_(title), builtIn_(builtIn), set_(std::move(set)), keys_(std::move(keys)) {
    setObjectName(QStringLiteral("keyColumns"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    resetPlace_ = placeOf(QSize(resetSide, resetSide), this);
    resetPlace_->setObjectName(QStringLiteral("keyColumns.resetPlace"));
    row->addWidget(resetPlace_);
    fieldPlace_ = placeOf(QSize(wendrix::ShortcutField::fieldWidth, wendrix::ShortcutField::fieldHeight), this);
    row->addWidget(fieldPlace_);
    // The parameter keys has been moved from by now, so the member is used. It is passed as a copy
    // because follow needs it again for each new recorder.
    second_ = new SecondKeyField(title_, std::nullopt, std::nullopt, false, std::move(setSecond), keys_, this);
    row->addWidget(second_);
}

void KeyColumns::follow(Keys shortcut, bool clashes, Keys second, bool anyKeys) {
    // The reset button exists only while the keys differ from the built-in ones. Two empty values
    // are equal, so a command without built-in keys offers a reset once it has some.
    if (shortcut == builtIn_) {
        drop(reset_);
    } else if (!reset_) {
        reset_ = new wendrix::RowIconButton("arrow.uturn.backward", qstr(resetLabel(builtIn_, keys_.labels)), true, [this] {
            if (set_) set_(builtIn_);
        });
        reset_->setObjectName(QStringLiteral("keyColumns.reset"));
        resetPlace_->layout()->addWidget(reset_);
        reset_->show();
    }

    // The recorder takes its permission for bare keys when it is made.
    if (field_ && anyKeys != anyKeys_) drop(field_);
    anyKeys_ = anyKeys;
    if (!field_) {
        field_ = new wendrix::ShortcutField(title_, shortcut, clashes, anyKeys, [this](Keys keys) {
            if (set_) set_(keys);
        }, keys_);
        fieldPlace_->layout()->addWidget(field_);
        field_->show();
    } else {
        field_->setShortcut(shortcut);
        field_->setClashes(clashes);
    }
    second_->setKeys(shortcut, second, anyKeys);
}

bool KeyColumns::event(QEvent* event) {
    // The label may spell out keys by layout, so it is made anew when the layout changes.
    if (event->type() == QEvent::KeyboardLayoutChange && reset_) reset_->setLabel(qstr(resetLabel(builtIn_, keys_.labels)));
    return QWidget::event(event);
}

} // namespace fenro
