#pragma once

#include "fenro/settings/LayoutDraft.h"
#include "wendrix/views/windows/Backdrop.h"

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace wendrix {
class InkText;
class PillButton;
class ShortcutField;
} // namespace wendrix

namespace fenro {

class CellPicker;
class FenroModel;
class LayoutGlyph;
class NameField;
class PointsField;

// The sheet in which a layout of the user's own is made or changed: its name, its kind (grid,
// percent or points) with that kind's part (the grid's size and cell picker, or the four frame
// fields), a lit preview with Use the Front Window, the shortcut recorder, and Cancel and Save. It
// edits its own copy of the draft; the settings change only through Save, which is disabled while
// the draft is not valid. 460 points wide on the kit's backdrop.
class LayoutEditor : public wendrix::Backdrop {
public:
    LayoutEditor(FenroModel& model, LayoutDraft draft, std::function<void()> done, QWidget* parent = nullptr);
    ~LayoutEditor() override;

    static constexpr int sheetWidth = 460;
    static constexpr int padding = 24;

    const LayoutDraft& draft() const { return draft_; }
    // Whether the draft's shortcut clashes with another binding or a reserved combination now.
    bool clashes() const;

    // Adds or changes the layout and closes, when the draft is valid.
    void save();
    // Closes without a change.
    void cancel();
    // Takes the size and place of the target application's front window, when there is one.
    void useFrontWindow();

    CellPicker* picker() const { return picker_; }
    wendrix::PillButton* saveButton() const { return save_; }
    wendrix::PillButton* useFrontButton() const { return useFront_; }
    wendrix::ShortcutField* shortcutField() const { return shortcut_; }
    NameField* nameField() const { return name_; }
    // The Columns and Rows fields of the grid, or the four frame fields, as shown now.
    const std::vector<PointsField*>& fields() const { return fields_; }
    // The line under the frame fields that says the frame goes past the screen; none for a grid.
    wendrix::InkText* tooBig() const { return tooBig_; }
    wendrix::InkText* useFrontDetail() const { return useFrontDetail_; }

private:
    // The rows of the sheet, top down, as the constructor adds them.
    void addTitleAndName();
    void addKindPicker();
    void addPreview();
    void addShortcut();
    void addButtons();
    void buildKindPart();
    void changed();
    void followModel();

    FenroModel& model_;
    LayoutDraft draft_;
    std::function<void()> done_;
    QVBoxLayout* column_ = nullptr;
    NameField* name_ = nullptr;
    QWidget* kindPart_ = nullptr;
    std::optional<LayoutDraft::Kind> builtKind_;
    CellPicker* picker_ = nullptr;
    std::vector<PointsField*> fields_;
    wendrix::InkText* tooBig_ = nullptr;
    LayoutGlyph* glyph_ = nullptr;
    wendrix::PillButton* useFront_ = nullptr;
    wendrix::InkText* useFrontDetail_ = nullptr;
    wendrix::ShortcutField* shortcut_ = nullptr;
    wendrix::PillButton* save_ = nullptr;
};

} // namespace fenro
