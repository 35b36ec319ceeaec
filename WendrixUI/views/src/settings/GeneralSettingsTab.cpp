/*
 * Builds the settings page with the open-at-login switch and the check for updates, in a glass or
 * a form style. The state lives in the tab, while the page under content_ is thrown away and built
 * anew by rebuild() whenever the login state may have changed. Showing the tab reads the status
 * from the system; flipping the switch goes through setLogin(), which makes the request, reads the
 * status back and then rebuilds. The caller's extra_ widget outlives the pages and is moved from
 * one to the next.
 */
#include "wendrix/views/settings/GeneralSettingsTab.h"

#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/system/Binding.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/PlainTextStyle.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/settings/SettingsGroup.h"
#include "wendrix/views/settings/SettingsRow.h"
#include "wendrix/views/settings/SettingsSwitch.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"


#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wendrix {

namespace {

using platform::qt::qstr;

// A warning: the triangle symbol in the danger colour before the text, which wraps (the kit's
// danger label keeps to one line, too short for these texts).
QWidget* warning(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto* symbol = new QLabel(box);
    // Rendered once to a 14 by 14 pixmap, so its colour stays as it is until the next rebuild.
    symbol->setPixmap(SymbolPainter::icon("exclamationmark.triangle.fill", qColor(Ink::danger(), box)).pixmap(14, 14));
    auto* label = new QLabel(text, box);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Top alignment keeps the symbol beside the first line when the text wraps.
    line->addWidget(symbol, 0, Qt::AlignTop);
    line->addWidget(label, 1);
    return box;
}

QGroupBox* section(QWidget* parent) {
    auto* group = new QGroupBox(parent);
    auto* column = new QVBoxLayout(group);
    column->setSpacing(8);
    return group;
}

} // namespace

GeneralSettingsTab::GeneralSettingsTab(UpdatesState updates, bool offersLoginItem, QWidget* extra, SystemCalls calls,
                                       QWidget* parent)
    : QWidget(parent), updates_(std::move(updates)), offersLoginItem_(offersLoginItem), extra_(extra),
      calls_(std::move(calls)) {
    setObjectName(QStringLiteral("generalSettingsTab"));
    // Taking it as a child makes the tab its owner; rebuild() then places it in the page.
    if (extra_) extra_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// A status not read yet (nullopt) equals neither value and gives off. needsApproval gives on, and
// the page builders add the approval row below the switch.
bool GeneralSettingsTab::switchValue(std::optional<LoginItem::Status> status) {
    return status == LoginItem::Status::on || status == LoginItem::Status::needsApproval;
}

QString GeneralSettingsTab::updatesDetail(bool configured) {
    return qstr(configured ? Copy::Settings::updatesDetail() : Copy::Settings::updatesNotSetUp());
}

// The status can change outside the application, so it is read again each time the tab is shown.
void GeneralSettingsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshLogin();
}

// Without a login item to offer or a status call, login_ keeps its value, but the page is still
// rebuilt, which also picks up a change of the glass setting.
void GeneralSettingsTab::refreshLogin() {
    if (offersLoginItem_ && calls_.loginStatus) login_ = calls_.loginStatus();
    rebuild();
}

// Called by the switch of either page. A missing setLogin call counts as a failure: it yields a
// default Error, so the failure text appears. A success clears the text of an earlier failure.
void GeneralSettingsTab::setLogin(bool on) {
    const auto error = calls_.setLogin ? calls_.setLogin(on) : std::optional<LoginItem::Error>(LoginItem::Error{});
    if (error) loginError_ = qstr(Copy::Settings::loginFailed());
    else loginError_.reset();
    // What the system really holds: off again after a refusal, on with the approval row.
    if (calls_.loginStatus) login_ = calls_.loginStatus();
    // The switch that called may still be running its own handler.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// Replaces the page. The old page's layout made extra_ a child of that page, so it must be taken
// back before the delete or it would be destroyed as well. Handlers of widgets on the page must
// not call this directly, since it deletes those widgets.
void GeneralSettingsTab::rebuild() {
    glass_ = ViewEnvironment::settingsGlass(this);
    // The application's content moves over to the new page.
    if (extra_) extra_->setParent(this);
    delete content_;
    content_ = glass_ ? glassContent() : formContent();
    layout()->addWidget(content_);
    // A child added under a visible parent starts hidden; before the tab is first shown, the tab's
    // own show brings the page up.
    if (isVisible()) content_->show();
}

QWidget* GeneralSettingsTab::glassContent() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (extra_) column->addWidget(extra_);

    if (offersLoginItem_) {
        auto* card = new SettingsGroup(std::nullopt, page);
        card->setObjectName(QStringLiteral("general.login"));
        // The switch reads login_ through the binding and gets loginError_ as its second text;
        // with no error there is none.
        card->addRow(new SettingsSwitch(qstr(Copy::Settings::openAtLogin()), loginError_,
                                        Binding<bool>{[this] { return switchValue(login_); },
                                                      [this](const bool& on) { setLogin(on); }}));
        if (login_ == LoginItem::Status::needsApproval) {
            auto* open = new PillButton(qstr(Copy::Settings::openLoginItems()), false, false);
            open->setObjectName(QStringLiteral("general.openLoginItems"));
            connect(open, &QAbstractButton::clicked, this, [this] {
                if (calls_.openLoginItems) calls_.openLoginItems();
            });
            auto* row = new SettingsRow(qstr(Copy::Settings::needsApproval()), std::nullopt, open);
            row->setObjectName(QStringLiteral("general.approval"));
            card->addRow(row);
        }
        column->addWidget(card);
    }

    auto* card = new SettingsGroup(std::nullopt, page);
    card->setObjectName(QStringLiteral("general.updates"));
    auto* check = new PillButton(qstr(Copy::Settings::checkForUpdates()), false, false);
    check->setObjectName(QStringLiteral("general.checkForUpdates"));
    check->setEnabled(updates_.canCheck);
    connect(check, &QAbstractButton::clicked, this, [this] {
        if (updates_.check) updates_.check();
    });
    card->addRow(new SettingsRow(qstr(Copy::Settings::updates()), updatesDetail(updates_.configured), check));
    column->addWidget(card);
    return page;
}

QWidget* GeneralSettingsTab::formContent() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    if (extra_) column->addWidget(extra_);

    if (offersLoginItem_) {
        QGroupBox* group = section(page);
        group->setObjectName(QStringLiteral("general.login"));
        auto* toggle = new QCheckBox(qstr(Copy::Settings::openAtLogin()), group);
        toggle->setObjectName(QStringLiteral("settingsSwitch"));
        // The state is set before the signal is connected. toggled also fires for changes made in
        // code, so the other way round a page for a login item that is on would call
        // setLogin(true) while being built, which queues the next rebuild, and so on without end.
        toggle->setChecked(switchValue(login_));
        connect(toggle, &QCheckBox::toggled, this, [this](bool on) { setLogin(on); });
        group->layout()->addWidget(toggle);
        if (login_ == LoginItem::Status::needsApproval) {
            auto* row = new QWidget(group);
            row->setObjectName(QStringLiteral("general.approval"));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(warning(qstr(Copy::Settings::needsApproval()), "general.approvalLabel", row), 1);
            auto* open = new QPushButton(qstr(Copy::Settings::openLoginItems()), row);
            open->setObjectName(QStringLiteral("general.openLoginItems"));
            connect(open, &QAbstractButton::clicked, this, [this] {
                if (calls_.openLoginItems) calls_.openLoginItems();
            });
            line->addWidget(open);
            group->layout()->addWidget(row);
        }
        // Here the error gets a line of its own; the glass page passes it to the switch instead.
        if (loginError_) group->layout()->addWidget(warning(*loginError_, "general.loginError", group));
        column->addWidget(group);
    }

    QGroupBox* group = section(page);
    group->setObjectName(QStringLiteral("general.updates"));
    auto* row = new QWidget(group);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(qstr(Copy::Settings::updates()), row);
    title->setTextFormat(Qt::PlainText);
    auto* detail = new QLabel(updatesDetail(updates_.configured), row);
    detail->setObjectName(QStringLiteral("general.updatesDetail"));
    detail->setTextFormat(Qt::PlainText);
    detail->setWordWrap(true);
    detail->setFont(plainFont(PlainTextStyle::callout));
    texts->addWidget(title);
    texts->addWidget(detail);
    // The texts take the spare width, so the button stays at the end of the row.
    line->addLayout(texts, 1);
    auto* check = new QPushButton(qstr(Copy::Settings::checkForUpdates()), row);
    check->setObjectName(QStringLiteral("general.checkForUpdates"));
    check->setEnabled(updates_.canCheck);
    connect(check, &QAbstractButton::clicked, this, [this] {
        if (updates_.check) updates_.check();
    });
    line->addWidget(check);
    group->layout()->addWidget(row);
    column->addWidget(group);
    return page;
}

} // namespace wendrix
