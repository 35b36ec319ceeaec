/*
 * Builds the settings card for ignored apps: a header with its buttons, then a single line of text
 * when the list is empty or a flow of chips when it is not. The constructor reads the list from
 * the model's settings and chooses between the two shapes there. Button clicks, chip removals and
 * scope choices go back to the model through its edits() object, and clearing the list may also
 * hand an undo note to the undo_ binding.
 */
#include "fenro/app/settings/general/IgnoreCard.h"

#include "fenro/app/controls/AppChip.h"
#include "fenro/controller/model/AppChooser.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/FlowRow.h"
#include "fenro/app/settings/general/ScopeMenu.h"
#include "fenro/app/settings/cards/TitleDetail.h"
#include "fenro/words/GeneralWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

} // namespace

IgnoreCard::IgnoreCard(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent)
    : CardBox(QStringLiteral("ignoreCard"), parent), model_(model), undo_(std::move(undo)) {
    const std::string app = model_.context().product().name;
    const std::vector<IgnoredApp>& ignored = model_.settings().ignored;

    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* title = new TitleDetail(qstr(Words::settingsIgnoreTitle()), qstr(Words::settingsIgnoreDetail(app)), header);
    row->addWidget(title, 1, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    add_ = new wendrix::PillButton(qstr(Words::settingsAddApp()), false, false, header);
    add_->setObjectName(QStringLiteral("ignoreCard.add"));
    add_->setSymbol("plus");
    buttons->addWidget(add_, 0, Qt::AlignRight);
    connect(add_, &QAbstractButton::clicked, this, [this] { addApps(); });
    // The button is made from removeAllFrom entries upwards; for a shorter list nothing is created
    // or connected here.
    if (ignored.size() >= removeAllFrom) {
        removeAll_ = new wendrix::PillButton(qstr(Words::settingsRemoveAll()), false, false, header);
        removeAll_->setObjectName(QStringLiteral("ignoreCard.removeAll"));
        buttons->addWidget(removeAll_, 0, Qt::AlignRight);
        connect(removeAll_, &QAbstractButton::clicked, this, [this] { removeAll(); });
    }
    buttons->addStretch(1);
    row->addLayout(buttons);
    add(header);

    // An empty list ends the constructor inside this branch, so anything both shapes need has to
    // be added above it.
    if (ignored.empty()) {
        auto* none = new wendrix::InkText(qstr(Words::settingsNoIgnored()), wendrix::qFont(wendrix::Font::detail),
                                          wendrix::Ink::tertiary(), 1, this);
        none->setObjectName(QStringLiteral("ignoreCard.none"));
        add(none);
        return;
    }
    // The chip callbacks hold a QPointer, which turns null once the model is destroyed, so a late
    // click does nothing instead of reaching a dead object.
    QPointer<FenroModel> owner(&model_);
    const AppIcon::Find find = model_.dialogs.system.findApp;
    auto* chips = new FlowRow(
        ignored, std::function<QString(const IgnoredApp&)>([](const IgnoredApp& a) { return qstr(a.appId); }),
        std::function<QWidget*(const IgnoredApp&)>([owner, find](const IgnoredApp& a) -> QWidget* {
            const QString name = qstr(a.name);
            // The id is copied because the callbacks run after this reference to the entry is
            // gone.
            const std::string id = a.appId;
            auto* scope = new ScopeMenu(name, a.scope, [owner, id](IgnoreScope chosen) {
                if (owner) owner->edits().setIgnoreScope(id, chosen);
            });
            return new AppChip(a.appId, name, find, scope, [owner, id] {
                if (owner) owner->edits().removeIgnoredApp(id);
            });
        }),
        this);
    chips->setObjectName(QStringLiteral("ignoreCard.chips"));
    add(chips);
}

// Every chosen app becomes an edit of its own; an empty choice leaves the settings alone.
void IgnoreCard::addApps() {
    for (const IgnoredApp& app : AppChooser::choose(model_.dialogs)) model_.edits().changeIgnoredApp(app.appId, app.name, true);
}

// The list is cleared whether or not undo can be offered: the note is passed on when there is one
// and the binding has a setter.
void IgnoreCard::removeAll() {
    auto note = model_.edits().clearIgnoredApps();
    if (note && undo_.set) undo_.set(std::move(note));
}

} // namespace fenro
