/*
 * Edits one mouse binding: a menu for the button, a chip for each modifier, a menu for the command
 * and a remove button. The row keeps no copy of the binding; each change reads it through
 * binding_, alters one part and writes the whole back. After a button or modifier change,
 * refresh() reads it again and sets the texts and chips to what is now stored.
 */
#include "fenro/app/settings/windows/MouseRow.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/CommandMenu.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/controls/PillMenu.h"
#include "fenro/app/controls/RemoveButton.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QMenu>

namespace fenro {

using platform::qt::qstr;
using platform::qt::stdstr;

namespace {

using Mods = wendrix::Shortcut::Modifiers;

} // namespace

// Made once and shared by all rows. It limits only what the menu offers; a binding with another
// number is still shown by its name.
const std::vector<int>& MouseRow::offeredButtons() {
    static const std::vector<int> list{2, 3, 4, 5, 6, 7};
    return list;
}

QString MouseRow::buttonName(int button) { return qstr(Words::mouse(button)); }

MouseRow::MouseRow(wendrix::Binding<MouseBinding> binding, std::function<void()> remove, QWidget* parent)
    : QWidget(parent), binding_(std::move(binding)) {
    setObjectName(QStringLiteral("mouseRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);

    buttonMenu_ = new PillMenu(buttonName(binding_().button), [this](QMenu& menu) {
        for (const int button : offeredButtons()) {
            QAction* item = menu.addAction(PillMenu::literal(buttonName(button)));
            item->setObjectName(QStringLiteral("mouseRow.button"));
            connect(item, &QAction::triggered, this, [this, button] {
                // Read when the entry is chosen and not when the menu is built, so the modifiers
                // and command written back are the current ones.
                MouseBinding changed = binding_();
                changed.button = button;
                binding_.set(changed);
                refresh();
            });
        }
    });
    buttonMenu_->setObjectName(QStringLiteral("mouseRow.buttonMenu"));
    auto* slot = new QWidget(this);
    // The fixed width lines up the chips of rows above each other, however long the button's name
    // is.
    slot->setFixedWidth(buttonSlot);
    auto* slotRow = new QHBoxLayout(slot);
    slotRow->setContentsMargins(0, 0, 0, 0);
    slotRow->addWidget(buttonMenu_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    slotRow->addStretch(1);
    row->addWidget(slot, 0, Qt::AlignVCenter);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(KeyChip::spacing);
    // Chips are stored in the order of modifierGlyphs(), because refresh() pairs the two by index.
    for (const KeyChip::KeyGlyph& entry : KeyChip::modifierGlyphs()) {
        const Mods key = entry.key;
        auto* chip = new KeyChip(QString::fromUtf8(entry.name), binding_().modifiers.contains(key), [this, key] {
            binding_.set(binding_().togglingKey(key));
            refresh();
        }, this);
        chips_.push_back(chip);
        keys->addWidget(chip, 0, Qt::AlignVCenter);
    }
    row->addLayout(keys);

    // No refresh() follows a new command, since nothing that refresh() updates depends on it.
    commandMenu_ = new CommandMenu(
        wendrix::Binding<Command>{[this] { return binding_().command; },
                                  [this](const Command& command) {
                                      MouseBinding changed = binding_();
                                      changed.command = command;
                                      binding_.set(changed);
                                  }},
        CommandMenu::everyCommandButSheet(), this);
    row->addWidget(commandMenu_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    remove_ = new RemoveButton(10, this);
    remove_->setObjectName(QStringLiteral("mouseRow.remove"));
    remove_->setAccessibleName(qstr(Words::settingsRemove(stdstr(buttonName(binding_().button)))));
    // The row does not remove itself; the caller's function does the work, and with an empty one
    // the click does nothing.
    connect(remove_, &QAbstractButton::clicked, this, [remove = std::move(remove)] {
        if (remove) remove();
    });
    row->addWidget(remove_, 0, Qt::AlignVCenter);
}

void MouseRow::refresh() {
    const MouseBinding now = binding_();
    buttonMenu_->setText(buttonName(now.button));
    // Another name can need another width, so the layout is told to measure the menu again.
    buttonMenu_->updateGeometry();
    for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setOn(now.modifiers.contains(KeyChip::modifierGlyphs()[i].key));
    remove_->setAccessibleName(qstr(Words::settingsRemove(stdstr(buttonName(now.button)))));
    update();
}

} // namespace fenro
