#pragma once

#include "platform/KeyLabels.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/system/KeyFieldServices.h"
#include "wendrix/views/controls/RowIconButton.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace wendrix {
class ShortcutField;
}

namespace fenro {

class SecondKeyField;

// The keys at the trailing end of a shortcut row, 12 points apart: the button back to the
// built-in keys while the keys differ from them (else an empty 24-point place, so the columns of
// all rows line up), the recorder of the keys and the recorder of a second key. It keeps no keys:
// `follow` shows the ones given, and every recorded key goes to `set` or `setSecond`. Both
// recorders are made over `keys`, whose key names the reset button uses too. On a
// `QEvent::KeyboardLayoutChange` the reset button names the built-in keys on the new layout.
class KeyColumns : public QWidget {
public:
    using Keys = std::optional<wendrix::Shortcut>;
    using Set = std::function<void(Keys)>;

    KeyColumns(const QString& title, Keys builtIn, Set set, Set setSecond, wendrix::KeyFieldServices keys,
               QWidget* parent = nullptr);

    static constexpr int resetSide = 24;

    // "Back to Ctrl+Alt+Super+←" with the built-in keys on the keyboard layout `labels`, or "Back to
    // no shortcut".
    static std::string resetLabel(const Keys& builtIn, platform::KeyLabels* labels = nullptr);
    // The text of keys on the keyboard layout `labels` (the kit's names without one).
    static std::string keysText(const wendrix::Shortcut& keys, platform::KeyLabels* labels = nullptr);

    void follow(Keys shortcut, bool clashes, Keys second, bool anyKeys);

    // The reset button; none while its place is empty.
    QWidget* resetButton() const { return reset_; }
    wendrix::ShortcutField* field() const { return field_; }
    SecondKeyField* secondField() const { return second_; }

protected:
    bool event(QEvent* event) override;

private:
    QString title_;
    Keys builtIn_;
    Set set_;
    wendrix::KeyFieldServices keys_;
    bool anyKeys_ = false;
    QWidget* resetPlace_ = nullptr;
    wendrix::RowIconButton* reset_ = nullptr;
    QWidget* fieldPlace_ = nullptr;
    wendrix::ShortcutField* field_ = nullptr;
    SecondKeyField* second_ = nullptr;
};

} // namespace fenro
