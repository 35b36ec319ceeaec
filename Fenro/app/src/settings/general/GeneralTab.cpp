/*
 * Builds the general settings page from cards in two columns and keeps it in step with the model.
 * Cards are not updated in place: refresh() takes a snapshot of the values with shown(), compares
 * it with the last one through changed(), and replaces the cards that differ. Model signals and
 * the page's own setters go through refreshLater(), which gathers them into one run from the event
 * queue. The login status, its error and the updater's state live in the page itself; the rest of
 * the snapshot is read from the model.
 */
#include "fenro/app/settings/general/GeneralTab.h"

#include "fenro/app/settings/general/AutomationCard.h"
#include "fenro/app/settings/cards/CardBox.h"
#include "fenro/app/settings/cards/CardColumn.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/general/IgnoreCard.h"
#include "fenro/app/settings/general/SettingsFileCard.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/TitleDetail.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/settings/ManagerKeys.h"
#include "fenro/words/GeneralWords.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/RequestWords.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/settings/GeneralSettingsTab.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace fenro {

namespace {

using platform::qt::qstr;

// A switch row with 12 points above and below it.
QWidget* padded(QWidget* row, QWidget* parent) {
    // The row moves from its former parent into the box when it is added to the layout.
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 12, 0, 12);
    column->addWidget(row);
    return box;
}

} // namespace

GeneralTab::GeneralTab(FenroModel& model, wendrix::UpdatesState updates, std::function<void()> openAccess,
                       wendrix::Binding<std::optional<UndoNote>> undo, std::function<void()> showLog, QWidget* parent)
    : QWidget(parent), model_(model), updates_(std::move(updates)), openAccess_(std::move(openAccess)), undo_(std::move(undo)),
      showLog_(std::move(showLog)), owner_(&model) {
    setObjectName(QStringLiteral("generalTab"));
    // Kept here and read again in setLogin(); shown() uses this stored value and does not ask the
    // system.
    if (model_.dialogs.system.loginStatus) login_ = model_.dialogs.system.loginStatus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Takes up the spare height, so the cards stay at the top. refresh() later inserts the columns
    // before it.
    layout->addStretch(1);
    connect(&model_, &FenroModel::settingsChanged, this, [this] { refreshLater(); });
    connect(&model_, &FenroModel::otherManagersChanged, this, [this] { refreshLater(); });
    connect(&model_, &FenroModel::windowManagerChanged, this, [this] { refreshLater(); });
    QPointer<GeneralTab> self(this);
    // This callback is not a Qt connection that ends with the page, so it checks through a
    // QPointer that the page still exists.
    grants_ = model_.managerPresence().onPresent([self](bool) {
        if (self) self->refreshLater();
    });
    // Called directly, so the cards exist when the constructor returns.
    refresh();
}

GeneralTab::~GeneralTab() = default;

// An error comes first, even when approval is pending as well; the general description is left for
// when neither applies.
QString GeneralTab::loginDetail(wendrix::LoginItem::Status status, const std::optional<QString>& error) {
    if (error) return *error;
    if (status == wendrix::LoginItem::Status::needsApproval) return qstr(wendrix::Copy::Settings::needsApproval());
    return qstr(Words::loginDetail());
}

QString GeneralTab::iconDetail(bool shown, const std::string& app) {
    return qstr(shown ? Words::settingsIconShown() : Words::settingsIconHidden(app));
}

const char* GeneralTab::accessSymbol(bool granted) { return granted ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"; }

QString GeneralTab::accessDetail(bool granted) { return qstr(granted ? Words::settingsAccessOn() : Words::settingsAccessOff()); }

void GeneralTab::setLogin(bool on) {
    const auto& calls = model_.dialogs.system;
    // A missing setLogin function counts as a failure: a default error stands in, so the row shows
    // the failure text.
    const auto error = calls.setLogin ? calls.setLogin(on) : std::optional<wendrix::LoginItem::Error>(wendrix::LoginItem::Error{});
    // The system's own description of the failure is not shown.
    if (error) loginError_ = qstr(wendrix::Copy::Settings::loginFailed());
    else loginError_.reset();
    // What the system holds now: a request waiting for approval shows as on.
    if (calls.loginStatus) login_ = calls.loginStatus();
    // This runs inside the switch's own handler, and the refresh may delete that switch, so it has
    // to wait.
    refreshLater();
}

// Only configured and canCheck take part in the comparison. A new check function alone rebuilds no
// card, but the button still calls it, because it looks in updates_ when clicked.
void GeneralTab::setUpdates(wendrix::UpdatesState updates) {
    updates_ = std::move(updates);
    refreshLater();
}

void GeneralTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window manager that came or went while the window was hidden shows at once.
    model_.managerPresence().refresh();
}

void GeneralTab::refreshLater() {
    // The control that changed something may still be running its own handler.
    if (pending_) return;
    // Stays set until refresh() clears it, so several changes in a row queue one call. If
    // refresh() has run in the meantime, the queued call finds the flag cleared and does nothing.
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A page dropped from the window may outlive the controller until it is deleted.
            if (pending_ && owner_) refresh();
        },
        Qt::QueuedConnection);
}

// The values are listed in the order of Shown's fields. A card that comes to depend on a further
// value needs it here and in changed(), or it will go on showing the old one.
GeneralTab::Shown GeneralTab::shown() const {
    const FenroSettings& settings = model_.settings();
    return Shown{model_.otherManagers(),
                 login_,
                 loginError_,
                 settings.showIcon,
                 model_.managerPresence().present(),
                 model_.windowManager(),
                 settings.ignored,
                 settings.automation,
                 settings.anyKeys,
                 updates_.configured,
                 updates_.canCheck};
}

// Names the values that each card is built from. Hiding the icon, for example, alters showIcon
// alone, so only the switches card is replaced.
bool GeneralTab::changed(Card card, const Shown& was, const Shown& now) {
    switch (card) {
    case Card::banner: return was.otherManagers != now.otherManagers;
    case Card::switches: return was.login != now.login || was.loginError != now.loginError || was.showIcon != now.showIcon;
    case Card::access: return was.granted != now.granted || was.windowManager != now.windowManager;
    case Card::ignore: return was.ignored != now.ignored;
    case Card::automation: return was.automation != now.automation;
    case Card::settingsFile: return was.anyKeys != now.anyKeys;
    case Card::updates: return was.updatesConfigured != now.updatesConfigured || was.canCheck != now.canCheck;
    }
    // A card without a case counts as changed, so it is rebuilt rather than left stale.
    return true;
}

// Cards are made without a parent; refresh() places them in a column and deletes them when they
// are replaced.
QWidget* GeneralTab::make(Card card) {
    switch (card) {
    case Card::banner: return banner();
    case Card::switches: return switches();
    case Card::access: return access();
    case Card::ignore: return new IgnoreCard(model_, undo_);
    case Card::automation: return new AutomationCard(model_);
    case Card::settingsFile: return new SettingsFileCard(model_);
    case Card::updates: return updatesCard();
    }
    return nullptr;
}

void GeneralTab::refresh() {
    // Cleared before the work starts, so a change signalled while the cards are being built queues
    // another run.
    pending_ = false;
    const Shown now = shown();
    const bool warns = !now.otherManagers.empty();
    // The first run builds all the cards and stops there, as there is no earlier snapshot to
    // compare with. The banner is made only if other managers are present.
    if (!columns_) {
        std::vector<QWidget*> left;
        if (warns) left.push_back(cards_[Card::banner] = make(Card::banner));
        for (Card card : {Card::switches, Card::access, Card::ignore}) left.push_back(cards_[card] = make(card));
        std::vector<QWidget*> right;
        for (Card card : {Card::automation, Card::settingsFile, Card::updates}) right.push_back(cards_[card] = make(card));
        columns_ = new Columns(left, right, this);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, columns_);
        // When the page is already on screen the new columns are shown at once; during
        // construction it is not visible yet.
        if (isVisible()) columns_->show();
        shown_ = now;
        return;
    }
    // The casts rely on Columns giving both of its sides a CardColumn as layout.
    auto* left = static_cast<CardColumn*>(columns_->leftColumn()->layout());
    auto* right = static_cast<CardColumn*>(columns_->rightColumn()->layout());
    // The warning comes and goes at the head of the left column.
    const auto banner = cards_.find(Card::banner);
    // Three cases need work: the banner is no longer wanted, it is wanted but not there, or it is
    // there with outdated names. The entry in cards_ exists exactly while the banner does, so it
    // serves as the record of that.
    if (!warns && banner != cards_.end()) {
        left->removeWidget(banner->second);
        delete banner->second;
        // The entry must go along with the widget, or the next run would take the deleted banner
        // for a living one.
        cards_.erase(banner);
    } else if (warns && banner == cards_.end()) {
        // Position 0 puts it above the switches card.
        left->insert(0, cards_[Card::banner] = make(Card::banner));
    } else if (warns && changed(Card::banner, *shown_, now)) {
        QWidget* fresh = make(Card::banner);
        left->replace(banner->second, fresh);
        // exchange() stores the new card in the map and returns the old one, which has already
        // left the column and can be deleted.
        delete std::exchange(banner->second, fresh);
    }
    for (Card card : {Card::switches, Card::access, Card::ignore, Card::automation, Card::settingsFile, Card::updates}) {
        // Cards whose values are the same are left alone and keep their widgets, along with any
        // focus inside them.
        if (!changed(card, *shown_, now)) continue;
        // A reference into the map, so that the exchange below updates the entry itself.
        QWidget*& kept = cards_[card];
        QWidget* fresh = make(card);
        (card == Card::automation || card == Card::settingsFile || card == Card::updates ? right : left)->replace(kept, fresh);
        // Deleted right away: refreshLater() put this run in the event queue so that the handler
        // which caused it could return first.
        delete std::exchange(kept, fresh);
    }
    // Stored last, since the comparisons above need the previous snapshot.
    shown_ = now;
}

// The names of the other managers are put into the text when the card is made; a change of the
// list makes refresh() build a new one.
QWidget* GeneralTab::banner() {
    auto* card = new CardBox(QStringLiteral("general.otherManagers"));
    auto* line = new QWidget(card);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(SymbolText::mark("exclamationmark.triangle.fill", 13, wendrix::FontWeight::semibold, wendrix::Ink::secondary(),
                                    QSize(13, 13), line),
                   0, Qt::AlignTop);
    // Takes the remaining width of the row, while the sign keeps its size at the top, level with
    // the first line.
    auto* text = new wendrix::InkText(qstr(Words::conflictLine(model_.otherManagers())), wendrix::qFont(wendrix::Font::detail),
                                      wendrix::Ink::secondary(), 0, line);
    text->setObjectName(QStringLiteral("general.otherManagers.text"));
    row->addWidget(text, 1);
    card->add(line);
    return card;
}

QWidget* GeneralTab::switches() {
    auto* card = new CardBox(QStringLiteral("general.switches"));
    // The spacing comes from the padded rows, so the column itself adds none.
    card->column()->setSpacing(0);
    // The rows keep 12 points above and below inside the card's 16-point margin at the sides.
    card->layout()->setContentsMargins(CardBox::padding, 0, CardBox::padding, 0);
    // The login switch goes through the page, which holds the status and the error. The icon
    // switch below needs only the model and so guards that instead.
    QPointer<GeneralTab> self(this);
    // The description is fixed when the row is made. A new status or error reaches it because both
    // are compared for the switches card.
    auto* login = new SwitchRow(qstr(wendrix::Copy::Settings::openAtLogin()), loginDetail(login_, loginError_),
                                wendrix::Binding<bool>{[self] { return self && wendrix::GeneralSettingsTab::switchValue(self->login_); },
                                                       [self](const bool& on) {
                                                           if (self) self->setLogin(on);
                                                       }},
                                card);
    login->setObjectName(QStringLiteral("general.login"));
    card->add(padded(login, card));
    card->add(new CardDivider(card));
    QPointer<FenroModel> owner(&model_);
    const std::string app = model_.context().product().name;
    auto* icon = new SwitchRow(qstr(Words::settingsShowIcon()), iconDetail(model_.settings().showIcon, app),
                               wendrix::Binding<bool>{[owner] { return owner && owner->settings().showIcon; },
                                                      [owner](const bool& on) {
                                                          if (owner) owner->edits().setShowIcon(on);
                                                      }},
                               card);
    icon->setObjectName(QStringLiteral("general.icon"));
    card->add(padded(icon, card));
    return card;
}

QWidget* GeneralTab::access() {
    // Read once for the whole card, so that the sign, the description and the button agree. A
    // change of presence brings a new card.
    const bool granted = model_.managerPresence().present();
    auto* card = new CardBox(QStringLiteral("general.access"));
    auto* line = new QWidget(card);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* sign = SymbolText::accentMark(accessSymbol(granted), 18, wendrix::FontWeight::semibold, QSize(18, 18), line);
    sign->setObjectName(QString::fromLatin1(granted ? "general.access.on" : "general.access.off"));
    row->addWidget(sign, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(10);
    // Named after the window manager that answers, else after what is missing.
    const auto& manager = model_.windowManager();
    const std::string name = manager && !manager->empty() ? std::string(ManagerKeys::shortName(*manager)) : Words::settingsAccessTitle();
    auto* title = new TitleDetail(qstr(name), accessDetail(granted), line);
    title->setObjectName(QStringLiteral("general.access.title"));
    texts->addWidget(title);
    // Once access is there the button has no use, so it is not made at all.
    if (!granted) {
        auto* open = new wendrix::PillButton(qstr(Words::settingsAccessShow()), true, false, line);
        open->setObjectName(QStringLiteral("general.access.open"));
        connect(open, &QAbstractButton::clicked, this, [this] {
            // openAccess_ may be empty; the click then does nothing.
            if (openAccess_) openAccess_();
        });
        texts->addWidget(open, 0, Qt::AlignLeft);
    }
    row->addLayout(texts, 1);
    card->add(line);
    return card;
}

QWidget* GeneralTab::updatesCard() {
    auto* card = new CardBox(QStringLiteral("general.updates"));
    auto* first = new QWidget(card);
    auto* row = new QHBoxLayout(first);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Without an updater of its own the system's package manager updates the program: the card
    // says so, with no button that could do nothing.
    auto* title = new TitleDetail(qstr(wendrix::Copy::Settings::updates()),
                                  updates_.configured ? wendrix::GeneralSettingsTab::updatesDetail(true)
                                                      : qstr(Words::updatesByPackages(model_.context().product().name)),
                                  first);
    title->setObjectName(QStringLiteral("general.updates.title"));
    row->addWidget(title, 1, Qt::AlignTop);
    // Made in any case but hidden without an updater. With one, the button is visible and greyed
    // out while a check is not possible.
    auto* check = new wendrix::PillButton(qstr(wendrix::Copy::Settings::checkForUpdates()), false, false, first);
    check->setObjectName(QStringLiteral("general.updates.check"));
    check->setEnabled(updates_.canCheck);
    check->setVisible(updates_.configured);
    connect(check, &QAbstractButton::clicked, this, [this] {
        // Looked up at the click, not captured when the card is made, so a later setUpdates()
        // takes effect here.
        if (updates_.check) updates_.check();
    });
    row->addWidget(check, 0, Qt::AlignTop);
    card->add(first);
    card->add(new CardDivider(card));

    // The second row belongs to the program rather than to updates and is there with or without an
    // updater.
    auto* second = new QWidget(card);
    auto* buttons = new QHBoxLayout(second);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* log = new wendrix::PillButton(qstr(Words::logShow()), false, false, second);
    log->setObjectName(QStringLiteral("general.showLog"));
    connect(log, &QAbstractButton::clicked, this, [this] {
        if (showLog_) showLog_();
    });
    auto* quit = new wendrix::PillButton(qstr(Words::panelQuit(model_.context().product().name)), false, false, second);
    quit->setObjectName(QStringLiteral("general.quit"));
    connect(quit, &QAbstractButton::clicked, this, [this] {
        // At once, without a question.
        if (model_.dialogs.system.quit) model_.dialogs.system.quit();
    });
    buttons->addWidget(log);
    // The stretch keeps the log button at the left end and pushes the quit button to the right,
    // away from it.
    buttons->addStretch(1);
    buttons->addWidget(quit);
    card->add(second);
    return card;
}

} // namespace fenro
