/*
 * Holds a recorder for a command's second keys while shows() asks for one, and otherwise stays as
 * a blank space of the same width. setKeys creates, drops and updates the recorder, and the
 * constructor runs it once for the first state. Recorded keys leave through set_.
 */
#include "fenro/app/settings/shortcuts/SecondKeyField.h"

#include "fenro/words/ShelfWords.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QHBoxLayout>

namespace fenro {

using platform::qt::qstr;
using platform::qt::stdstr;

SecondKeyField::SecondKeyField(const QString& title, std::optional<wendrix::Shortcut> first, std::optional<wendrix::Shortcut> second,
                               bool anyKeys, Set set, wendrix::KeyFieldServices keys, QWidget* parent)
    : QWidget(parent), title_(title), set_(std::move(set)), keys_(std::move(keys)), anyKeys_(anyKeys) {
    setObjectName(QStringLiteral("secondKeyField"));
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    setFixedWidth(width);
    setKeys(first, second, anyKeys);
}

void SecondKeyField::setKeys(std::optional<wendrix::Shortcut> first, std::optional<wendrix::Shortcut> second, bool anyKeys) {
    const bool show = shows(first, second);
    // anyKeys is handed over only when the recorder is made, so a change of it calls for a new one
    // even if the field stays shown.
    if (field_ && (!show || anyKeys != anyKeys_)) {
        // The field may be reporting a key right now: it goes once back in the event loop.
        field_->hide();
        field_->setParent(nullptr);
        field_->deleteLater();
        field_ = nullptr;
    }
    anyKeys_ = anyKeys;
    if (show && !field_) {
        const QString label = qstr(Words::shelfSecondKey(stdstr(title_)));
        field_ = new wendrix::ShortcutField(label, second, false, anyKeys, [this](std::optional<wendrix::Shortcut> keys) {
            if (set_) set_(keys);
        }, keys_);
        field_->setObjectName(QStringLiteral("secondKeyField.field"));
        field_->setFixedWidth(width);
        // The clear button keeps to the narrower field's trailing end.
        QWidget* clear = field_->clearButton();
        // Placed by hand from the trailing edge: with a width of 100, a padding of 6 and a button
        // 14 wide, x is 80. The height on the field stays as it was.
        clear->move(width - int(wendrix::ShortcutField::padding) - clear->width(), clear->y());
        layout()->addWidget(field_);
    } else if (field_) {
        field_->setShortcut(second);
    }
    setFixedHeight(field_ ? wendrix::ShortcutField::fieldHeight : blankHeight);
    // The blank space says nothing to assistive technologies.
    setAccessibleName(QString());
    // Without a recorder, clicks pass through the blank space to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !field_);
}

} // namespace fenro
