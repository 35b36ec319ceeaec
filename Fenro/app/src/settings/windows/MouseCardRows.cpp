/*
 * Builds the rows of three settings cards: the mouse bindings, the title bar and new windows. Each
 * rows function gives LiveRows a builder that reads the triggers when it runs and returns the rows
 * in display order, so the settings of that moment decide which rows there are. With its switch
 * off, a card leaves out the rows that depend on it. Changes travel the other way, through
 * bindings and model.edits(), never by altering the rows here. The builders hold a reference to
 * the model, which must outlive them.
 */
#include "fenro/app/settings/windows/MouseCardRows.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/AppChips.h"
#include "fenro/controller/model/AppChooser.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/controls/CommandMenu.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/cards/LiveRows.h"
#include "fenro/app/settings/windows/MouseRow.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/settings/windows/TriggerBinding.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

// "Layout" and the menu of the placing commands for one trigger's command.
QWidget* layoutRow(FenroModel& model, Command Triggers::*field) {
    // The host has no parent yet, so the caller has to place it; the label and the menu belong to
    // the host. The field chooses the command to edit, which lets the title bar and new windows
    // share this row.
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("cards.layoutRow"));
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* label = new wendrix::InkText(qstr(Words::titleBarLayout()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 1, host);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addWidget(new CommandMenu(triggerBinding(model, field), Triggers::placingCommands(), host), 0, Qt::AlignVCenter);
    row->addStretch(1);
    return host;
}

// The binding of the mouse row at `index`: the element there now, or the placeholder once the
// list is shorter; writes to an index no longer there change nothing.
wendrix::Binding<MouseBinding> rowBinding(FenroModel& model, std::ptrdiff_t index) {
    // The index is kept and looked up at each read, so the binding follows a position and not an
    // element. Once the first of three bindings is removed, index 1 reads what index 2 held
    // before.
    return wendrix::Binding<MouseBinding>{[&model, index] { return model.settings().triggers.mouseBindingAt(index); },
                                          [&model, index](const MouseBinding& binding) { model.edits().setMouseBinding(index, binding); }};
}

} // namespace

LiveRows* MouseCardRows::mouseCardRows(FenroModel& model) {
    auto* rows = new LiveRows(model, [&model] {
        const Triggers& triggers = model.settings().triggers;
        std::vector<QWidget*> out;
        out.push_back(new SwitchRow(qstr(Words::mouseOn()), qstr(Words::mouseOnDetail()), triggerBinding(model, &Triggers::mouseOn)));
        // Switching off only leaves the other rows out; the stored bindings are not touched here.
        if (!triggers.mouseOn) return out;
        out.push_back(new CardDivider);
        // The note stands in for the missing rows, and the add button follows in either case.
        if (triggers.mouse.empty()) {
            auto* none = new wendrix::InkText(qstr(Words::mouseNone()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary());
            none->setObjectName(QStringLiteral("mouseCard.none"));
            out.push_back(none);
        }
        for (std::ptrdiff_t i = 0; i < std::ssize(triggers.mouse); ++i) {
            // The row and its remove action share the index from when the rows were built. Both
            // fit only while the list keeps its length and order; after that the rows have to be
            // built again.
            out.push_back(new MouseRow(rowBinding(model, i), [&model, i] {
                model.edits().removeMouseBinding(i);
            }));
        }
        auto* addRow = new QWidget;
        auto* line = new QHBoxLayout(addRow);
        line->setContentsMargins(0, 0, 0, 0);
        auto* add = new wendrix::PillButton(qstr(Words::mouseAdd()), false, false, addRow);
        add->setObjectName(QStringLiteral("mouseCard.add"));
        add->setSymbol("plus");
        // The button is also the context of the connection, which therefore ends when the button
        // is deleted. The handler changes only the model; the new row appears when the builder
        // next runs.
        QObject::connect(add, &QAbstractButton::clicked, add, [&model] {
            model.edits().addMouseBinding();
        });
        line->addWidget(add);
        line->addStretch(1);
        out.push_back(addRow);
        out.push_back(new CardDivider);
        out.push_back(new SwitchRow(qstr(Words::mouseUnderPointer()), std::nullopt, triggerBinding(model, &Triggers::mouseUnderPointer)));
        return out;
    });
    rows->setObjectName(QStringLiteral("mouseCard.rows"));
    return rows;
}

LiveRows* MouseCardRows::titleBarCardRows(FenroModel& model) {
    auto* rows = new LiveRows(model, [&model] {
        const Triggers& triggers = model.settings().triggers;
        std::vector<QWidget*> out;
        out.push_back(
            new SwitchRow(qstr(Words::titleBarOn()), qstr(Words::titleBarOnDetail()), triggerBinding(model, &Triggers::titleBarOn)));
        // The window manager's own action, as it last said; shown whether the switch is on or off.
        auto* note = SymbolText::note("info.circle", qstr(Words::titleBarSystem(model.titleBarSystem())), wendrix::Ink::tertiary());
        note->setObjectName(QStringLiteral("titleBarCard.system"));
        out.push_back(note);
        if (!triggers.titleBarOn) return out;
        out.push_back(layoutRow(model, &Triggers::titleBarCommand));
        out.push_back(new CardDivider);
        // The chips get the ignored apps as they are at this moment. Adding hands over a whole
        // IgnoredApp, while removing needs only the id.
        auto* apps = new AppChips(
            qstr(Words::titleBarIgnore()), triggers.titleBarIgnored,
            [&model](const IgnoredApp& app) { model.edits().addTitleBarIgnored(app); },
            [&model](const std::string& appId) {
                model.edits().removeTitleBarIgnored(appId);
            },
            [&model] { return AppChooser::choose(model.dialogs); }, model.dialogs.system.findApp);
        out.push_back(apps);
        return out;
    });
    rows->setObjectName(QStringLiteral("titleBarCard.rows"));
    // The system's own action is read from the model and not from the triggers, and it has its own
    // signal, so this connection is what renews the note. With the rows as receiver, it ends when
    // they are deleted.
    QObject::connect(&model, &FenroModel::titleBarSystemChanged, rows, &LiveRows::rebuild);
    return rows;
}

LiveRows* MouseCardRows::newWindowsCardRows(FenroModel& model) {
    auto* rows = new LiveRows(model, [&model] {
        std::vector<QWidget*> out;
        out.push_back(new SwitchRow(qstr(Words::newWindowsOn()), qstr(Words::newWindowsOnDetail()),
                                    triggerBinding(model, &Triggers::newWindowsOn)));
        // The layout row is there only while the switch is on, so the card has one row or two.
        if (model.settings().triggers.newWindowsOn) out.push_back(layoutRow(model, &Triggers::newWindowsCommand));
        return out;
    });
    rows->setObjectName(QStringLiteral("newWindowsCard.rows"));
    return rows;
}

SettingsCard* MouseCardRows::mouseCard(FenroModel& model) {
    // The card is given its rows once. Later changes happen inside the LiveRows, so the card
    // itself needs no connection to the model.
    auto* card = new SettingsCard(qstr(Words::mouseCard()), mouseCardRows(model));
    card->setObjectName(QStringLiteral("mouseCard"));
    return card;
}

SettingsCard* MouseCardRows::titleBarCard(FenroModel& model) {
    auto* card = new SettingsCard(qstr(Words::titleBarCard()), titleBarCardRows(model));
    card->setObjectName(QStringLiteral("titleBarCard"));
    return card;
}

SettingsCard* MouseCardRows::newWindowsCard(FenroModel& model) {
    auto* card = new SettingsCard(qstr(Words::newWindowsCard()), newWindowsCardRows(model));
    card->setObjectName(QStringLiteral("newWindowsCard"));
    return card;
}

} // namespace fenro
