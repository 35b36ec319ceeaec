/*
 * Builds the settings page for layouts as two columns of cards with a reset button below. The
 * constructor calls one builder per card, and the rows are tied to the options through bindings
 * from model_.edits(), so edits go to the model and the page keeps no copy of the options. Widgets
 * that show state outside such a row register a callback with follow() that reads the settings
 * again. Their opening state is set when they are built, apart from the callback.
 */
#include "fenro/app/settings/layouts/LayoutsTab.h"

#include "fenro/layouts/OptionEdits.h"
#include "fenro/words/Words.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/settings/cards/ChoiceRow.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/app/settings/layouts/DisplayCards.h"
#include "fenro/app/settings/dragging/EdgeGaps.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/cards/PercentRow.h"
#include "fenro/app/controls/PointsField.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/controls/SizeChip.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/settings/layouts/YourLayoutsCard.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/ValueRow.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

// A row of widgets `spacing` apart; `centred` puts them in the middle, else at the leading edge.
QWidget* line(std::initializer_list<QWidget*> widgets, int spacing, bool centred) {
    // The host has no parent yet; it gets one when the caller puts it into a card. The widgets
    // passed in become its children through the row's layout.
    auto* host = new QWidget;
    auto* row = SettingsPage::rowOn(host, spacing);
    // The stretch at the end is added in both cases. A second one in front balances it and centres
    // the widgets; without it they stay at the leading edge.
    if (centred) row->addStretch(1);
    for (QWidget* w : widgets) row->addWidget(w, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return host;
}

wendrix::InkText* smallText(const QString& s, const wendrix::DynamicColor& ink, int lines = 1) {
    return new wendrix::InkText(s, wendrix::qFont(wendrix::Font::detail), ink, lines);
}

// Ties one share of a split, across or down, to a display of this size. The key is the width and
// height and not the display itself, so two displays of 2560 by 1440 read and write the same
// shares.
wendrix::Binding<std::int64_t> splitShare(FenroModel& model, const Display& display, bool across) {
    // Copied out because the lambdas outlive the caller's display. The model is captured by
    // reference and has to outlive the binding.
    const double w = display.frame.width;
    const double h = display.frame.height;
    return {[&model, w, h, across] {
                const auto split = model.settings().layout.split(w, h);
                return across ? split.across : split.down;
            },
            // The share's slider: its drag is saved once it settles.
            [&model, w, h, across](const std::int64_t& share) {
                if (across) model.edits().setSplitAcross(share, w, h, SettingsEdits::Saving::settles);
                else model.edits().setSplitDown(share, w, h, SettingsEdits::Saving::settles);
            }};
}

} // namespace

// The base class receives the model first, so the card builders can use model_ here. undo_ is set
// before the body as well, since the first card and the reset button both take it.
LayoutsTab::LayoutsTab(FenroModel& model, std::optional<DisplayMap::Named> arrangement,
                       wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent)
    : SettingsPage(model, parent), undo_(std::move(undo)) {
    setObjectName(QStringLiteral("layoutsTab"));
    // The two lists are the two columns, and the order within a list is the order of the cards
    // from top to bottom. `arrangement` affects the order card here; halvesCard() asks the model
    // for its screens instead.
    auto* columns = new Columns(
        {new YourLayoutsCard(model_, undo_), pressAgainCard(), gapsCard(),
         DisplayCards::orderCard(model_, DisplayCards::namedDisplays(arrangement, model_), *this)},
        {sizesCard(), halvesCard(), steppingCard(), DisplayCards::movingCard(model_, *this),
         DisplayCards::allDisplaysCard(model_), motionCard()},
        this);

    reset_ = new wendrix::PillButton(qstr(Words::layoutsReset()), false, false, this);
    reset_->setObjectName(QStringLiteral("layouts.reset"));
    // There is nothing to reset while the options equal the defaults. The same test is repeated in
    // the follow() callback below, so the button comes alive with the first differing option and
    // goes dim again after a reset.
    reset_->setEnabled(!OptionEdits::layoutIsDefault(model_.settings().layout));
    // The reset returns a note that goes straight into the shared undo binding, which is how the
    // reset can be offered for undoing.
    connect(reset_, &QAbstractButton::clicked, this, [this] { undo_.set(model_.edits().resetLayoutOptions()); });
    follow(reset_, [this] { reset_->setEnabled(!OptionEdits::layoutIsDefault(model_.settings().layout)); });

    auto* body = SettingsPage::columnOn(this, 12);
    body->addWidget(columns);
    body->addWidget(reset_, 0, Qt::AlignRight);
}

// Builds the choice of what a repeated press does, the sizes it can cycle through and the switches
// that refine it. The sizes depend on the choice: they are shown for the modes that use them.
QWidget* LayoutsTab::pressAgainCard() {
    auto* modes = new QWidget;
    auto* modeColumn = SettingsPage::columnOn(modes, 2);
    for (const PressAgain mode : allCases<PressAgain>()) {
        auto* choice = new ChoiceRow(qstr(Words::again(mode)), qstr(Words::againDetail(mode)),
                                     model_.settings().layout.pressAgain == mode, [this, mode] { model_.edits().setPressAgain(mode); });
        choice->setObjectName(QStringLiteral("again.") + qstr(rawValue(mode)));
        follow(choice, [this, choice, mode] { choice->setOn(model_.settings().layout.pressAgain == mode); });
        modeColumn->addWidget(choice);
    }

    std::vector<QWidget*> chips;
    for (const Fraction fraction : allCases<Fraction>()) {
        // Looks the fraction up in the current settings at each call, so it never goes stale. It
        // captures the fraction by value and can be copied into the two callbacks below, which run
        // long after the loop has ended. The order of cycleSizes plays no part: with two fractions
        // in the list, their two chips are lit.
        const auto lit = [this, fraction] {
            const auto& sizes = model_.settings().layout.cycleSizes;
            return std::find(sizes.begin(), sizes.end(), fraction) != sizes.end();
        };
        auto* chip = new SizeChip(qstr(Words::fraction(fraction)), lit(),
                                  [this, fraction, lit] { model_.edits().toggleCycleSize(lit(), fraction); });
        chip->setObjectName(QStringLiteral("again.size.") + qstr(rawValue(fraction)));
        follow(chip, [chip, lit] { chip->setOn(lit()); });
        chips.push_back(chip);
    }
    auto* chipRow = new QWidget;
    auto* chipLine = rowOn(chipRow, 6);
    // Equal stretches before and after the chips keep them in the middle of the card.
    chipLine->addStretch(1);
    for (QWidget* chip : chips) chipLine->addWidget(chip);
    chipLine->addStretch(1);
    auto* sizes = SettingsPage::stack({new RowTitle(std::nullopt, qstr(Words::againSizes())), chipRow}, 6);
    sizes->setObjectName(QStringLiteral("again.sizes"));
    // Hides the heading and the chips together when the chosen mode has no use for them. The
    // chosen sizes stay in the settings, so they are back when the mode is.
    const auto showSizes = [this, sizes] { sizes->setVisible(usesCycleSizes(model_.settings().layout.pressAgain)); };
    // Run once by hand for the opening state; follow() takes care of later changes.
    showSizes();
    follow(sizes, showSizes);

    auto* note = SymbolText::note("info.circle", qstr(Words::againGrids()), wendrix::Ink::tertiary());

    auto* card = new SettingsCard(
        qstr(Words::againTitle()),
        SettingsPage::stack({modes, sizes, new CardDivider,
              new SwitchRow(qstr(Words::againRestoresFull()), std::nullopt, model_.edits().optionBinding(&Options::againRestoresFull)),
              new SwitchRow(qstr(Words::againCenterHalf()), std::nullopt, model_.edits().optionBinding(&Options::centerHalfCycles)),
              new SwitchRow(qstr(Words::againMoveHalves()), std::nullopt, model_.edits().optionBinding(&Options::moveAgainHalves)),
              new SwitchRow(qstr(Words::againOffset()), qstr(Words::againOffsetDetail()),
                            model_.edits().optionBinding(&Options::offsetOverlaps)),
              note}));
    card->setObjectName(QStringLiteral("again.card"));
    return card;
}

// Builds the card for the space between windows and along the screen edges, with the switches that
// say where those gaps apply.
QWidget* LayoutsTab::gapsCard() {
    // The bindings go in the order top, left, bottom, right, and the four share one range. Keep
    // that order when changing the call, or a field would edit another edge.
    auto* edges = new EdgeGaps(model_.edits().optionBinding(&Options::edgeTop), model_.edits().optionBinding(&Options::edgeLeft),
                               model_.edits().optionBinding(&Options::edgeBottom), model_.edits().optionBinding(&Options::edgeRight),
                               Options::edgeRange);
    // One callback is enough for the four edges, as refresh() is called on the widget that holds
    // them.
    follow(edges, [edges] { edges->refresh(); });

    // No display here has a notch, and no stage strip takes room at a side: the notch gap and the
    // stage card are not offered (their stored settings stay as they are).
    auto* card = new SettingsCard(
        qstr(Words::layoutsGaps()),
        SettingsPage::stack({new ValueRow(qstr(Words::layoutsGapBetween()), std::nullopt,
                           [](std::int64_t v) { return qstr(Words::layoutsPoints(v)); }, model_.edits().optionBinding(&Options::gap, SettingsEdits::Saving::settles),
                           Options::gapRange, 1),
              new CardDivider,
              SettingsPage::stack({new RowTitle(qstr(Words::layoutsEdgeGaps()), qstr(Words::layoutsEdgeGapsDetail())), edges}, 8),
              new SwitchRow(qstr(Words::layoutsMainOnly()), std::nullopt, model_.edits().optionBinding(&Options::edgeGapsMainOnly)),
              new CardDivider,
              new SwitchRow(qstr(Words::layoutsGapsForFull()), qstr(Words::layoutsGapsForFullDetail()),
                            model_.edits().optionBinding(&Options::gapsForFull)),
              new SwitchRow(qstr(Words::layoutsGapsForFullHeight()), std::nullopt,
                            model_.edits().optionBinding(&Options::gapsForFullHeight))}));
    card->setObjectName(QStringLiteral("layouts.gapsCard"));
    return card;
}

// Builds the card for the commands whose size the user can set: two as percentages, and one as a
// width and height in points.
QWidget* LayoutsTab::sizesCard() {
    auto* width = new PointsField(qstr(Words::layoutsWidth()), model_.edits().optionBinding(&Options::setWidth), Options::setSizeRange);
    auto* height = new PointsField(qstr(Words::layoutsHeight()), model_.edits().optionBinding(&Options::setHeight), Options::setSizeRange);
    // Registered on the width field but refreshes both. The two sit in the same row, so one
    // callback can serve the pair.
    follow(width, [width, height] {
        width->refresh();
        height->refresh();
    });
    auto* times = new wendrix::InkText(QStringLiteral("×"), wendrix::qFont(wendrix::Font::bodyText), wendrix::Ink::tertiary());
    // Put at the leading edge, under the title of its block, and not centred.
    auto* size = line({width, times, height, smallText(qstr(Words::layoutsPointsUnit()), wendrix::Ink::tertiary())}, 8, false);

    auto* card = new SettingsCard(
        qstr(Words::layoutsSizes()),
        SettingsPage::stack({new PercentRow(qstr(Words::cmd2(Command::almostFull)), qstr(Words::layoutsWidth()),
                             model_.edits().optionBinding(&Options::almostFullWidth, SettingsEdits::Saving::settles), Options::almostFullRange, 1),
              new PercentRow(std::nullopt, qstr(Words::layoutsHeight()), model_.edits().optionBinding(&Options::almostFullHeight, SettingsEdits::Saving::settles),
                             Options::almostFullRange, 1),
              new CardDivider,
              new PercentRow(qstr(Words::cmd2(Command::centerLarge)), qstr(Words::layoutsEachWay()),
                             model_.edits().optionBinding(&Options::largePercent, SettingsEdits::Saving::settles), Options::largeRange, 1),
              new CardDivider,
              SettingsPage::stack({new RowTitle(qstr(Words::cmd2(Command::setSize)), qstr(Words::layoutsSetSizeDetail())), size}, 6)}));
    card->setObjectName(QStringLiteral("layouts.sizesCard"));
    return card;
}

// Builds the card for where halves divide a screen: one switch, then a block with two sliders for
// each screen. With no screens the card holds just the switch.
QWidget* LayoutsTab::halvesCard() {
    auto* content = new QWidget;
    auto* layout = SettingsPage::columnOn(content, 10);
    layout->addWidget(new SwitchRow(qstr(Words::splitKeepAxis()), qstr(Words::splitKeepAxisDetail()),
                                    model_.edits().optionBinding(&Options::halvesKeepOtherAxis)));
    // The live screens, whatever arrangement the map shows: a split belongs to a real size.
    const auto screens = model_.namedScreens();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // A reference into `screens`, valid while this function runs. splitShare() copies the size
        // out of it, so the sliders don't depend on it later.
        const Display& display = screens[i].display;
        auto* title = new wendrix::InkText(
            qstr(Words::splitDisplay(screens[i].name, std::int64_t(display.frame.width), std::int64_t(display.frame.height))),
            wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 0);
        // Both rows take their binding from splitShare() with the same display; the flag selects
        // the share across or the share down. They share one range.
        auto* across = new PercentRow(std::nullopt, qstr(Words::splitAcross()), splitShare(model_, display, true),
                                      Options::splitRange, 5);
        across->setObjectName(QStringLiteral("split.across"));
        auto* down = new PercentRow(std::nullopt, qstr(Words::splitDown()), splitShare(model_, display, false),
                                    Options::splitRange, 5);
        down->setObjectName(QStringLiteral("split.down"));
        auto* block = SettingsPage::stack({title, across, down}, 8);
        block->setObjectName(QStringLiteral("split.screen%1").arg(i));
        // The divider goes in before the block, which parts the first screen from the switch above
        // and leaves no line at the bottom of the card.
        layout->addWidget(new CardDivider);
        layout->addWidget(block);
    }
    auto* card = new SettingsCard(qstr(Words::splitTitle()), content);
    card->setObjectName(QStringLiteral("split.card"));
    return card;
}

// Builds the card for moving and resizing in steps: how far a step goes, how small a window may
// get, and what the user is told at the limit.
QWidget* LayoutsTab::steppingCard() {
    // Made ahead of the card so that it can be named. It has one text for on and one for off, and
    // receives the page itself, unlike the plain switches below.
    auto* centres = DisplayCards::switchWithDetails(qstr(Words::layoutsMoveCentres()), qstr(Words::layoutsMoveCentresOn()),
                                                    qstr(Words::layoutsMoveCentresOff()),
                                                    model_.edits().optionBinding(&Options::moveCentres), *this);
    centres->setObjectName(QStringLiteral("layouts.moveCentres"));
    auto* card = new SettingsCard(
        qstr(Words::layoutsStepping()),
        SettingsPage::stack({new ValueRow(qstr(Words::layoutsStep()), qstr(Words::layoutsStepDetail()),
                           [](std::int64_t v) { return qstr(Words::layoutsPoints(v)); }, model_.edits().optionBinding(&Options::step, SettingsEdits::Saving::settles),
                           Options::stepRange, 8),
              new CardDivider,
              new PercentRow(qstr(Words::layoutsSmallest()), qstr(Words::layoutsSmallestDetail()),
                             model_.edits().optionBinding(&Options::smallestPercent, SettingsEdits::Saving::settles), Options::smallestRange, 5),
              new CardDivider,
              new SwitchRow(qstr(Words::layoutsWarnSmallest()), qstr(Words::layoutsWarnSmallestDetail()),
                            model_.edits().optionBinding(&Options::warnSmallest)),
              new SwitchRow(qstr(Words::layoutsExplainRefusals()), qstr(Words::layoutsExplainRefusalsDetail()),
                            model_.edits().optionBinding(&Options::explainRefusals)),
              new CardDivider, centres}));
    card->setObjectName(QStringLiteral("layouts.steppingCard"));
    return card;
}

// Holds a single row, so the switch goes into the card directly, without a stack around it.
QWidget* LayoutsTab::motionCard() {
    auto* card = new SettingsCard(qstr(Words::motionCard()),
                                  new SwitchRow(qstr(Words::motionAnimate()), qstr(Words::motionAnimateDetail()),
                                                model_.edits().optionBinding(&Options::animate)));
    card->setObjectName(QStringLiteral("motion.card"));
    return card;
}

} // namespace fenro
