#pragma once

#include "fenro/settings/LayoutDraft.h"
#include "fenro/app/controls/EditorSheet.h"
#include "fenro/app/settings/layouts/LayoutEditor.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "wendrix/system/Binding.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace wendrix {
class InkText;
class PillButton;
} // namespace wendrix

namespace fenro {

class FenroModel;
class YourLayoutRow;

// The card "Your layouts": one row per layout of the user's own in stored order (or a note when
// there are none), the note on what they do not do yet, and Add Layout, prominent while there are
// none and disabled at 40. Add Layout and a row's Change open the layout editor as a sheet over
// the window; Remove takes the layout away at once and leaves its note, whose undo puts it back,
// in `undo`. The rows follow every change of the settings.
class YourLayoutsCard : public SettingsCard {
public:
    YourLayoutsCard(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent = nullptr);
    ~YourLayoutsCard() override;

    // Where new ids come from; the system's random numbers unless a test sets another.
    std::function<std::uint32_t()> random;

    // The draft of the open editor; none while no editor is open.
    const std::optional<LayoutDraft>& editing() const { return editing_; }
    LayoutEditor* editor() const { return editor_; }
    EditorSheet* sheet() const { return sheet_; }

    // Add Layout: a fresh draft under a new id and the first free "Layout n".
    void addLayout();
    // Change: the editor on the layout.
    void edit(const CustomLayout& layout);
    // Remove: the layout goes and its note (none when it was gone already) goes to `undo`.
    void remove(const std::string& id);
    // Opens the editor on `draft`, or closes it with none.
    void setEditing(std::optional<LayoutDraft> draft);

    wendrix::PillButton* addButton() const { return add_; }
    const std::vector<YourLayoutRow*>& rows() const { return rows_; }
    // The note shown while there are no layouts; none otherwise.
    wendrix::InkText* noneNote() const { return none_; }

private:
    void rebuild();

    FenroModel& model_;
    wendrix::Binding<std::optional<UndoNote>> undo_;
    std::optional<LayoutDraft> editing_;
    QVBoxLayout* list_ = nullptr;
    std::vector<QWidget*> shown_;
    std::vector<YourLayoutRow*> rows_;
    wendrix::InkText* none_ = nullptr;
    wendrix::PillButton* add_ = nullptr;
    QPointer<EditorSheet> sheet_;
    QPointer<LayoutEditor> editor_;
};

} // namespace fenro
