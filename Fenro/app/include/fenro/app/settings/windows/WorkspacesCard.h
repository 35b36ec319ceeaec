#pragma once

#include "fenro/app/controls/EditorSheet.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/controller/model/UndoNoteAlias.h"
#include "fenro/app/settings/windows/WorkspaceEditor.h"
#include "fenro/workspace/Workspace.h"
#include "wendrix/system/Binding.h"

#include <QPointer>

#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace wendrix {
class PillButton;
}

namespace fenro {

class FenroModel;
class WorkspaceRow;

// The card "Workspaces": what workspaces do, one row per saved workspace in stored order, and
// Save Open Windows as a Workspace (prominent while there are none), New Workspace and Import,
// disabled together at 40. A workspace a creating button returns, or a row's Change, opens the
// workspace editor as a sheet over the window; Remove takes the workspace away at once and leaves
// its note, whose undo puts it back, in `undo`. The rows follow every change of the settings.
class WorkspacesCard : public SettingsCard {
public:
    // The workspace whose editor is open, and whether a creating button just made it.
    struct Editing {
        std::string id;
        bool created = false;
        friend bool operator==(const Editing&, const Editing&) = default;
    };

    WorkspacesCard(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent = nullptr);
    ~WorkspacesCard() override;

    const std::optional<Editing>& editing() const { return editing_; }
    WorkspaceEditor* editor() const { return editor_; }
    EditorSheet* sheet() const { return sheet_; }

    void saveOpenWindows();
    void newWorkspace();
    void importFile();
    void remove(const std::string& id);
    // Opens the editor on a workspace, or closes it with none.
    void setEditing(std::optional<Editing> editing);

    wendrix::PillButton* saveOpenButton() const { return saveOpen_; }
    wendrix::PillButton* newButton() const { return new_; }
    wendrix::PillButton* importButton() const { return import_; }
    // The row of the three creating buttons; it carries the limit's help text.
    QWidget* buttonRow() const { return buttons_; }
    const std::vector<WorkspaceRow*>& rows() const { return rows_; }

private:
    void rebuild();
    void opened(const std::optional<Workspace>& workspace);

    FenroModel& model_;
    wendrix::Binding<std::optional<UndoNote>> undo_;
    std::optional<Editing> editing_;
    QVBoxLayout* list_ = nullptr;
    std::vector<WorkspaceRow*> rows_;
    QWidget* buttons_ = nullptr;
    wendrix::PillButton* saveOpen_ = nullptr;
    wendrix::PillButton* new_ = nullptr;
    wendrix::PillButton* import_ = nullptr;
    QPointer<EditorSheet> sheet_;
    QPointer<WorkspaceEditor> editor_;
};

} // namespace fenro
