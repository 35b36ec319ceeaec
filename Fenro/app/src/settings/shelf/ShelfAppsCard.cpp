/*
 * Shows the per-app shelf rules as a list of rows under an add button, and lets the user alter or
 * remove each rule. The controls never change a row themselves: they send an edit with the app id
 * to the model. After that, refresh() compares the model's rules with shown_, the copy the present
 * rows were built from, and builds the whole list again if they differ. The card calls refresh()
 * once itself, at the end of its constructor; later calls have to come from its owner.
 */
#include "fenro/app/settings/shelf/ShelfAppsCard.h"

#include "fenro/controller/model/AppChooser.h"
#include "fenro/app/glyphs/AppIcon.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/RemoveButton.h"
#include "fenro/shelf/ShelfSettings.h"
#include "fenro/words/GeneralWords.h"
#include "fenro/words/Lookup.h"
#include "fenro/words/ShelfWords.h"
#include "fenro/words/YoursWords.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

} // namespace

ShelfRuleMenu::ShelfRuleMenu(FenroModel& model, const ShelfRule& rule, QWidget* parent)
    : MenuButton(qstr(Words::shelf2(rule)), parent), model_(model), rule_(rule) {
    setObjectName(QStringLiteral("shelfRule.menu"));
    setAccessibleName(qstr(Words::shelfRuleLabel(rule.name)));
    setAccessibleDescription(text());
}

// The edit names just the field to alter and goes to the model together with the app id. Nothing
// is written to rule_ here, so this button keeps its old text until the card replaces it.
void ShelfRuleMenu::change(std::function<void(ShelfRule&)> edit) {
    // The card builds its rows again after the change; this button goes only later.
    const std::string id = rule_.appId;
    model_.edits().changeShelfRule(id, edit);
}

void ShelfRuleMenu::fill(QMenu& menu) {
    menu.setObjectName(QStringLiteral("shelfRule.options"));
    QAction* floats = menu.addAction(qstr(Words::shelfAlwaysFloats()));
    floats->setCheckable(true);
    floats->setChecked(rule_.floats);
    // The tick comes from rule_, but the click flips whatever value the rule handed to the edit
    // holds: false becomes true and true becomes false.
    connect(floats, &QAction::triggered, this, [this] { change([](ShelfRule& r) { r.floats = !r.floats; }); });

    QMenu* startsAt = menu.addMenu(qstr(Words::shelfStartsAt()));
    // This choice empties the optional width, so the rule names no width of its own; each fraction
    // below fills it.
    connect(startsAt->addAction(qstr(Words::shelfStartingWidthChoice())), &QAction::triggered, this,
            [this] { change([](ShelfRule& r) { r.width.reset(); }); });
    // The fraction is captured by value, as the choice is clicked long after this loop has ended.
    for (const Fraction fraction : allCases<Fraction>())
        connect(startsAt->addAction(qstr(Words::fraction(fraction))), &QAction::triggered, this,
                [this, fraction] { change([fraction](ShelfRule& r) { r.width = fraction; }); });

    QMenu* opens = menu.addMenu(qstr(Words::shelfNewWindows()));
    // Three states in one optional: empty here, then start or end from the two choices below.
    connect(opens->addAction(qstr(Words::shelfAsSet())), &QAction::triggered, this,
            [this] { change([](ShelfRule& r) { r.opensAt.reset(); }); });
    connect(opens->addAction(qstr(Words::shelfOpensStart())), &QAction::triggered, this,
            [this] { change([](ShelfRule& r) { r.opensAt = ShelfRule::OpensAt::start; }); });
    connect(opens->addAction(qstr(Words::shelfOpensEnd())), &QAction::triggered, this,
            [this] { change([](ShelfRule& r) { r.opensAt = ShelfRule::OpensAt::end; }); });
}

ShelfAppsCard::ShelfAppsCard(FenroModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("shelf.apps"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new wendrix::InkText(qstr(Words::shelfAppsDetail()), wendrix::qFont(wendrix::Font::detail),
                                           wendrix::Ink::secondary(), 0, this),
                      1, Qt::AlignTop);
    add_ = new wendrix::PillButton(qstr(Words::settingsAddApp()), false, false, this);
    add_->setObjectName(QStringLiteral("shelf.addApp"));
    add_->setSymbol("plus");
    connect(add_, &QAbstractButton::clicked, this, [this] { addApps(); });
    header->addWidget(add_, 0, Qt::AlignTop);
    column->addLayout(header);

    list_ = new QVBoxLayout;
    list_->setSpacing(0);
    column->addLayout(list_);
    // Comes last because refresh() uses both add_ and list_.
    refresh();
}

// Each chosen app is a separate edit, and an empty choice makes none. No row is made here; rows
// appear with the next refresh().
void ShelfAppsCard::addApps() {
    for (const IgnoredApp& app : AppChooser::choose(model_.dialogs)) model_.edits().addShelfRule(app.appId, app.name);
}

void ShelfAppsCard::refresh() {
    const std::vector<ShelfRule>& rules = model_.settings().shelf.rules;
    // The button is brought up to date before the early return below, so it is right even when the
    // rows stay as they are. At exactly mostRules rules it is disabled and its tooltip names the
    // limit.
    add_->setEnabled(rules.size() < ShelfSettings::mostRules);
    add_->setToolTip(rules.size() >= ShelfSettings::mostRules ? qstr(Words::yoursAtMost(std::int64_t(ShelfSettings::mostRules)))
                                                              : QString());
    // With no rules on the first call both sides are empty, so there is nothing to build.
    if (rules == shown_ && rows_.size() == rules.size()) return;
    shown_ = rules;
    // Gone later: the old row may be handling the click that changed the rules.
    for (QWidget* old : rows_) {
        // Hidden and taken out of the layout at once, since deleteLater() waits for the event loop
        // and the old rows would otherwise stand among the new ones until then.
        old->hide();
        list_->removeWidget(old);
        old->deleteLater();
    }
    rows_.clear();
    for (const ShelfRule& rule : rules) {
        QWidget* made = row(rule);
        list_->addWidget(made);
        rows_.push_back(made);
    }
}

QWidget* ShelfAppsCard::row(const ShelfRule& rule) {
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("shelfRule"));
    auto* line = new QHBoxLayout(host);
    line->setContentsMargins(0, 3, 0, 3);
    line->setSpacing(8);
    auto* icon = new AppIcon(rule.appId, model_.dialogs.system.findApp, host);
    icon->setFixedSize(AppIcon::side, AppIcon::side);
    line->addWidget(icon, 0, Qt::AlignVCenter);
    auto* name = new wendrix::InkText(qstr(rule.name), wendrix::qFont(wendrix::Font::bodyText), wendrix::Ink::primary(), 1, host);
    name->setObjectName(QStringLiteral("shelfRule.name"));
    line->addWidget(name, 1, Qt::AlignVCenter);
    line->addWidget(new ShelfRuleMenu(model_, rule, host), 0, Qt::AlignVCenter);
    auto* remove = new RemoveButton(9, host);
    remove->setObjectName(QStringLiteral("shelfRule.remove"));
    remove->setAccessibleName(qstr(Words::settingsRemove(rule.name)));
    const std::string id = rule.appId;
    QPointer<FenroModel> model(&model_);
    // The click works from its own copy of the id, not from the rule reference, which need not
    // outlive this call. The row is the connection's context, so the connection ends with it, and
    // the QPointer turns null if the model goes first.
    connect(remove, &QAbstractButton::clicked, host, [model, id] {
        if (model) model->edits().removeShelfRule(id);
    });
    line->addWidget(remove, 0, Qt::AlignVCenter);
    return host;
}

} // namespace fenro
