/*
 * Lets the user choose the keys that go with one kind of pointer gesture, with a chip for each
 * key. A click works out the new set and has it checked: a problem leaves the settings alone and
 * is shown and announced, while a good set is stored. Then refresh() brings chips, texts and notes
 * in line with the model. The settings hold the keys, and the row itself remembers only the last
 * refusal.
 */
#include "fenro/app/settings/pointer/PointerKeysRow.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/controls/SymbolText.h"
#include "platform/SystemServices.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/Announce.h"
#include "wendrix/views/paint/InkText.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

// Gives the key's place in DragKeys::rows(), the index that chips_ uses too. A key without a row
// gives rows.size(), one past the last.
std::size_t rowIndex(DragKeys key) {
    const auto& rows = DragKeys::rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].key == key) return i;
    return rows.size();
}

} // namespace

PointerKeysRow::PointerKeysRow(FenroModel& model, PointerGestureKind kind, QWidget* parent)
    : QWidget(parent), model_(model), kind_(kind) {
    setObjectName(QStringLiteral("pointerKeysRow"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);

    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    title_ = new RowTitle(qstr(Words::pointerKeys()), qstr(Words::pointerKeysLine(keys())), this);
    line->addWidget(title_, 1, Qt::AlignVCenter);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(KeyChip::spacing);
    const auto& rows = DragKeys::rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DragKeys key = rows[i].key;
        // The X server reports no fn key: a gesture gated on it would never start.
        if (key == DragKeys::fn()) continue;
        auto* chip = new KeyChip(QString::fromUtf8(rows[i].name.data(), qsizetype(rows[i].name.size())),
                                 keys().contains(key), [this, key] { toggle(key); }, this);
        chip->setObjectName(QStringLiteral("keyChip.") + QString::number(key.raw));
        chip->setAccessibleName(qstr(Words::pointerKeyChip(kind_, key)));
        strip->addWidget(chip);
        // Stored under the row's own index, not a running count, so chips_[i] stays matched to
        // rows[i]. The slot of the skipped key gets no chip, which is why refresh() tests a slot
        // before using it.
        chips_[i] = chip;
    }
    line->addLayout(strip, 0);
    column_->addLayout(line);

    refusal_ = SymbolText::note("exclamationmark.circle", QString(), wendrix::Ink::secondary(), this);
    refusal_->setObjectName(QStringLiteral("pointerKeysRow.refusal"));
    refusal_->hide();
    column_->addWidget(refusal_);
    refresh();
}

DragKeys PointerKeysRow::keys() const { return model_.settings().pointer.keysFor(kind_); }

KeyChip* PointerKeysRow::chip(DragKeys key) const {
    const std::size_t i = rowIndex(key);
    return i < chips_.size() ? chips_[i] : nullptr;
}

void PointerKeysRow::toggle(DragKeys key) {
    const DragKeys now = keys();
    // Flips the key's bits and leaves the others. With now.raw at 5 (binary 101), a key of 4 is
    // already held and gives 1, while a key of 2 is not held and gives 7.
    const DragKeys next{now.contains(key) ? (now.raw & ~key.raw) : (now.raw | key.raw)};
    // Assigned on success too, so an accepted click clears an earlier refusal. Until the next
    // click the refusal stays up, even when refresh() runs for another reason.
    refused_ = PointerKeys::problem(next, kind_, model_.settings().pointer);
    if (refused_) {
        // Nothing was stored, so this sets the chips by the old keys again and brings up the
        // refusal text.
        refresh();
        wendrix::Announce::post(qstr(Words::pointerKeys(*refused_)));
        return;
    }
    const PointerGestureKind kind = kind_;
    // Refreshed through the settings notice, or here when nothing announces it.
    model_.edits().setPointerKeys(kind, next);
    refresh();
}

void PointerKeysRow::refresh() {
    const DragKeys held = keys();
    if (auto* detail = title_->detailText()) detail->setText(qstr(Words::pointerKeysLine(held)));
    const auto& rows = DragKeys::rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (chips_[i]) chips_[i]->setOn(held.contains(rows[i].key));
    refusal_->setVisible(refused_.has_value());
    if (refused_) refusal_->setText(qstr(Words::pointerKeys(*refused_)));

    std::vector<wendrix::Shortcut> shortcuts;
    for (const auto& [command, shortcut] : model_.settings().usableCommandShortcuts()) shortcuts.push_back(shortcut);
    // The notes depend on the held keys, the usable shortcuts and the screen reader, so their
    // number can differ each time. The old lines are deleted and new ones made, not matched up.
    const auto notes = PointerKeys::notes(held, shortcuts, model_.systemServices().screenReader());
    // Deleting a child widget also takes it out of its parent's layout, so column_ needs no
    // separate call.
    for (SymbolText* note : notes_) delete note;
    notes_.clear();
    for (const auto note : notes) {
        auto* line = SymbolText::note("info.circle", qstr(Words::pointerNote(note)), wendrix::Ink::tertiary(), this);
        line->setObjectName(QStringLiteral("pointerKeysRow.note"));
        column_->addWidget(line);
        notes_.push_back(line);
    }
}

} // namespace fenro
