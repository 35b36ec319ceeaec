/*
 * Puts together the editor for the drag zones: an optional wide or tall picker, the map with its
 * chips, a line of text and a reset button. The editor owns the two pieces of view state, the
 * orientation and the hovered zone, and hands the latter to the map as a binding. Hovering a chip
 * thus comes back through setHovered() to refresh(), which also runs on every settings change. A
 * change of orientation replaces the whole map.
 */
#include "fenro/app/settings/dragging/ZoneEditor.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/dragging/ZoneChip.h"
#include "fenro/app/settings/dragging/ZoneMapView.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/ChipPicker.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

using platform::qt::qstr;

ZoneEditor::ZoneEditor(FenroModel& model, bool tallShown, QWidget* parent) : QWidget(parent), model_(model), tallShown_(tallShown) {
    setObjectName(QStringLiteral("zoneEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    if (tallShown_) {
        auto* picker = new wendrix::ChipPicker<bool>(
            qstr(Words::zonesCard()), {false, true},
            wendrix::Binding<bool>{[this] { return tall_; }, [this](const bool& tall) { setTall(tall); }},
            [](const bool& tall) { return qstr(tall ? Words::zonesTall() : Words::zonesWide()); }, this);
        picker->setObjectName(QStringLiteral("zoneEditor.picker"));
        picker->setFixedWidth(pickerWidth);
        picker_ = picker;
        column->addWidget(picker_, 0, Qt::AlignLeft);
    }
    // The map has a row of its own, so placeMap() can exchange it without touching the order of
    // the column.
    mapRow_ = new QWidget(this);
    auto* centre = new QHBoxLayout(mapRow_);
    centre->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mapRow_);

    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    line_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, this);
    line_->setObjectName(QStringLiteral("zoneEditor.line"));
    row->addWidget(line_, 1, Qt::AlignVCenter);
    auto* reset = new wendrix::PillButton(qstr(Words::zonesReset()), false, false, this);
    reset->setObjectName(QStringLiteral("zoneEditor.reset"));
    reset_ = reset;
    connect(reset_, &QAbstractButton::clicked, this, [this] { model_.edits().resetZones(); });
    row->addWidget(reset_, 0, Qt::AlignVCenter);
    column->addLayout(row);

    // Has to come after line_ and reset_ are made, because it ends in refresh(), which uses both.
    placeMap();
    connect(&model_, &FenroModel::settingsChanged, this, &ZoneEditor::refresh);
}

void ZoneEditor::placeMap() {
    if (map_) {
        // The old map leaves the row at once, before the new one is added, but is deleted later,
        // in case an event of one of its chips is still being handled.
        map_->hide();
        map_->setParent(nullptr);
        map_->deleteLater();
    }
    wendrix::Binding<std::optional<Zone>> hovered{[this] { return hovered_; }, [this](const std::optional<Zone>& zone) { setHovered(zone); }};
    map_ = new ZoneMapView(model_, portrait(), hovered, mapRow_);
    static_cast<QHBoxLayout*>(mapRow_->layout())->addWidget(map_, 0, Qt::AlignHCenter);
    refresh();
}

void ZoneEditor::setTall(bool tall) {
    if (tall_ == tall) return;
    tall_ = tall;
    // The chip that set this goes away with the old map. setHovered() is not needed, as placeMap()
    // refreshes anyway.
    hovered_.reset();
    placeMap();
}

void ZoneEditor::setHovered(std::optional<Zone> zone) {
    // Skips the refresh of the whole map when the zone stays the same.
    if (hovered_ == zone) return;
    hovered_ = zone;
    refresh();
}

QString ZoneEditor::lineText() const {
    if (!hovered_) return qstr(portrait() ? Words::zonesTallDetail() : Words::zonesHint());
    return qstr(Words::zoneLine(*hovered_, model_.settings().drag.action(*hovered_, portrait())));
}

// Both parts count: one action set for a tall zone is enough to enable the reset, even while the
// wide map is shown.
bool ZoneEditor::zonesAreDefault(const FenroModel& model) {
    const DragSettings& drag = model.settings().drag;
    return drag.zones == DragSettings::defaultZones() && drag.portraitZones.isEmpty();
}

void ZoneEditor::refresh() {
    line_->setText(lineText());
    reset_->setEnabled(!zonesAreDefault(model_));
    if (map_) {
        // Repaints the bands; the chips are then refreshed one by one, as their texts need
        // renewing too.
        map_->update();
        for (ZoneChip* chip : map_->chips()) chip->refresh();
    }
}

} // namespace fenro
