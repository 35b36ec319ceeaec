#pragma once

#include "wendrix/views/controls/ShortcutField.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/system/KeyFieldServices.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace wendrix {
class ShortcutField;
}

namespace fenro {

// The recorder of a binding's second key, as wide as the first key's field: the kit's shortcut field titled
// "Second key for …" over `keys`, never marked as clashing, storing each recorded key through `set` (none
// clears it). While the binding has neither a first shortcut nor a second key it is an empty
// 176 × 24 space, hidden from assistive technologies, and records nothing.
class SecondKeyField : public QWidget {
public:
    using Set = std::function<void(std::optional<wendrix::Shortcut>)>;

    SecondKeyField(const QString& title, std::optional<wendrix::Shortcut> first, std::optional<wendrix::Shortcut> second,
                   bool anyKeys, Set set, wendrix::KeyFieldServices keys, QWidget* parent = nullptr);

    // As wide as the first key's field, so the whole recorded combination shows
    // (Ctrl+Alt+Shift+Super and a key).
    static constexpr int width = wendrix::ShortcutField::fieldWidth;
    static constexpr int blankHeight = 24;

    // Whether the field shows for these keys.
    static bool shows(const std::optional<wendrix::Shortcut>& first, const std::optional<wendrix::Shortcut>& second) {
        return first || second;
    }

    // Follows new keys in place.
    void setKeys(std::optional<wendrix::Shortcut> first, std::optional<wendrix::Shortcut> second, bool anyKeys);

    // The recorder; none while blank.
    wendrix::ShortcutField* field() const { return field_; }

private:
    QString title_;
    Set set_;
    wendrix::KeyFieldServices keys_;
    bool anyKeys_ = false;
    wendrix::ShortcutField* field_ = nullptr;
};

} // namespace fenro
