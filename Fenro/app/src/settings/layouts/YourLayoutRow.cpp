/*
 * Builds one row of the settings list for a custom layout: a small glyph of its shape, its name
 * with a conflict text under it when there is one, then a change button, a shortcut field and a
 * remove button. The row works from its own copy of the layout, taken when it is made, and has no
 * code to update itself, so a change in the settings shows only once a new row is built. Changing
 * and removing are handed in as callbacks, while a new shortcut goes straight to the model under
 * the layout's id.
 */
#include "fenro/app/settings/layouts/YourLayoutRow.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/RowIconButton.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

} // namespace

YourLayoutRow::YourLayoutRow(FenroModel& model, CustomLayout layout, std::function<void()> edit, std::function<void()> remove,
                             QWidget* parent)
    : QWidget(parent), layout_(std::move(layout)) {
    setObjectName(QStringLiteral("yourLayoutRow.") + qstr(layout_.id));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 5, 0, 5);
    line->setSpacing(12);

    auto* glyph = new LayoutGlyph(Command::full, false, layout_.shape, this);
    glyph->setFixedSize(30, 20);
    line->addWidget(glyph, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    QFont nameFont = wendrix::qFont(wendrix::Font::bodyText);
    nameFont.setWeight(QFont::Medium);
    auto* name = new wendrix::InkText(qstr(layout_.name), nameFont, wendrix::Ink::primary(), 1, this);
    name->setObjectName(QStringLiteral("yourLayoutRow.name"));
    texts->addWidget(name);
    // Looked up once, by the layout's binding name. The same result decides the danger line here
    // and the flag given to the shortcut field below, so the two agree.
    const std::optional<std::string> clash = clashText(model, layout_.bindingName());
    if (clash) {
        QFont small = wendrix::qFont(wendrix::Font::bodyText);
        small.setPixelSize(11);
        clash_ = new wendrix::InkText(qstr(*clash), small, wendrix::Ink::danger(), 0, this);
        clash_->setObjectName(QStringLiteral("yourLayoutRow.clash"));
        texts->addWidget(clash_);
    }
    line->addLayout(texts, 1);

    change_ = new wendrix::RowIconButton("pencil", qstr(Words::yoursChange(layout_.name)), true, std::move(edit), this);
    change_->setObjectName(QStringLiteral("yourLayoutRow.change"));
    line->addWidget(change_, 0, Qt::AlignVCenter);

    // The callback takes the id by value and does not hold the row. The model is held by
    // reference, so it has to outlive the field.
    const std::string id = layout_.id;
    shortcut_ = new wendrix::ShortcutField(qstr(layout_.name), layout_.shortcut, clash.has_value(), model.settings().anyKeys,
                                           [&model, id](std::optional<wendrix::Shortcut> shortcut) {
                                               storeShortcut(model, id, shortcut);
                                           },
                                           model.services().keyFields, this);
    shortcut_->setObjectName(QStringLiteral("yourLayoutRow.shortcut"));
    line->addWidget(shortcut_, 0, Qt::AlignVCenter);

    remove_ = new wendrix::RowIconButton("trash", qstr(Words::settingsRemove(layout_.name)), true, std::move(remove), this);
    remove_->setObjectName(QStringLiteral("yourLayoutRow.remove"));
    line->addWidget(remove_, 0, Qt::AlignVCenter);
}

void YourLayoutRow::storeShortcut(FenroModel& model, const std::string& id, std::optional<wendrix::Shortcut> shortcut) {
    // The row's copy may be older than the settings: only the shortcut of the stored layout changes.
    model.edits().setLayoutOfYoursShortcut(id, shortcut);
}

// Gives nullopt when the binding has no entry among the conflicts, which tells the constructor to
// add no line. For a conflict of kind sameAs the list of the others goes to the model's text; for
// a different kind nullopt goes in its place.
std::optional<std::string> YourLayoutRow::clashText(const FenroModel& model, const std::string& binding) {
    const auto& conflicts = model.yourConflicts();
    const auto it = conflicts.find(binding);
    if (it == conflicts.end()) return std::nullopt;
    const auto& conflict = it->second;
    return model.conflictText(conflict.kind == wendrix::ShortcutConflict<std::string>::Kind::sameAs
                                  ? std::optional<std::vector<std::string>>(conflict.others)
                                  : std::nullopt);
}

} // namespace fenro
