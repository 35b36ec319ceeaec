#pragma once

#include "fenro/app/settings/cards/CardBox.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "wendrix/system/Binding.h"

#include <optional>

namespace wendrix {
class PillButton;
}

namespace fenro {

class FenroModel;

// The general tab's card of the applications left alone: a chip per application of the ignore
// list with its icon, its name, how far it is left alone and a remove button; Add App picks
// desktop entries, and Remove All (from 3 applications) empties the list with an undo note. Built
// from the controller's settings as they are now; the tab builds it again after a change.
class IgnoreCard : public CardBox {
public:
    IgnoreCard(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent = nullptr);

    // Remove All is offered from this many applications on.
    static constexpr std::size_t removeAllFrom = 3;

    // Adds every application picked in the open panel, in the panel's order.
    void addApps();
    void removeAll();

    wendrix::PillButton* addButton() const { return add_; }
    // None while fewer than `removeAllFrom` applications are listed.
    wendrix::PillButton* removeAllButton() const { return removeAll_; }

private:
    FenroModel& model_;
    wendrix::Binding<std::optional<UndoNote>> undo_;
    wendrix::PillButton* add_;
    wendrix::PillButton* removeAll_ = nullptr;
};

} // namespace fenro
