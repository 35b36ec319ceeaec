/*
 * Lists the stored workspaces with three buttons beneath and opens an editor sheet for one of them
 * at a time. The rows are not patched: a change of the settings or the conflicts makes rebuild()
 * drop them all and build new ones from the model. The buttons each ask the model for a workspace
 * and hand the answer to opened(), which, like a row's pencil, leads to setEditing(), where sheets
 * are opened and dismissed.
 */
#include "fenro/app/settings/windows/WorkspacesCard.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/windows/WorkspaceRow.h"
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

WorkspacesCard::WorkspacesCard(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent)
    : SettingsCard(qstr(Words::wsCard()), new QWidget, parent), model_(model), undo_(std::move(undo)) {
    setObjectName(QStringLiteral("workspacesCard"));
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SettingsCard::spacing);
    auto* detail = new wendrix::InkText(qstr(Words::wsDetail(model_.context().product().name)), wendrix::qFont(wendrix::Font::detail),
                                        wendrix::Ink::secondary(), 0, content());
    detail->setObjectName(QStringLiteral("workspacesCard.detail"));
    column->addWidget(detail);
    list_ = new QVBoxLayout;
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(0);
    column->addLayout(list_);

    buttons_ = new QWidget(content());
    buttons_->setObjectName(QStringLiteral("workspacesCard.buttons"));
    auto* line = new QHBoxLayout(buttons_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // Each button gets its action as a member pointer, called on this card. With the card as the
    // connection's context, the slot is cut off when the card goes.
    auto button = [this, line](const std::string& text, const char* name, void (WorkspacesCard::*action)()) {
        auto* b = new wendrix::PillButton(qstr(text), false, false, buttons_);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
        line->addWidget(b);
        return b;
    };
    saveOpen_ = button(Words::wsSaveOpen(), "workspacesCard.saveOpen", &WorkspacesCard::saveOpenWindows);
    new_ = button(Words::wsNew(), "workspacesCard.new", &WorkspacesCard::newWorkspace);
    import_ = button(Words::fileImport(), "workspacesCard.import", &WorkspacesCard::importFile);
    line->addStretch(1);
    column->addWidget(buttons_);

    connect(&model_, &FenroModel::settingsChanged, this, [this] { rebuild(); });
    // Rows also show clashing shortcuts, so a change in the conflicts alone calls for new rows
    // too.
    connect(&model_, &FenroModel::yourConflictsChanged, this, [this] { rebuild(); });
    // Comes last because rebuild() uses list_, saveOpen_ and buttons_, which have to exist by
    // then.
    rebuild();
}

WorkspacesCard::~WorkspacesCard() {
    // The sheet is a window of its own: it goes with the card that opened it.
    if (sheet_) delete sheet_.data();
}

void WorkspacesCard::rebuild() {
    // The old rows go once the event that changed the settings is over: it may have come from one.
    for (WorkspaceRow* row : rows_) {
        // Leaving the layout does not hide a row: it would still be a visible child of the content
        // until its deletion, so it is hidden as well.
        list_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    const auto& workspaces = model_.settings().workspaces;
    for (const Workspace& workspace : workspaces) {
        // The callbacks capture a copy of the id, since `workspace` refers into the settings and
        // those may have changed by the time of a click.
        const std::string id = workspace.id;
        auto* row = new WorkspaceRow(
            model_, workspace, [this, id] { setEditing(Editing{id, false}); }, [this, id] { remove(id); }, content());
        list_->addWidget(row);
        rows_.push_back(row);
    }
    // Each of the three buttons brings in a workspace, so they are switched off together at the
    // limit; `>=` also covers a list that is already longer than that.
    const bool full = workspaces.size() >= FenroSettings::maxWorkspaces;
    saveOpen_->setProminent(workspaces.empty());
    buttons_->setEnabled(!full);
    buttons_->setToolTip(full ? qstr(Words::yoursAtMost(std::int64_t(FenroSettings::maxWorkspaces))) : QString());
}

// Without a workspace nothing changes, and a sheet that is already open stays. Otherwise the
// editor opens with `created` true, where a row's pencil passes false.
void WorkspacesCard::opened(const std::optional<Workspace>& workspace) {
    if (workspace) setEditing(Editing{workspace->id, true});
}

void WorkspacesCard::saveOpenWindows() { opened(model_.workspaces().saveWorkspace()); }

void WorkspacesCard::newWorkspace() { opened(model_.workspaces().newWorkspace()); }

void WorkspacesCard::importFile() { opened(model_.workspaces().importWorkspace()); }

void WorkspacesCard::remove(const std::string& id) { undo_.set(model_.edits().deleteWorkspace(id)); }

// An open sheet is dismissed before another is made, so the card holds one at most. With nullopt,
// which the editor's own callback passes, it stops after the dismissal.
void WorkspacesCard::setEditing(std::optional<Editing> editing) {
    if (sheet_) {
        sheet_->dismiss();
        sheet_ = nullptr;
        editor_ = nullptr;
    }
    editing_ = std::move(editing);
    if (!editing_) return;
    auto* editor = new WorkspaceEditor(model_, editing_->id, editing_->created, [this] { setEditing(std::nullopt); });
    editor_ = editor;
    // The handlers hold this editor directly and do not read editor_, which a later setEditing()
    // clears or points at another one. All three ways of ending the sheet call finish().
    sheet_ = new EditorSheet(this, editor, wendrix::Accent(model_.context().accent()),
                             EditorSheet::Keys{[editor] { editor->finish(); }, [editor] { editor->finish(); },
                                               [editor] {
                                                   // Closed some other way: as Done.
                                                   editor->finish();
                                               }});
    sheet_->show();
}

} // namespace fenro
