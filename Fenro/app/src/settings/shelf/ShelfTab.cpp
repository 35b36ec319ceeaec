/*
 * Builds the settings page for the shelf: a screen reader note, a card about keys held by others,
 * and two groups of cards for displays, movement, columns, look and apps. Controls write through
 * the model's edits, and functions handed to follow() read the settings again to bring each widget
 * into line. The list of displays and the held keys vary in length, so they are blocks that are
 * thrown away and built anew when a saved snapshot no longer matches. Each block sits in a holder
 * that stays, which must exist before its refresh function first runs.
 */
#include "fenro/app/settings/InputControls.h"
#include "fenro/app/settings/shelf/ShelfTab.h"

#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/settings/cards/PercentRow.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/shelf/ShelfAppsCard.h"
#include "fenro/app/settings/shelf/ShelfDisplayRow.h"
#include "fenro/app/settings/shelf/ShelfLookSample.h"
#include "fenro/app/controls/SizeChip.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/settings/shortcuts/KeyColumns.h"
#include "fenro/app/controls/TakenKeysLines.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/words/LayoutsWords.h"
#include "fenro/words/Lookup.h"
#include "fenro/words/PanelWords.h"
#include "fenro/words/ShelfWords.h"
#include "platform/SystemServices.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/ChipPicker.h"
#include "wendrix/views/controls/GlassStepper.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/DisplaySettings.h"
#include "platform/qt/QtText.h"
#include "wendrix/views/controls/ShortcutField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

wendrix::InkText* note(const std::string& s, const wendrix::DynamicColor& ink) {
    // Made without a parent; the layout that takes the label gives it one.
    return new wendrix::InkText(qstr(s), wendrix::qFont(wendrix::Font::detail), ink, 0);
}

// Keys named by the kit's table where no keyboard layout is known.
struct NoLabels : platform::KeyLabels {
    std::optional<std::string> keyText(std::uint16_t) override { return std::nullopt; }
};

// Widgets in a row `spacing` apart, in the middle of the room.
QWidget* centred(std::initializer_list<QWidget*> widgets, int spacing) {
    auto* host = new QWidget;
    auto* row = SettingsPage::rowOn(host, spacing);
    row->addStretch(1);
    for (QWidget* w : widgets) row->addWidget(w, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return host;
}

SettingsCard* card(const std::string& title, QWidget* content, const char* name) {
    auto* c = new SettingsCard(qstr(title), content);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// A whole-number shelf setting as the 64-bit value the stepper and sliders edit.
wendrix::Binding<std::int64_t> wide(wendrix::Binding<int> field) {
    // Setting narrows the value to int, so a control must be given a range that fits. The callers
    // here pass the lo and hi of the setting's own range.
    return {[field] { return std::int64_t(field()); }, [field](const std::int64_t& v) { field.set(int(v)); }};
}

} // namespace

ShelfTab::ShelfTab(FenroModel& model, std::optional<Screens> arrangement, wendrix::Binding<std::optional<UndoNote>> undo,
                   QWidget* parent)
    : SettingsPage(model, parent), arrangement_(std::move(arrangement)), undo_(std::move(undo)) {
    setObjectName(QStringLiteral("shelfTab"));
    auto* body = SettingsPage::columnOn(this, 12);
    screenReader_ = SymbolText::note("info.circle", qstr(Words::shelfScreenReader()), wendrix::Ink::secondary());
    screenReader_->setObjectName(QStringLiteral("shelf.screenReader"));
    // Placed on the page before its first refresh: setVisible(true) on a widget without a parent
    // would open it as a window. The held keys' card below keeps the same order.
    body->addWidget(screenReader_);
    refreshScreenReader();
    follow(screenReader_, [this] { refreshScreenReader(); });
    auto* heldContent = new QWidget;
    heldHolder_ = SettingsPage::columnOn(heldContent, 0);
    heldCard_ = card(Words::keysTitle(Words::keysSomeone()), heldContent, "shelf.heldKeys");
    body->addWidget(heldCard_);
    // Needs heldHolder_ and heldCard_, both set just above, as it fills the one and shows, hides
    // and titles the other.
    refreshHeldKeys();
    connect(&model_, &FenroModel::takenKeysChanged, this, [this] { refreshHeldKeys(); });
    body->addWidget(new Columns({displaysCard(), movingCard(), shelvesCard()}, {columnsCard(), lookCard(), appsCardBox()}, this));
    // Connected after the cards are made, because refreshDisplays() puts its block into
    // displaysHolder_, which displaysCard() sets.
    connect(&model_, &FenroModel::otherManagersChanged, this, [this] { refreshDisplays(); });
}

QString ShelfTab::displayTitle(std::size_t index, const std::string& name, std::size_t count) {
    // The index counts from 0 and the title from 1: index 0 of 2 displays is given to the wording
    // as 1 and 2.
    return qstr(Words::shelfDisplayName(std::int64_t(index + 1), name, std::int64_t(count)));
}

// Works out the setup problems for the displays the shelf is kept on. With none kept the answer is
// empty, even when other managers are running.
std::vector<ShelfSetup::Issue> ShelfTab::issues(const Screens& screens, const ShelfSettings& settings,
                                                const std::vector<std::string>& otherManagers) {
    // These are positions in screens, and they fit desk.displays only because every screen is
    // added there in the same order, kept or not. With three screens and just the second kept,
    // this holds 1 while the desk still has all three.
    std::vector<int> kept;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (settings.includesDisplay(screens[i].key)) kept.push_back(int(i));
    if (kept.empty()) return {};
    Desk desk;
    for (const auto& screen : screens) desk.displays.push_back(screen.display);
    return ShelfSetup::issues(otherManagers, desk, kept);
}

// Finds the program that can put an issue right, or nothing if the issue is of another kind, no
// finder is set or no known program is installed.
std::optional<platform::InstalledApp> ShelfTab::setupApp(const ShelfSetup::Issue& issue,
                                                        const std::function<std::optional<platform::InstalledApp>(const std::string&)>& find) {
    // Only the displays' arrangement has a program of its own here: no other window manager is
    // quit from a settings window.
    if (!find || !std::holds_alternative<ShelfSetup::NoFreeCorner>(issue)) return std::nullopt;
    // Tried in the order of the list; the first one found is used.
    for (const std::string_view id : platform::displaySettingsApps)
        if (auto app = find(std::string(id))) return app;
    return std::nullopt;
}

// An arrangement given at construction replaces the model's screens for the whole life of the tab.
ShelfTab::Screens ShelfTab::screens() const { return arrangement_ ? *arrangement_ : model_.namedScreens(); }

bool ShelfTab::event(QEvent* event) {
    if (event->type() == QEvent::KeyboardLayoutChange) {
        // The held keys' card names keys too: built again.
        heldShown_.reset();
        // The taken keys themselves are the same after a layout change, so without the emptied
        // snapshot this call would return early and leave the old key names in place.
        refreshHeldKeys();
    }
    return SettingsPage::event(event);
}

void ShelfTab::showEvent(QShowEvent* event) {
    SettingsPage::showEvent(event);
    // The screens, the system's settings and the screen reader may have changed while the tab
    // was away.
    refreshScreenReader();
    refreshDisplays();
}

void ShelfTab::refreshScreenReader() { screenReader_->setVisible(model_.systemServices().screenReader()); }

// Brings the displays card up to date, building it again only if needed. It runs when the card is
// made, through follow(), when the other managers change and each time the tab is shown.
void ShelfTab::refreshDisplays() {
    const Screens list = screens();
    // The snapshot holds the screens and their issues but not the switches. Turning a display on
    // or off therefore keeps the rows, unless it also changes the issues.
    auto shown = std::make_pair(list, issues(list, model_.settings().shelf, model_.otherManagers()));
    if (displaysShown_ == shown) {
        // The rows still fit, yet a setting may have changed, so the glyphs are read again.
        for (ShelfDisplayRow* row : displayRows_) row->refresh();
        return;
    }
    displaysShown_ = shown;
    if (displaysBlock_) {
        // Gone later: one of its switches may be handling the click that changed the list.
        displaysBlock_->hide();
        displaysHolder_->removeWidget(displaysBlock_);
        displaysBlock_->deleteLater();
    }
    // These lists point at widgets inside the old block, so they are emptied before it is deleted.
    displayRows_.clear();
    issueRows_.clear();
    issueButtons_.clear();
    displaysBlock_ = new QWidget;
    auto* column = SettingsPage::columnOn(displaysBlock_, 10);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) column->addWidget(new CardDivider);
        // The closures below outlive this local list and so take a copy of the key. Going by key
        // rather than position also keeps a row tied to its own display.
        const std::string key = list[i].key;
        auto* row = new ShelfDisplayRow(displayTitle(i, list[i].name, list.size()), ShelfDisplayRow::ratio(list[i].display.frame),
                                        {[this, key] { return model_.settings().shelf.includesDisplay(key); },
                                         [this, key](const bool& on) { model_.edits().setShelfDisplay(key, on); }});
        column->addWidget(row);
        displayRows_.push_back(row);
    }
    for (const ShelfSetup::Issue& issue : shown.second) {
        auto* line = new QWidget;
        auto* row = SettingsPage::rowOn(line, 8);
        auto* sentence = SymbolText::note("exclamationmark.triangle.fill", qstr(Words::shelfSetup(issue)), wendrix::Ink::secondary());
        sentence->setObjectName(QStringLiteral("shelf.issue"));
        row->addWidget(sentence, 1, Qt::AlignTop);
        // Stays null for an issue that offers no button, and is stored all the same, so that
        // issueButtons_ and issueRows_ match by position.
        wendrix::PillButton* button = nullptr;
        const auto label = Words::shelfSetupButton(issue);
        // A button needs both a wording for this issue and an installed program to open; the
        // search is skipped when there is no wording.
        if (const auto app = label ? setupApp(issue, model_.dialogs.system.findApp) : std::nullopt) {
            button = new wendrix::PillButton(qstr(*label), false, false);
            button->setObjectName(QStringLiteral("shelf.issueButton"));
            // Copies the id, since app ends with this if statement and the click comes later.
            connect(button, &QAbstractButton::clicked, this, [this, id = app->id] {
                if (!model_.dialogs.system.launchApp) return;
                // A returned value is the reason for a failure. It goes to the log, and nothing
                // changes on the page.
                if (const auto failure = model_.dialogs.system.launchApp(id)) model_.log("display settings not opened: " + *failure);
            });
            row->addWidget(button, 0, Qt::AlignTop);
        }
        column->addWidget(line);
        issueRows_.push_back(sentence);
        issueButtons_.push_back(button);
    }
    displaysHolder_->addWidget(displaysBlock_);
}

// Rebuilds the card that lists keys held by others and the second keys that still work. The first
// call gets past the comparison even if no keys are taken, because the snapshot is still empty and
// not equal to an empty set.
void ShelfTab::refreshHeldKeys() {
    const TakenKeys taken = model_.shelfTakenKeys();
    if (heldShown_ == taken) return;
    heldShown_ = taken;
    // With nothing taken the card is hidden, though its block is still built below.
    heldCard_->setVisible(!taken.empty());
    // The title label belongs to the settings card and is reached by its object name. The new text
    // has to be put in capitals here, as it replaces the whole label.
    if (auto* title = heldCard_->findChild<wendrix::InkText*>(QStringLiteral("settingsCard.title")))
        title->setText(qstr(Words::keysTitle(TakenKeysLines::holder(taken))).toUpper()); // a section label is in capitals
    if (heldBlock_) {
        heldBlock_->hide();
        heldHolder_->removeWidget(heldBlock_);
        heldBlock_->deleteLater();
    }
    heldBlock_ = new QWidget;
    auto* column = SettingsPage::columnOn(heldBlock_, 10);
    platform::KeyLabels* labels = model_.services().keyFields.labels;
    auto* said = note(stdstr(TakenKeysLines::text(taken, model_.context().product().name, labels)), wendrix::Ink::secondary());
    said->setObjectName(QStringLiteral("shelf.heldKeys.text"));
    column->addWidget(said);
    // The second keys that still work, by command.
    static NoLabels none;
    for (const TakenKeys::Second& second : taken.stillWork) {
        // A name that is not a shelf command gives no value, and its line is left out.
        const auto command = ShelfCommand::fromShortcutId(second.name);
        if (!command) continue;
        auto* line = new QWidget;
        auto* row = SettingsPage::rowOn(line, 12);
        row->addWidget(new RowTitle(qstr(Words::shelfCmd(*command)), std::nullopt), 1, Qt::AlignVCenter);
        auto* caps = new KeyCaps(second.keys, 12, labels ? *labels : none);
        caps->setObjectName(QStringLiteral("shelf.heldKeys.second"));
        row->addWidget(caps, 0, Qt::AlignVCenter);
        column->addWidget(line);
    }
    heldHolder_->addWidget(heldBlock_);
}

QWidget* ShelfTab::displaysCard() {
    auto* holder = new QWidget;
    // Set before refreshDisplays(), which adds its block here. Only the content of this holder is
    // replaced; the texts around it stay.
    displaysHolder_ = SettingsPage::columnOn(holder, 0);
    refreshDisplays();
    follow(holder, [this] { refreshDisplays(); });
    auto* parking = SymbolText::note("rectangle.inset.bottomright.filled", qstr(Words::shelfParking()), wendrix::Ink::tertiary());
    return card(Words::shelfDisplaysCard(),
                SettingsPage::stack({note(Words::shelfWhat(), wendrix::Ink::secondary()), holder, new CardDivider, parking}),
                "shelf.displaysCard");
}

QWidget* ShelfTab::movingCard() {
    auto* chips = new QWidget;
    auto* chipRow = SettingsPage::rowOn(chips, KeyChip::spacing);
    for (const KeyChip::KeyGlyph& entry : KeyChip::modifierGlyphs()) {
        const auto key = entry.key;
        // Used both for the first state and for every later update, so the chip shows what the
        // settings hold rather than what was clicked.
        const auto lit = [this, key] { return model_.settings().shelf.swipeKeys.contains(key); };
        auto* chip = new KeyChip(QString::fromUtf8(entry.name), lit(), [this, key] { model_.edits().toggleSwipeKey(key); });
        chip->setAccessibleName(qstr(Words::shelfSwipeKeys()) + QStringLiteral(", ") + QString::fromUtf8(entry.name));
        follow(chip, [chip, lit] { chip->setOn(lit()); });
        chipRow->addWidget(chip);
        swipeChips_.push_back(chip);
    }
    auto* keys = new QWidget;
    auto* keysRow = SettingsPage::rowOn(keys, 12);
    keysRow->addWidget(new RowTitle(qstr(Words::shelfSwipeKeys()), std::nullopt), 1, Qt::AlignVCenter);
    keysRow->addWidget(chips, 0, Qt::AlignVCenter);
    keys->setObjectName(QStringLiteral("shelf.swipeKeys"));
    // Swipes are heard only where the session's input gives the wheel and the keys held.
    auto* keysDivider = new CardDivider;
    // Without swipes the row is still built and its chips still recorded, but it is hidden along
    // with its divider, which would otherwise be a line at the top of the card with nothing above
    // it.
    const bool swipes = InputControls::of(model_.hooks.inputReach).shelfSwipes;
    // Hidden, not shown: a row shown before its card holds it would be a window of its own.
    if (!swipes) {
        keys->hide();
        keysDivider->hide();
    }
    return card(Words::shelfMovingCard(),
                SettingsPage::stack({keys, keysDivider,
                                     new SwitchRow(qstr(Words::shelfGlide()), qstr(Words::shelfGlideDetail()),
                                                   model_.edits().shelfBinding(&ShelfSettings::motion))}),
                "shelf.movingCard");
}

QWidget* ShelfTab::shelvesCard() {
    putBack_ = new wendrix::PillButton(qstr(Words::shelfStop()), false, false);
    putBack_->setObjectName(QStringLiteral("shelf.stop"));
    connect(putBack_, &QAbstractButton::clicked, this, [this] { model_.edits().shelfOffEverywhere(); });
    // With no display in the list there is nothing to switch off, so the button is disabled.
    const auto enable = [this] { putBack_->setEnabled(!model_.settings().shelf.displays.empty()); };
    enable();
    follow(putBack_, enable);
    reset_ = new wendrix::PillButton(qstr(Words::shelfReset()), false, false);
    reset_->setObjectName(QStringLiteral("shelf.reset"));
    // What resetShelf() returns goes out through the undo binding, which the creator of this tab
    // supplied.
    connect(reset_, &QAbstractButton::clicked, this, [this] { undo_.set(model_.edits().resetShelf()); });
    // The way back for a window left at a corner: the Center layout, by its keys when it has some.
    auto* byHand = note(std::string(), wendrix::Ink::tertiary());
    byHand->setObjectName(QStringLiteral("shelf.byHand"));
    const auto sayByHand = [this, byHand] {
        // The shortcut is optional, and a different sentence is used when it has no keys. The
        // label is created empty and filled by the first call just below.
        const auto keys = model_.settings().shortcut(Command::center);
        byHand->setText(qstr(keys ? Words::shelfByHand(KeyColumns::keysText(*keys, model_.services().keyFields.labels)) : Words::shelfByHandNoKeys()));
    };
    sayByHand();
    follow(byHand, sayByHand);
    return card(Words::shelfShelvesCard(),
                SettingsPage::stack({centred({putBack_, reset_}, 8), byHand}),
                "shelf.shelvesCard");
}

QWidget* ShelfTab::columnsCard() {
    const auto all = allCases<Fraction>();
    const std::vector<Fraction> fractions(all.begin(), all.end());
    const auto fractionText = [](const Fraction& f) { return qstr(Words::fraction(f)); };
    auto* start = new wendrix::ChipPicker<Fraction>(qstr(Words::shelfStartWidth()), fractions,
                                                    model_.edits().shelfBinding(&ShelfSettings::startWidth), fractionText);
    start->setObjectName(QStringLiteral("shelf.startWidth"));

    auto* steps = new QWidget;
    auto* stepRow = SettingsPage::rowOn(steps, 6);
    stepRow->addStretch(1);
    for (const Fraction fraction : fractions) {
        // A step is lit when the list contains its fraction, wherever it stands in that list.
        const auto lit = [this, fraction] {
            const auto& listed = model_.settings().shelf.widthSteps;
            return std::find(listed.begin(), listed.end(), fraction) != listed.end();
        };
        // The state passed on is read from the settings at the moment of the click, not remembered
        // from when the chip was made.
        auto* chip = new SizeChip(fractionText(fraction), lit(), [this, fraction, lit] { model_.edits().toggleShelfWidthStep(lit(), fraction); });
        chip->setObjectName(QStringLiteral("shelf.step.") + qstr(rawValue(fraction)));
        chip->setAccessibleName(qstr(Words::shelfWidthSteps()) + QStringLiteral(", ") + fractionText(fraction));
        const auto show = [this, chip, lit] {
            const bool on = lit();
            // True for a lit chip when fewer than three steps are lit. With two lit, both turn
            // paler and explain themselves in a tooltip; lighting a third brings them back to full
            // strength. Unlit chips are never paled. The chip is not disabled, so its click still
            // reaches the edits.
            const bool lastTwo = on && model_.settings().shelf.widthSteps.size() < 3;
            chip->setOn(on);
            chip->setOpacity(lastTwo ? lastTwoOpacity : 1.0);
            chip->setToolTip(lastTwo ? qstr(Words::shelfLastTwo()) : QString());
        };
        show();
        follow(chip, show);
        stepRow->addWidget(chip);
        stepChips_.push_back(chip);
    }
    stepRow->addStretch(1);

    auto* most = new wendrix::GlassStepper(qstr(Words::shelfMostInColumn()), wide(model_.edits().shelfBinding(&ShelfSettings::mostInColumn)),
                                           ShelfSettings::mostInColumnRange.lo, ShelfSettings::mostInColumnRange.hi, 1, false,
                                           [](std::int64_t v) { return QString::number(v); });
    most->setObjectName(QStringLiteral("shelf.mostInColumn"));
    auto* mostRow = new QWidget;
    auto* mostLine = SettingsPage::rowOn(mostRow, 12);
    mostLine->addWidget(new RowTitle(qstr(Words::shelfMostInColumn()), std::nullopt), 1, Qt::AlignVCenter);
    mostLine->addWidget(most, 0, Qt::AlignVCenter);

    auto* places = new wendrix::ChipPicker<ShelfSettings::NewWindowPlace>(
        qstr(Words::shelfNewWindows()), {ShelfSettings::NewWindowPlace::besideFront, ShelfSettings::NewWindowPlace::atEnd},
        model_.edits().shelfBinding(&ShelfSettings::newWindows),
        [](const ShelfSettings::NewWindowPlace& p) { return qstr(Words::shelf(p)); });
    places->setObjectName(QStringLiteral("shelf.newWindows"));

    return card(Words::shelfColumnsCard(),
                SettingsPage::stack(
                    {SettingsPage::stack({new RowTitle(qstr(Words::shelfStartWidth()), qstr(Words::shelfStartWidthDetail())), start}, 6),
                     new CardDivider,
                     SettingsPage::stack({new RowTitle(qstr(Words::shelfWidthSteps()), qstr(Words::shelfWidthStepsDetail())), steps}, 6),
                     new CardDivider,
                     new SwitchRow(qstr(Words::shelfKeepHeights()), qstr(Words::shelfKeepHeightsDetail()),
                                   model_.edits().shelfBinding(&ShelfSettings::keepHeights)),
                     new CardDivider, mostRow, new CardDivider,
                     SettingsPage::stack({new RowTitle(qstr(Words::shelfNewWindows()), std::nullopt), places}, 6)}),
                "shelf.columnsCard");
}

QWidget* ShelfTab::lookCard() {
    // Used for the starting values only. The function given to follow() fetches the settings
    // afresh each time instead of keeping this reference.
    const ShelfSettings& now = model_.settings().shelf;
    sample_ = new ShelfLookSample(now.border, now.borderWidth, now.dim);
    follow(sample_, [this] {
        const ShelfSettings& s = model_.settings().shelf;
        sample_->set(s.border, s.borderWidth, s.dim);
    });

    using Indicator = ShelfSettings::Indicator;
    auto* when = new wendrix::ChipPicker<Indicator>(qstr(Words::shelfIndicator()),
                                                    {Indicator::off, Indicator::whileScrolling, Indicator::always},
                                                    model_.edits().shelfBinding(&ShelfSettings::indicator),
                                                    [](const Indicator& i) { return qstr(Words::shelfIndicator2(i)); });
    when->setObjectName(QStringLiteral("shelf.indicator"));
    auto* where = new wendrix::ChipPicker<bool>(qstr(Words::shelfIndicator()), {true, false},
                                                model_.edits().shelfBinding(&ShelfSettings::indicatorAtTop),
                                                [](const bool& top) { return qstr(Words::shelfIndicator3(top)); });
    where->setObjectName(QStringLiteral("shelf.indicatorAtTop"));
    auto* pickers = new QWidget;
    // The stretch at the end takes the spare room, so the first picker stays in place when the
    // second one is hidden.
    auto* pickerRow = SettingsPage::rowOn(pickers, 8);
    pickerRow->addWidget(when, 0, Qt::AlignVCenter);
    pickerRow->addWidget(where, 0, Qt::AlignVCenter);
    pickerRow->addStretch(1);
    // Shown or hidden once its row holds it: a control shown with no parent is a window.
    const auto showWhere = [this, where] { where->setVisible(model_.settings().shelf.indicator != Indicator::off); };
    showWhere();
    follow(where, showWhere);

    auto* width = new wendrix::GlassStepper(qstr(Words::shelfBorderWidth()), wide(model_.edits().shelfBinding(&ShelfSettings::borderWidth)),
                                            ShelfSettings::borderWidthRange.lo, ShelfSettings::borderWidthRange.hi, 1, false,
                                            [](std::int64_t v) { return qstr(Words::layoutsPoints(v)); });
    width->setObjectName(QStringLiteral("shelf.borderWidthStepper"));
    auto* widthRow = new QWidget;
    widthRow->setObjectName(QStringLiteral("shelf.borderWidth"));
    auto* widthLine = SettingsPage::rowOn(widthRow, 12);
    widthLine->addWidget(new RowTitle(std::nullopt, qstr(Words::shelfBorderWidth())), 1, Qt::AlignVCenter);
    widthLine->addWidget(width, 0, Qt::AlignVCenter);

    // The setting is an int in percent, widened for the slider; its range comes from the setting,
    // so the narrowing on the way back loses nothing.
    auto* dim = new PercentRow(qstr(Words::shelfDim()), std::nullopt, wide(model_.edits().shelfBinding(&ShelfSettings::dim, SettingsEdits::Saving::settles)),
                               ClosedRange(ShelfSettings::dimRange.lo, ShelfSettings::dimRange.hi), 5);
    dim->setObjectName(QStringLiteral("shelf.dim"));

    QWidget* look = card(Words::shelfLookCard(),
                         SettingsPage::stack({sample_, SettingsPage::stack({new RowTitle(qstr(Words::shelfIndicator()), std::nullopt), pickers}, 6),
                                              new CardDivider,
                                              new SwitchRow(qstr(Words::shelfMenuCount()), qstr(Words::shelfMenuCountDetail()),
                                                            model_.edits().shelfBinding(&ShelfSettings::menuCount)),
                                              new CardDivider,
                                              new SwitchRow(qstr(Words::shelfBorder()), std::nullopt, model_.edits().shelfBinding(&ShelfSettings::border)),
                                              widthRow, new CardDivider, dim}),
                         "shelf.lookCard");
    // Runs after the card is built, when the row has a parent and can be shown without becoming a
    // window. The row has no divider of its own, so hiding it leaves a single line between the
    // border switch and the dimming.
    const auto showWidth = [this, widthRow] { widthRow->setVisible(model_.settings().shelf.border); };
    showWidth();
    follow(widthRow, showWidth);
    return look;
}

QWidget* ShelfTab::appsCardBox() {
    apps_ = new ShelfAppsCard(model_);
    // The card has already filled itself in its constructor. Later calls are cheap when other
    // settings change, as it keeps its rows while the rules are equal.
    follow(apps_, [this] { apps_->refresh(); });
    return card(Words::shelfAppsCard(), apps_, "shelf.appsCard");
}

} // namespace fenro
