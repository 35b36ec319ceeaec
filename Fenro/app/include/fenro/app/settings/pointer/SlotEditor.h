#pragma once

#include "fenro/pointer/PointerSettings.h"
#include "fenro/pointer/ThrowSlot.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

namespace wendrix {
class InkText;
class PillButton;
} // namespace wendrix

namespace fenro {

class FenroModel;
class SlotChip;
class ThrowRingDisc;

// The sixteen throw targets as the user edits them: in a 280 × 280 area, the ring's guides
// (faded while `dim`) and one slot chip per target on the near or far ring in its direction;
// under them the hovered target's description (or the hint) and "Reset Targets", enabled while
// the targets differ from the defaults. Main thread.
class SlotEditor : public QWidget {
public:
    SlotEditor(FenroModel& model, bool dim, std::function<void()> reset, QWidget* parent = nullptr);

    static constexpr int area = 280;
    static constexpr double nearRadius = 66;
    static constexpr double farRadius = 112;
    static constexpr double dimOpacity = 0.5;

    // Whether the targets differ from the defaults: an entry differs, is added or is removed.
    static bool canReset(const PointerSettings::Slots& slots);

    const std::optional<ThrowSlot>& hovered() const { return hovered_; }
    void setDim(bool dim);
    bool dim() const { return dim_; }
    // Reads the settings again.
    void refresh();

    SlotChip* chip(ThrowSlot slot) const;
    ThrowRingDisc* guides() const { return guides_; }
    QWidget* targetArea() const { return area_; }
    wendrix::InkText* hint() const { return hint_; }
    wendrix::PillButton* resetButton() const { return reset_; }

private:
    void setHovered(std::optional<ThrowSlot> slot);
    void showHint();

    FenroModel& model_;
    bool dim_;
    std::optional<ThrowSlot> hovered_;
    QWidget* area_;
    ThrowRingDisc* guides_;
    std::map<ThrowSlot, SlotChip*> chips_;
    wendrix::InkText* hint_;
    wendrix::PillButton* reset_;
};

} // namespace fenro
