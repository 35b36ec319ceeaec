/*
 * Shows one command as a row: its glyph, its title above a line of clash or detail text, two links
 * for a clash with other commands, and its key controls. The constructor builds the parts and
 * calls follow, which fills them from fields_; setFields replaces fields_ and calls it again if
 * anything changed. Clicks and recorded keys do not alter the row directly. They go out through
 * actions_, and the row changes when setFields brings new values.
 */
#include "fenro/app/settings/shortcuts/ShortcutRow.h"

#include "fenro/catalog/Catalog.h"
#include "fenro/app/controls/AccessibleActions.h"
#include "fenro/app/settings/shortcuts/KeyColumns.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/TextLink.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

} // namespace

// A system clash has a fixed text. Otherwise the titles of the other commands are joined into one
// sentence, and a second one depends on firstByName: if A clashes with B and the call returns A,
// the text for A ends with the settingsClashHere wording, and if it returns B, with
// settingsClashThere.
std::string ShortcutRow::clashText(Command command, const Conflict& conflict) {
    if (conflict.kind == Conflict::Kind::system) return wendrix::Copy::Shortcuts::system();
    std::vector<std::string> titles;
    titles.reserve(conflict.others.size());
    for (const Command other : conflict.others) titles.push_back(Words::cmd2(other));
    const bool here = Catalog::firstByName(command, conflict.others) == command;
    return wendrix::Copy::Shortcuts::sameAs(titles) + " " + (here ? Words::settingsClashHere() : Words::settingsClashThere());
}

// fields is copied into fields_ rather than moved, because its command is read again below for the
// title, the object name, the glyph and the built-in keys.
ShortcutRow::ShortcutRow(Fields fields, Actions actions, wendrix::KeyFieldServices keyFields, QWidget* parent)
    : QWidget(parent), fields_(fields), actions_(std::move(actions)), title_(qstr(Words::cmd2(fields.command))) {
    setObjectName(QStringLiteral("shortcutRow.") + qstr(std::string(fields.command.rawValue())));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);

    glyph_ = new LayoutGlyph(fields.command, false, std::nullopt, this);
    glyph_->setFixedSize(glyphSize);
    row->addWidget(glyph_);

    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    name_ = new QWidget(this);
    name_->setObjectName(QStringLiteral("shortcutRow.name"));
    auto* name = new QVBoxLayout(name_);
    name->setContentsMargins(0, 0, 0, 0);
    name->setSpacing(1);
    auto* title = new wendrix::InkText(title_, wendrix::qFont(wendrix::FontToken{13, wendrix::FontWeight::medium, false}), wendrix::Ink::primary(), 1,
                                       name_);
    title->setObjectName(QStringLiteral("shortcutRow.title"));
    name->addWidget(title);
    line_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::FontToken{11, std::nullopt, false}), wendrix::Ink::tertiary(), 0, name_);
    line_->setObjectName(QStringLiteral("shortcutRow.line"));
    name->addWidget(line_);
    // Clearing the keys is also offered as an accessibility action on the name. It sends nullopt
    // through actions_.set, the same way that recorded keys take.
    AccessibleActions::set(name_, QAccessible::StaticText,
                           {{qstr(wendrix::Copy::Shortcuts::clear()), [this] {
                                 if (actions_.set) actions_.set(std::nullopt);
                             }, {}}});
    text->addWidget(name_);

    buttons_ = new QWidget(this);
    auto* buttons = new QHBoxLayout(buttons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    const QFont buttonFont = wendrix::qFont(wendrix::FontToken{11, wendrix::FontWeight::semibold, false});
    keep_ = new wendrix::TextLink(qstr(Words::settingsKeepHere()), buttonFont, buttons_);
    keep_->setObjectName(QStringLiteral("shortcutRow.keepHere"));
    keep_->setAccessibleName(qstr(Words::settingsKeepHereFor(stdstr(title_))));
    connect(keep_, &QAbstractButton::clicked, this, [this] {
        if (actions_.keep) actions_.keep();
    });
    buttons->addWidget(keep_);
    showOther_ = new wendrix::TextLink(QString(), buttonFont, buttons_);
    showOther_->setObjectName(QStringLiteral("shortcutRow.showOther"));
    connect(showOther_, &QAbstractButton::clicked, this, [this] {
        // The target is read from fields_ at the time of the click, since the clash may have
        // changed after the link was made. It is the first of the others, the same command that
        // follow names in the link's text.
        if (actions_.show && fields_.conflict && !fields_.conflict->others.empty()) actions_.show(fields_.conflict->others.front());
    });
    buttons->addWidget(showOther_);
    buttons->addStretch(1);
    text->addWidget(buttons_);
    row->addLayout(text, 1);

    keys_ = new KeyColumns(title_, fields.command.defaultShortcut(),
                           [this](Keys keys) {
                               if (actions_.set) actions_.set(keys);
                           },
                           [this](Keys keys) {
                               if (actions_.setSecond) actions_.setSecond(keys);
                           },
                           std::move(keyFields), this);
    row->addWidget(keys_);
    // Comes last because follow writes to the line, the links and the key controls, which must all
    // exist by then.
    follow();
}

void ShortcutRow::setFields(const Fields& fields) {
    // The constructor has already run follow, so equal fields can be skipped even on the first
    // call.
    if (fields == fields_) return;
    fields_ = fields;
    follow();
}

void ShortcutRow::follow() {
    const Command command = fields_.command;
    // The line under the title: the clash, else the command's detail, else nothing.
    if (fields_.conflict) {
        line_->setText(qstr(clashText(command, *fields_.conflict)));
        line_->setInk(wendrix::Ink::danger());
        line_->show();
    } else if (const auto detail = Words::cmdDetail(command)) {
        line_->setText(qstr(*detail));
        line_->setInk(wendrix::Ink::tertiary());
        line_->show();
    } else {
        line_->setText(QString());
        line_->hide();
    }
    // isVisibleTo asks whether the line would show along with name_, so the result is right even
    // before the window is on screen, when isVisible would be false. With a line the name reads as
    // title, comma, line; without one it is the title alone.
    name_->setAccessibleName(line_->isVisibleTo(name_) ? title_ + QStringLiteral(", ") + line_->text() : title_);

    // The links need another command to act on, so a system clash or an empty list hides both of
    // them, while the clash text above still shows.
    const bool sameAs = fields_.conflict && fields_.conflict->kind == Conflict::Kind::sameAs && !fields_.conflict->others.empty();
    if (sameAs) showOther_->setText(qstr(Words::settingsShowOther(Words::cmd2(fields_.conflict->others.front()))));
    // A new text can need a different width, so the layout is told to measure the link again.
    showOther_->updateGeometry();
    buttons_->setVisible(sameAs);

    // Either kind of clash marks the recorder, including a system clash, for which no links
    // appear.
    keys_->follow(fields_.shortcut, fields_.conflict.has_value(), fields_.second, fields_.anyKeys);
}

} // namespace fenro
