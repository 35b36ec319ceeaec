#pragma once

#include "fenro/workspace/Workspace.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace wendrix {
class InkText;
class PillButton;
class RowIconButton;
class ShortcutField;
} // namespace wendrix

namespace fenro {

class FenroModel;

// One saved workspace in its card: its symbol, its name over the summary (how many windows, and
// whether it runs by itself) or, while its shortcut clashes, the clash in the danger ink; Run
// (disabled without entries), Change, the shortcut recorder and Remove. A recorded shortcut is
// stored at once. Named "workspaceRow.<id>".
class WorkspaceRow : public QWidget {
public:
    WorkspaceRow(FenroModel& model, Workspace workspace, std::function<void()> edit, std::function<void()> remove,
                 QWidget* parent = nullptr);

    const Workspace& workspace() const { return workspace_; }
    wendrix::InkText* summary() const { return summary_; }
    bool clashing() const { return clashing_; }
    wendrix::PillButton* runButton() const { return run_; }
    wendrix::RowIconButton* changeButton() const { return change_; }
    wendrix::ShortcutField* shortcutField() const { return shortcut_; }
    wendrix::RowIconButton* removeButton() const { return remove_; }

    // Gives the stored workspace with `id` the shortcut (none clears it), leaving the rest of it
    // as stored now; nothing when no workspace has that id.
    static void storeShortcut(FenroModel& model, const std::string& id, std::optional<wendrix::Shortcut> shortcut);

private:
    Workspace workspace_;
    bool clashing_ = false;
    wendrix::InkText* summary_ = nullptr;
    wendrix::PillButton* run_ = nullptr;
    wendrix::RowIconButton* change_ = nullptr;
    wendrix::ShortcutField* shortcut_ = nullptr;
    wendrix::RowIconButton* remove_ = nullptr;
};

} // namespace fenro
