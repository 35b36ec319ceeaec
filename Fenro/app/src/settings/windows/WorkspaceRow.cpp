/*
 * Lays out one line of the settings list for a stored workspace: symbol, name over a summary, then
 * the controls to run it, change it, set its shortcut and remove it. The constructor builds
 * everything from a copy of the workspace, so the row shows the state of that moment and is
 * replaced, not updated, when the settings change. Running and shortcuts go to the model by the
 * workspace's id, while changing and removing go through the callbacks handed in by the owner.
 */
#include "fenro/app/settings/windows/WorkspaceRow.h"

#include "fenro/words/Words.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/settings/layouts/YourLayoutRow.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/RowIconButton.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

} // namespace

// The parameter is moved into workspace_ before the body runs, so the body must read workspace_
// and not the emptied parameter. The slots below keep a reference to the model, which therefore
// has to outlive the row.
WorkspaceRow::WorkspaceRow(FenroModel& model, Workspace workspace, std::function<void()> edit, std::function<void()> remove,
                           QWidget* parent)
    : QWidget(parent), workspace_(std::move(workspace)) {
    setObjectName(QStringLiteral("workspaceRow.") + qstr(workspace_.id));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 5, 0, 5);
    line->setSpacing(12);

    line->addWidget(SymbolText::mark("rectangle.3.group", 14, wendrix::FontWeight::semibold, wendrix::Ink::secondary(), QSize(30, 20), this),
                    0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    QFont nameFont = wendrix::qFont(wendrix::Font::bodyText);
    nameFont.setWeight(QFont::Medium);
    auto* name = new wendrix::InkText(qstr(workspace_.name), nameFont, wendrix::Ink::primary(), 1, this);
    name->setObjectName(QStringLiteral("workspaceRow.name"));
    texts->addWidget(name);
    // A clash takes the summary's place in danger ink, and the same flag goes to the shortcut
    // field below. Both are worked out once, here, so a change in the conflicts needs a new row.
    const std::optional<std::string> clash = YourLayoutRow::clashText(model, workspace_.shortcutId());
    clashing_ = clash.has_value();
    QFont small = wendrix::qFont(wendrix::Font::bodyText);
    small.setPixelSize(11);
    summary_ = new wendrix::InkText(
        qstr(clash ? *clash : Words::wsSummary(std::int64_t(workspace_.entries.size()), workspace_.displays.has_value())), small,
        clash ? wendrix::Ink::danger() : wendrix::Ink::tertiary(), 2, this);
    summary_->setObjectName(QStringLiteral("workspaceRow.summary"));
    texts->addWidget(summary_);
    // Only the texts stretch; the parts beside them keep their own width and stay at the row's
    // end.
    line->addLayout(texts, 1);

    // The slots capture this copy of the id by value, so they need nothing from the row itself.
    const std::string id = workspace_.id;
    run_ = new wendrix::PillButton(qstr(Words::wsRun()), false, false, this);
    run_->setObjectName(QStringLiteral("workspaceRow.run"));
    run_->setAccessibleName(qstr(Words::wsRunNamed(workspace_.name)));
    // A workspace without entries has nothing to run; its other controls stay usable.
    run_->setEnabled(!workspace_.entries.empty());
    connect(run_, &QAbstractButton::clicked, this, [&model, id] {
        model.run(Intent{Intent::Workspace{id}, Intent::Front{}, Intent::From::settings});
    });
    line->addWidget(run_, 0, Qt::AlignVCenter);

    change_ = new wendrix::RowIconButton("pencil", qstr(Words::yoursChange(workspace_.name)), true, std::move(edit), this);
    change_->setObjectName(QStringLiteral("workspaceRow.change"));
    line->addWidget(change_, 0, Qt::AlignVCenter);

    // An empty optional from the field is passed on to the edits as it is.
    shortcut_ = new wendrix::ShortcutField(qstr(workspace_.name), workspace_.shortcut, clashing_, model.settings().anyKeys,
                                           [&model, id](std::optional<wendrix::Shortcut> shortcut) {
                                               storeShortcut(model, id, shortcut);
                                           },
                                           model.services().keyFields, this);
    shortcut_->setObjectName(QStringLiteral("workspaceRow.shortcut"));
    line->addWidget(shortcut_, 0, Qt::AlignVCenter);

    remove_ = new wendrix::RowIconButton("trash", qstr(Words::settingsRemove(workspace_.name)), true, std::move(remove), this);
    remove_->setObjectName(QStringLiteral("workspaceRow.remove"));
    line->addWidget(remove_, 0, Qt::AlignVCenter);
}

void WorkspaceRow::storeShortcut(FenroModel& model, const std::string& id, std::optional<wendrix::Shortcut> shortcut) {
    // The row's copy may be older than the settings: only the shortcut of the stored workspace changes.
    model.edits().setWorkspaceShortcut(id, shortcut);
}

} // namespace fenro
