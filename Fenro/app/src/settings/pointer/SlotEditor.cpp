/*
 * Lays out the throw slots as chips around two rings in a fixed square, with a hint line and a
 * reset button below. It holds the hovered slot: the chips write it through a shared binding, and
 * setHovered() answers by relighting them and changing the hint. The stored targets are read again
 * in refresh(), which the owner has to call after a change, and the reset itself is left to a
 * callback.
 */
#include "fenro/app/settings/pointer/SlotEditor.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/pointer/SlotChip.h"
#include "fenro/app/overlays/ThrowRingDisc.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

namespace {
using platform::qt::qstr;
} // namespace

// Lets refresh() disable the button when a reset would change nothing.
bool SlotEditor::canReset(const PointerSettings::Slots& slots) { return slots != PointerSettings::defaultSlots(); }

// dim_ starts as the opposite of dim, so that the setDim() call at the end gets past its early
// return. With dim true, dim_ starts false, the two differ and the guides get dimOpacity.
SlotEditor::SlotEditor(FenroModel& model, bool dim, std::function<void()> reset, QWidget* parent)
    : QWidget(parent), model_(model), dim_(!dim) {
    setObjectName(QStringLiteral("slotEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("slotEditor.area"));
    area_->setFixedSize(area, area);
    area_->setAccessibleName(qstr(Words::throwTargets()));
    guides_ = new ThrowRingDisc(nearRadius, farRadius, area_);
    guides_->setGeometry(0, 0, area, area);
    const QPointF centre(area / 2.0, area / 2.0);
    // The getter reads hovered_ at each call, so a chip sees the present value and not the one
    // from when it was made.
    wendrix::Binding<std::optional<ThrowSlot>> hovered{[this] { return hovered_; },
                                                       [this](const std::optional<ThrowSlot>& s) { setHovered(s); }};
    for (const ThrowSlot slot : ThrowSlot::all()) {
        auto* chip = new SlotChip(model_, slot, hovered, area_);
        // The offset is counted from the middle of the square, and the chips have area_ as host,
        // so the sum is already in their coordinates.
        chip->placeAt(centre + ThrowRingDisc::offset(slot, nearRadius, farRadius));
        chips_[slot] = chip;
    }
    auto* areaRow = new QHBoxLayout;
    areaRow->addStretch(1);
    areaRow->addWidget(area_);
    areaRow->addStretch(1);
    column->addLayout(areaRow);

    auto* hintRow = new QHBoxLayout;
    hintRow->setSpacing(12);
    hint_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 2, this);
    hint_->setObjectName(QStringLiteral("slotEditor.hint"));
    // Room for two lines always, so the row keeps its height as the hint changes.
    hint_->setMinimumHeight(2 * QFontMetrics(hint_->font()).lineSpacing());
    hintRow->addWidget(hint_, 1, Qt::AlignVCenter);
    reset_ = new wendrix::PillButton(qstr(Words::throwReset()), false, false, this);
    reset_->setObjectName(QStringLiteral("slotEditor.reset"));
    connect(reset_, &QAbstractButton::clicked, this, [reset = std::move(reset)] {
        if (reset) reset();
    });
    hintRow->addWidget(reset_, 0, Qt::AlignVCenter);
    column->addLayout(hintRow);

    // These come last because they use the guides, the chips, the hint and the button made above.
    setDim(dim);
    refresh();
}

// Only the ring guides fade; the chips keep their look and still take clicks.
void SlotEditor::setDim(bool dim) {
    if (dim == dim_) return;
    dim_ = dim;
    guides_->setOpacity(dim ? dimOpacity : 1.0);
}

void SlotEditor::refresh() {
    for (auto& [slot, chip] : chips_) chip->refresh();
    reset_->setEnabled(canReset(model_.settings().pointer.slots));
    showHint();
}

SlotChip* SlotEditor::chip(ThrowSlot slot) const {
    const auto found = chips_.find(slot);
    return found == chips_.end() ? nullptr : found->second;
}

// The new value is stored before the chips are told, since showLit() reads it back through the
// binding. All chips are told, as one may go dark while another lights up.
void SlotEditor::setHovered(std::optional<ThrowSlot> slot) {
    if (slot == hovered_) return;
    hovered_ = slot;
    for (auto& [s, chip] : chips_) chip->showLit();
    showHint();
}

void SlotEditor::showHint() {
    // at() would throw for a slot without a chip. The hovered slot comes from the chips
    // themselves, so it is found in chips_.
    hint_->setText(hovered_ ? chips_.at(*hovered_)->description() : qstr(Words::throwTargetsHint()));
}

} // namespace fenro
