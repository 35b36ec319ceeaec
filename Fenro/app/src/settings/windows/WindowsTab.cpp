/*
 * Builds the settings page about windows: two columns of cards whose rows read the model's
 * settings through bindings and send changes to its edits. The constructor first learns what the
 * session's input can report, because stacksCard and the mouse cards depend on it. The side
 * application's card has the most moving parts: sideCard keeps the rows on show in side_ and the
 * facts they were built from in shape_, and swaps in a new set from sideDetails when sideShape
 * gives another answer. Smaller changes, such as a new width, reach the standing rows through
 * sideBinding.
 */
#include "fenro/app/settings/windows/WindowsTab.h"

#include "fenro/layouts/OptionEdits.h"
#include "fenro/words/Words.h"
#include "fenro/app/glyphs/AppIcon.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/InputControls.h"
#include "fenro/app/settings/windows/MouseCardRows.h"
#include "fenro/app/settings/windows/TriggerBinding.h"
#include "fenro/app/settings/windows/WorkspacesCard.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/settings/cards/ValueRow.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/controls/ChipPicker.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <type_traits>

namespace fenro {

namespace {

using platform::qt::qstr;

wendrix::InkText* detail(const QString& s, const wendrix::DynamicColor& ink = wendrix::Ink::secondary()) {
    return new wendrix::InkText(s, wendrix::qFont(wendrix::Font::detail), ink, 0);
}

// A step's number in a small disc of the control fill.
class StepBadge : public QWidget {
public:
    StepBadge(int number, QWidget* parent = nullptr) : QWidget(parent), number_(number) {
        setFixedSize(18, 18);
        setFont(wendrix::qFont(wendrix::Font::chip));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The radius of 9 is half the fixed side of 18, which turns the rounded square into a
        // disc; change the two together. Colours are resolved against this widget at each paint,
        // not stored.
        p.fillPath(wendrix::Painting::roundedRect(QRectF(rect()), 9), wendrix::qColor(wendrix::Surface::fill(), this));
        p.setPen(wendrix::qColor(wendrix::Ink::secondary(), this));
        p.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
};

// Glyphs of commands, 44 × 30 points and 6 apart, each with the command's title as its tip.
QWidget* glyphRow(const std::vector<Command>& commands) {
    auto* host = new QWidget;
    auto* row = SettingsPage::rowOn(host, 6);
    for (const Command command : commands) {
        auto* glyph = new LayoutGlyph(command, false);
        glyph->setFixedSize(44, 30);
        glyph->setToolTip(qstr(Words::cmd2(command)));
        const std::string_view raw = command.rawValue();
        // The raw value is a string view, which need not end in a zero byte, so its length is
        // passed along with its pointer.
        glyph->setObjectName(QStringLiteral("glyph.") + QString::fromUtf8(raw.data(), qsizetype(raw.size())));
        row->addWidget(glyph);
    }
    // The stretch takes the spare width, so the glyphs stay together at the leading edge.
    row->addStretch(1);
    return host;
}

} // namespace

// Makes a binding for one value of the side application out of a reader and a writer that work on
// the layout options. The type of the value picks how a change is saved: a bool is one click and
// is saved at once, while a number may come in a quick run and waits until it settles.
template <typename T>
wendrix::Binding<T> WindowsTab::sideBinding(FenroModel& model, std::function<T(const Options&)> read,
                                            std::function<void(Options&, T)> write) {
    // A number comes from the strip width's slider: its drag is saved once it settles.
    constexpr auto saving = std::is_same_v<T, bool> ? SettingsEdits::Saving::atOnce : SettingsEdits::Saving::settles;
    // The model is held by reference and the reader and writer are copied, so the binding may
    // outlive this call but not the model. Settings are looked up at each read, so a change made
    // elsewhere shows at the next one.
    return {[&model, read] { return read(model.settings().layout); },
            [&model, write](const T& value) {
                // The inner lambda holds the writer and the value by reference. That relies on
                // changeSideApp running it before it returns; a change that kept it for later
                // would have to capture both by value.
                model.edits().changeSideApp([&write, &value](Options& options) { write(options, value); }, saving);
            }};
}

// The template's body stands in this source file, so other files can link only against the types
// instantiated here. A side value of a further type that is bound from elsewhere needs its own
// line.
template wendrix::Binding<bool> WindowsTab::sideBinding<bool>(FenroModel&, std::function<bool(const Options&)>,
                                                              std::function<void(Options&, bool)>);
template wendrix::Binding<std::int64_t> WindowsTab::sideBinding<std::int64_t>(FenroModel&,
                                                                              std::function<std::int64_t(const Options&)>,
                                                                              std::function<void(Options&, std::int64_t)>);

// The undo binding is moved into undo_, so the body must use the member and not the emptied
// parameter. controls_ is set before the body runs because stacksCard reads it while the cards are
// being built.
WindowsTab::WindowsTab(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent)
    : SettingsPage(model, parent), undo_(std::move(undo)), controls_(InputControls::of(model.hooks.inputReach)) {
    setObjectName(QStringLiteral("windowsTab"));
    auto* neighbours = new SettingsCard(qstr(Words::windowsNeighboursCard()),
                                        new SwitchRow(qstr(Words::windowsNeighbours()), qstr(Words::windowsNeighboursDetail()),
                                                      model_.edits().optionBinding(&Options::resizeNeighbours)));
    neighbours->setObjectName(QStringLiteral("windows.neighboursCard"));
    // The window manager draws the frames here: there is no zoom button to watch, so the green
    // button's card is not offered (its stored setting stays as it is).

    // Mouse buttons and title-bar clicks are heard only where the session's input gives every
    // press: elsewhere their cards are not offered.
    QWidget* mouse = MouseCardRows::mouseCard(model_);
    QWidget* titleBar = MouseCardRows::titleBarCard(model_);
    // Hidden, not shown: a card shown before a page holds it would be a window of its own.
    if (!controls_.clicks) {
        mouse->hide();
        titleBar->hide();
    }
    // The first list fills one column and the second the other, each in the order given. Cards
    // hidden above are passed in like the rest, so the lists stay the same whatever the input can
    // do.
    auto* columns = new Columns(
        {new WorkspacesCard(model_, undo_), manyCard(), stacksCard(),
         MouseCardRows::newWindowsCard(model_)},
        {sideCard(), neighbours, mouse, titleBar},
        this);
    SettingsPage::columnOn(this, 0)->addWidget(columns);
}

QWidget* WindowsTab::manyCard() {
    const auto many = Command::Group(Command::Group::many).commands();
    // Shows at most manyShown glyphs. Taking the smaller of that and the group's size keeps the
    // end iterator inside the list: a group of 3 with a limit of 5 would give 3 glyphs.
    auto* glyphs = glyphRow(std::vector<Command>(many.begin(), many.begin() + std::ptrdiff_t(std::min(manyShown, many.size()))));
    // The row moves in steps of 1 within the option's own range, and the cascade row below in
    // steps of 2. Both save once the value settles, so a drag is not stored at each step.
    auto* perLine = new ValueRow(qstr(Words::windowsPerLine()), qstr(Words::windowsPerLineDetail()),
                                 [](std::int64_t v) { return QString::number(v); }, model_.edits().optionBinding(&Options::tilePerLine, SettingsEdits::Saving::settles),
                                 Options::tilePerLineRange, 1);
    perLine->setObjectName(QStringLiteral("windows.perLine"));
    auto* cascade = new ValueRow(qstr(Words::windowsCascadeStep()), qstr(Words::windowsCascadeStepDetail()),
                                 [](std::int64_t v) { return qstr(Words::layoutsPoints(v)); },
                                 model_.edits().optionBinding(&Options::cascadeStep, SettingsEdits::Saving::settles), Options::cascadeStepRange, 2);
    cascade->setObjectName(QStringLiteral("windows.cascadeStep"));
    auto* card = new SettingsCard(qstr(Words::group(Command::Group::many)),
                                  SettingsPage::stack({glyphs, detail(qstr(Words::windowsManyDetail())), new CardDivider, perLine,
                                        new CardDivider, cascade}));
    card->setObjectName(QStringLiteral("windows.manyCard"));
    return card;
}

QWidget* WindowsTab::stacksCard() {
    // The stack list follows the pointer's moves: not offered where the session's input has none.
    auto* listDivider = new CardDivider;
    auto* list = new SwitchRow(qstr(Words::windowsStackList()), qstr(Words::windowsStackListDetail()),
                               model_.edits().optionBinding(&Options::stackList));
    list->setObjectName(QStringLiteral("windows.stackList"));
    // The divider goes together with its row; left behind, it would draw a line at the foot of the
    // card with nothing under it.
    if (!controls_.stackList) {
        listDivider->hide();
        list->hide();
    }
    auto* card = new SettingsCard(
        qstr(Words::group(Command::Group::stacks)),
        SettingsPage::stack({detail(qstr(Words::windowsStacksDetail())), new CardDivider,
              new SwitchRow(qstr(Words::windowsStackSameSize()), std::nullopt, model_.edits().optionBinding(&Options::stackSameSize)),
              listDivider, list}));
    card->setObjectName(QStringLiteral("windows.stacksCard"));
    return card;
}

// Puts together the numbered steps, the glyphs of the two side commands and a holder for the rows
// that depend on the chosen application. Only the holder's content is replaced later; the steps
// and glyphs are built once.
QWidget* WindowsTab::sideCard() {
    auto* steps = new QWidget;
    auto* stepColumn = SettingsPage::columnOn(steps, 6);
    const std::string stepTexts[] = {Words::sideStep1(), Words::sideStep2(), Words::sideStep3()};
    for (int i = 0; i < 3; ++i) {
        auto* step = new QWidget;
        auto* row = SettingsPage::rowOn(step, 8);
        row->addWidget(new StepBadge(i + 1), 0, Qt::AlignTop);
        row->addWidget(detail(qstr(stepTexts[i])), 1);
        stepColumn->addWidget(step);
    }
    steps->setObjectName(QStringLiteral("side.steps"));

    auto* holder = new QWidget;
    sideHolder_ = SettingsPage::columnOn(holder, 0);
    // The shape is taken from the same settings the first rows are built from, so the comparison
    // below starts from what is on show.
    shape_ = sideShape();
    side_ = sideDetails();
    sideHolder_->addWidget(side_);
    // The side application's rows are built afresh when it comes, goes, or changes its
    // application or its unit; the rest of the time they follow in place.
    follow(holder, [this] {
        const SideShape now = sideShape();
        if (now == shape_) return;
        shape_ = now;
        // Hidden at once because deleteLater leaves the old rows alive until control is back in
        // the event loop, and both sets would show meanwhile. Deleting them directly could destroy
        // a button, such as the one that forgets the application, while its own click is still
        // being handled.
        side_->hide();
        side_->deleteLater();
        side_ = sideDetails();
        sideHolder_->addWidget(side_);
    });

    auto* card = new SettingsCard(qstr(Words::group(Command::Group::sideApp)),
                                  SettingsPage::stack({steps, glyphRow({Command::sideAppLeft, Command::sideAppRight}), holder}, 12));
    card->setObjectName(QStringLiteral("side.card"));
    return card;
}

// Gives the facts that decide which rows are built and how: the application, its name and the unit
// of its width. Whether it is on, its side and the width itself are left out, as bindings carry
// those. A width going from 30 to 31 percent leaves the shape equal and the slider in place, while
// a switch to points changes it and brings new rows.
WindowsTab::SideShape WindowsTab::sideShape() const {
    const auto& side = model_.settings().layout.sideApp;
    if (!side) return std::nullopt;
    return std::make_tuple(side->appId, side->name, side->percent);
}

// Builds the rows for the present settings, or a single line of text when no side application is
// stored. The caller must put the result in a layout and replace it when sideShape changes, since
// name, icon and unit are fixed here.
QWidget* WindowsTab::sideDetails() {
    const auto& side = model_.settings().layout.sideApp;
    if (!side) {
        auto* none = detail(qstr(Words::sideNone()), wendrix::Ink::tertiary());
        none->setObjectName(QStringLiteral("side.none"));
        return none;
    }
    // The lambdas capture this reference, which stands for the tab's model itself, so they stay
    // valid after the method returns.
    FenroModel& model = model_;
    const QString name = qstr(side->name);

    auto* header = new QWidget;
    auto* headerRow = SettingsPage::rowOn(header, 8);
    auto* icon = new AppIcon(side->appId, [&model](const std::string& id) -> std::optional<platform::InstalledApp> {
        // The lookup is tested at each call, because calling an empty std::function throws;
        // without one the icon is simply told that no application was found.
        return model.dialogs.system.findApp ? model.dialogs.system.findApp(id) : std::nullopt;
    });
    icon->setFixedSize(22, 22);
    headerRow->addWidget(icon);
    auto* title = new wendrix::InkText(name, wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 1);
    title->setObjectName(QStringLiteral("side.name"));
    headerRow->addWidget(title, 1);
    auto* forget = new wendrix::PillButton(qstr(Words::sideForget()), false, false);
    forget->setObjectName(QStringLiteral("side.forget"));
    connect(forget, &QAbstractButton::clicked, this, [this] { model_.edits().forgetSideApp(); });
    headerRow->addWidget(forget);

    // This binding is used twice: the switch writes through it, and the re-fit button at the end
    // reads it to know whether to be enabled.
    auto keep = sideBinding<bool>(model, [](const Options& o) { return OptionEdits::sideOn(o); },
                                  [](Options& o, bool on) { OptionEdits::sideOn(o, on); });
    auto* keepRow = new SwitchRow(qstr(Words::sideOn()), qstr(Words::sideOnDetail(side->name)), keep);
    keepRow->setObjectName(QStringLiteral("side.on"));

    auto* pickers = new QWidget;
    auto* pickerRow = SettingsPage::rowOn(pickers, 12);
    auto* sidePicker = new wendrix::ChipPicker<bool>(
        qstr(Words::group(Command::Group::sideApp)), {false, true},
        sideBinding<bool>(model, [](const Options& o) { return OptionEdits::sideRight(o); },
                          [](Options& o, bool right) { OptionEdits::sideRight(o, right); }),
        [](const bool& right) { return qstr(right ? Words::sideRight() : Words::sideLeft()); });
    sidePicker->setObjectName(QStringLiteral("side.side"));
    // The unit has a setter of its own instead of sideBinding. A change of unit also changes the
    // shape, so the width row is rebuilt with the range, step and wording of the new unit.
    auto* unitPicker = new wendrix::ChipPicker<bool>(
        qstr(Words::sideWidth()), {false, true},
        {[&model] { return OptionEdits::sidePercent(model.settings().layout); },
         [&model](const bool& percent) { model.edits().setSideAppUnit(percent); }},
        [](const bool& percent) { return qstr(percent ? Words::sidePercent() : Words::sidePoints()); });
    unitPicker->setObjectName(QStringLiteral("side.unit"));
    pickerRow->addWidget(sidePicker);
    pickerRow->addWidget(unitPicker);
    pickerRow->addStretch(1);

    // Copied out because the formatter below outlives the reference to the stored settings. The
    // copy cannot go stale on show, as another unit means another set of rows.
    const bool percent = side->percent;
    auto* width = new ValueRow(
        qstr(Words::sideWidth()), std::nullopt,
        [percent](std::int64_t v) { return qstr(percent ? Words::layoutsPercent(v) : Words::layoutsPoints(v)); },
        sideBinding<std::int64_t>(model, [](const Options& o) { return OptionEdits::sideWidth(o); },
                                  [](Options& o, std::int64_t w) { OptionEdits::sideWidth(o, w); }),
        percent ? ClosedRange(SideApp::minPercent, SideApp::maxPercent) : ClosedRange(SideApp::minPoints, SideApp::maxPoints),
        percent ? 1 : 10);
    width->setObjectName(QStringLiteral("side.width"));

    auto* refit = new QWidget;
    auto* refitRow = SettingsPage::rowOn(refit, 12);
    refitRow->addWidget(new RowTitle(std::nullopt, qstr(Words::sideRefitDetail())), 1);
    auto* refitButton = new wendrix::PillButton(qstr(Words::sideRefit()), false, false);
    refitButton->setObjectName(QStringLiteral("side.refit"));
    refitButton->setEnabled(side->on);
    // What the re-fit did is not shown.
    connect(refitButton, &QAbstractButton::clicked, this, [this] { model_.commands().runSideApp(); });
    // The button starts from the stored state above and then follows the switch in place, since
    // turning the side application on or off does not change the shape and so rebuilds nothing.
    follow(refitButton, [refitButton, keep] { refitButton->setEnabled(keep()); });
    refitRow->addWidget(refitButton, 0, Qt::AlignVCenter);

    auto* details = SettingsPage::stack({header, keepRow, pickers, width, refit}, 10);
    details->setObjectName(QStringLiteral("side.details"));
    return details;
}

} // namespace fenro
