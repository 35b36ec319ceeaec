#pragma once

#include "fenro/commands/Command.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/keys/ShortcutConflict.h"
#include "wendrix/system/KeyFieldServices.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace wendrix {
class InkText;
class TextLink;
} // namespace wendrix

namespace fenro {

class KeyColumns;
class LayoutGlyph;

// One command's row of the shortcuts tab: its picture, title and detail; when its keys clash, a
// line in the danger ink saying with what and where they work, with Keep It Here and Show; then
// its keys (`KeyColumns`). The row makes no edit of its own: every change goes through the actions it
// was given. It shows the fields it is given and follows new ones in place.
class ShortcutRow : public QWidget {
public:
    using Conflict = wendrix::ShortcutConflict<Command>;
    using Keys = std::optional<wendrix::Shortcut>;

    struct Fields {
        Command command;
        Keys shortcut;
        std::optional<Conflict> conflict;
        bool anyKeys = false;
        Keys second;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    struct Actions {
        std::function<void(Keys)> setSecond;
        std::function<void(Command)> show;
        std::function<void()> keep;
        std::function<void(Keys)> set;
    };

    // The row's recorders are made over `keyFields`.
    ShortcutRow(Fields fields, Actions actions, wendrix::KeyFieldServices keyFields, QWidget* parent = nullptr);

    static constexpr QSize glyphSize{30, 20};

    // What the clash line says: the system's reservation; or the other commands' titles and
    // whether the keys work on this command (the one whose raw name sorts first keeps them).
    static std::string clashText(Command command, const Conflict& conflict);
    // The reset button shows while the keys differ from the built-in ones.
    static bool showsReset(Command command, const Keys& shortcut) { return shortcut != command.defaultShortcut(); }

    const Fields& fields() const { return fields_; }
    void setFields(const Fields& fields);

    wendrix::InkText* line() const { return line_; }
    QWidget* nameBlock() const { return name_; }
    wendrix::TextLink* keepHere() const { return keep_; }
    wendrix::TextLink* showOther() const { return showOther_; }
    KeyColumns* keys() const { return keys_; }

private:
    void follow();

    Fields fields_;
    Actions actions_;
    QString title_;
    LayoutGlyph* glyph_ = nullptr;
    QWidget* name_ = nullptr;
    wendrix::InkText* line_ = nullptr;
    QWidget* buttons_ = nullptr;
    wendrix::TextLink* keep_ = nullptr;
    wendrix::TextLink* showOther_ = nullptr;
    KeyColumns* keys_ = nullptr;
};

} // namespace fenro
