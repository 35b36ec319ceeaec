/*
 * Builds the settings tab for window dragging, two columns of cards above a reset button, and
 * keeps it in step with the model. The card makers store the widgets whose text or visibility
 * depends on state, and refresh with its helpers fills them in, so the cards must exist before the
 * first refresh. Edits go out through bindings or the model's edits, and the model's change
 * signals lead back to refresh. What the session's input can do is read once, into controls_, and
 * gates what may be shown.
 */
#include "fenro/app/settings/dragging/DraggingTab.h"

#include "fenro/words/Words.h"
#include "fenro/app/settings/cards/CardDivider.h"
#include "fenro/app/settings/cards/Columns.h"
#include "fenro/app/ports/DragLook.h"
#include "fenro/app/overlays/DragSlab.h"
#include "fenro/app/settings/dragging/EdgeGaps.h"
#include "fenro/app/settings/InputControls.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/controls/KeyChip.h"
#include "fenro/app/settings/cards/PercentRow.h"
#include "fenro/app/settings/dragging/PreviewSample.h"
#include "fenro/app/settings/cards/RowTitle.h"
#include "fenro/app/settings/cards/SettingsCard.h"
#include "fenro/app/settings/cards/SettingsPage.h"
#include "fenro/app/settings/cards/SwitchRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/settings/dragging/SystemLine.h"
#include "fenro/app/settings/cards/ValueRow.h"
#include "fenro/app/settings/dragging/ZoneEditor.h"
#include "wendrix/system/Links.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/GlassCard.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace fenro {

namespace {

using platform::qt::qstr;

// A two-way link to one field of the drag settings, written through the settings edits.
template <typename T>
wendrix::Binding<T> dragBinding(FenroModel& model, T DragSettings::*field) {
    return model.edits().dragBinding(field);
}

// The same for a whole number of points or percent, as the value rows and fields take it: a
// slider's drag is saved once it settles.
wendrix::Binding<std::int64_t> numberBinding(FenroModel& model, int DragSettings::*field) {
    return model.edits().dragNumberBinding(field, SettingsEdits::Saving::settles);
}

// The name becomes the card's object name and has to be Latin-1; the rows are stacked in the order
// given.
SettingsCard* card(const std::string& title, const std::vector<QWidget*>& rows, const char* name) {
    auto* c = new SettingsCard(qstr(title), SettingsPage::stack(rows));
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QString points(std::int64_t value) { return qstr(Words::layoutsPoints(value)); }

// The warning sign of the conflict card: 16 points, in the accent's ink.
class Warning : public QWidget {
public:
    explicit Warning(QWidget* parent) : QWidget(parent) { setFixedSize(18, 18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        wendrix::SymbolPainter::paint(p, "exclamationmark.triangle.fill", QRectF(1, 1, 16, 16),
                                      wendrix::qColor(wendrix::ViewEnvironment::accent(this).ink, this), wendrix::FontWeight::semibold);
    }
};

wendrix::InkText* detailText(const QString& s, QWidget* parent) {
    return new wendrix::InkText(s, wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0, parent);
}

} // namespace

// A given arrangement replaces the model's own screens, and only its displays are used, not their
// names. The displays serve just to choose the zone editor's shape, which stays as chosen here for
// the life of the tab.
DraggingTab::DraggingTab(FenroModel& model, std::optional<Arrangement> arrangement, Undo undo, DragProblems::Table problems,
                         QWidget* parent)
    : QWidget(parent), model_(model), undo_(std::move(undo)), problemTable_(std::move(problems)),
      controls_(InputControls::of(model.hooks.inputReach)) {
    setObjectName(QStringLiteral("draggingTab"));
    std::vector<Display> displays;
    if (arrangement) {
        for (const auto& [name, display] : *arrangement) displays.push_back(display);
    } else {
        for (const auto& screen : model_.namedScreens()) displays.push_back(screen.display);
    }

    QWidget* snap = card(Words::dragCard(), {new SwitchRow(qstr(Words::dragOn()), qstr(Words::dragOnDetail()), dragBinding(model_, &DragSettings::on))},
                         "dragCard");
    QWidget* zones = zonesCard(tallShown(displays));
    QWidget* sizes = sizesCard();
    QWidget* keys = keysCard();
    QWidget* whileDragging = whileCard();
    QWidget* preview = previewCard();
    QWidget* mission = missionCard();
    // The first list fills one column and the second the other, from top to bottom. Cards whose
    // visibility is set below have a variable of their own; the others are shown or hidden through
    // members or by their maker.
    auto* columns = new Columns({inputCard(), leftColumnConflict(), flipWarning(), problemCard(), snap, zones, sizes},
                                {managerCard(), keys, whileDragging, preview, mission});
    // What the session's input cannot run is not shown.
    for (QWidget* part : {snap, zones, sizes, whileDragging, preview}) part->setVisible(controls_.dragging);
    // Keys and the top edge guard depend on abilities of their own, so either card can be shown in
    // a session where dragging is not available, or hidden where it is.
    keys->setVisible(controls_.dragKeys);
    mission->setVisible(controls_.dragGuard);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);
    page->addWidget(columns);
    auto* reset = new wendrix::PillButton(qstr(Words::dragReset()), false, false, this);
    reset->setObjectName(QStringLiteral("draggingTab.reset"));
    reset_ = reset;
    connect(reset_, &QAbstractButton::clicked, this, [this] { resetDragging(); });
    reset_->setVisible(controls_.dragging);
    page->addWidget(reset_, 0, Qt::AlignRight);
    page->addStretch(1);

    connect(&model_, &FenroModel::settingsChanged, this, &DraggingTab::refresh);
    connect(&model_, &FenroModel::systemTilingChanged, this, &DraggingTab::refresh);
    // The cards were built with several empty texts and with no regard to the current state, so
    // this first call completes them. It uses the members set by the card makers and must stay
    // after them.
    refresh();
}

// One portrait display is enough. With no displays the answer is false.
bool DraggingTab::tallShown(const std::vector<Display>& displays) {
    return std::any_of(displays.begin(), displays.end(), [](const Display& d) { return d.isPortrait(); });
}

// The system's edge or top drag matters only while snapping is on here: with on true and just
// topDrag set the card shows, with on false it does not.
bool DraggingTab::showsConflict(bool on, const SystemTiling& tiling) { return on && (tiling.edgeDrag || tiling.topDrag); }

// The state is an optional: an unknown flip compares unequal to true, so it raises no warning, the
// same as one known to be off.
bool DraggingTab::showsFlip(bool on, const platform::ManagerFlip& flip) { return on && flip.on == std::optional<bool>(true); }

// Picks the instructions by where the window manager keeps the setting; the two stores that name a
// file have it put in the text. With no known store the text is empty.
std::string DraggingTab::flipOff(const platform::ManagerFlip& flip) {
    using Store = platform::ManagerFlip::Store;
    switch (flip.store) {
    case Store::none: return {};
    case Store::openboxRc: return Words::dragFlipOffOpenbox(flip.file);
    case Store::xfconf: return Words::dragFlipOffXfwm4();
    case Store::fluxboxInit: return Words::dragFlipOffFluxbox(flip.file);
    }
    // Reached only by a value outside the enumerators. Without a default case, a compiler can
    // point out a newly added store that has no case here.
    return {};
}

// Names the running applications that the table lists, in the order DragProblems::running returns
// them. An empty table returns before the running applications are asked for, which saves that
// query. Applications without an id cannot be matched and are passed over.
std::vector<std::string> DraggingTab::problemNames(const DragProblems::Table& table,
                                                  const std::function<std::vector<platform::RunningApp>()>& running) {
    std::vector<std::string> names;
    if (table.empty()) return names;
    const std::vector<platform::RunningApp> apps = running();
    std::vector<std::string> ids;
    for (const platform::RunningApp& app : apps)
        if (app.appId) ids.push_back(*app.appId);
    // Keyed by id and not by name: processes with ids a, a and b, all listed in the table, give
    // one name for a and one for b, even if both names read the same.
    std::set<std::string> named;
    for (const std::string& id : DragProblems::running(ids, table)) {
        // One application often runs as several processes: it is named once.
        if (!named.insert(id).second) continue;
        // The name comes from the first process with this id, and nothing is added if that one has
        // no name. The result is dereferenced directly, so DragProblems::running must return only
        // ids out of the list it was given.
        const auto first = std::find_if(apps.begin(), apps.end(), [&id](const platform::RunningApp& app) { return app.appId == id; });
        if (first->name) names.push_back(*first->name);
    }
    return names;
}

std::string DraggingTab::appName() const { return model_.context().product().name; }

// Makes the frame shared by the conflict and flip cards: the warning sign at the left, the title
// at the right. The returned layout is the column under the title, to which the caller adds its
// own lines and buttons.
DraggingTab::WarningCard DraggingTab::warningCard(const QString& name, const std::string& title) {
    auto* glass = new wendrix::GlassCard(14);
    glass->setObjectName(name);
    auto* row = new QHBoxLayout(glass);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    row->addWidget(new Warning(glass), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(8);
    lines->addWidget(new wendrix::InkText(qstr(title), wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 0, glass));
    row->addLayout(lines, 1);
    return {glass, lines};
}

// Both warning cards get this button. The click only edits the settings and touches no widget;
// whether a card still shows is worked out in refreshFlip and refresh.
QAbstractButton* DraggingTab::makeTurnOff(QWidget* card, const QString& name) {
    auto* off = new wendrix::PillButton(qstr(Words::dragTurnOffOurs(appName())), false, false, card);
    off->setObjectName(name);
    connect(off, &QAbstractButton::clicked, this, [this] { model_.edits().dragOff(); });
    return off;
}

// Builds the card with its changing lines empty. refresh fills conflictBoth_ and decides whether
// conflictOption_ shows, while refreshManager takes care of conflictManager_ and the open button.
QWidget* DraggingTab::leftColumnConflict() {
    const auto [glass, lines] = warningCard(QStringLiteral("draggingTab.conflict"), Words::dragConflictTitle());
    lines->addWidget(detailText(qstr(Words::dragConflict()), glass));
    conflictBoth_ = detailText(QString(), glass);
    conflictBoth_->setObjectName(QStringLiteral("draggingTab.conflictBoth"));
    lines->addWidget(conflictBoth_);
    conflictManager_ = detailText(QString(), glass);
    conflictManager_->setObjectName(QStringLiteral("draggingTab.conflictManager"));
    lines->addWidget(conflictManager_);
    conflictOption_ = detailText(qstr(Words::dragBothOption(appName())), glass);
    conflictOption_->setObjectName(QStringLiteral("draggingTab.conflictOption"));
    lines->addWidget(conflictOption_);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 2, 0, 0);
    buttons->setSpacing(8);
    // The label stays empty until refreshManager copies it from the manager card's button, which
    // does the same thing.
    auto* open = new wendrix::PillButton(QString(), true, false, glass);
    open->setObjectName(QStringLiteral("draggingTab.conflictOpen"));
    connect(open, &QAbstractButton::clicked, this, [this] { model_.openManagerSettings(); });
    conflictOpen_ = open;
    turnOff_ = makeTurnOff(glass, QStringLiteral("draggingTab.turnOff"));
    buttons->addWidget(open);
    buttons->addWidget(turnOff_);
    buttons->addStretch(1);
    lines->addLayout(buttons);
    conflict_ = glass;
    return glass;
}

// Built as the conflict card above it is: the window manager's flip named, how to turn it off, and
// the button that turns snapping off instead.
QWidget* DraggingTab::flipWarning() {
    const auto [glass, lines] = warningCard(QStringLiteral("draggingTab.flip"), Words::dragFlipTitle());
    // Both lines wait for refreshFlip, since their words depend on the manager found and on where
    // it keeps its setting.
    flipLine_ = detailText(QString(), glass);
    flipLine_->setObjectName(QStringLiteral("draggingTab.flipLine"));
    lines->addWidget(flipLine_);
    flipHow_ = detailText(QString(), glass);
    flipHow_->setObjectName(QStringLiteral("draggingTab.flipHow"));
    lines->addWidget(flipHow_);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 2, 0, 0);
    flipTurnOff_ = makeTurnOff(glass, QStringLiteral("draggingTab.flipTurnOff"));
    buttons->addWidget(flipTurnOff_);
    buttons->addStretch(1);
    lines->addLayout(buttons);
    flip_ = glass;
    return glass;
}

// The texts are set even while the card is hidden, so it never appears with words from an earlier
// state.
void DraggingTab::refreshFlip() {
    const platform::ManagerFlip& flip = model_.managerFlip();
    flip_->setVisible(controls_.dragging && showsFlip(model_.settings().drag.on, flip));
    flipLine_->setText(qstr(Words::dragFlip(flip.manager, flip.setting)));
    flipHow_->setText(qstr(flipOff(flip)));
}

// Why controls are left out, when the session's input leaves some out.
QWidget* DraggingTab::inputCard() {
    auto* glass = new wendrix::GlassCard(14);
    glass->setObjectName(QStringLiteral("draggingTab.input"));
    auto* row = new QHBoxLayout(glass);
    row->setContentsMargins(16, 16, 16, 16);
    const std::string why = InputControls::draggingNote(model_.hooks.inputReach, appName());
    inputNote_ = SymbolText::note("info.circle", qstr(why), wendrix::Ink::secondary(), glass);
    inputNote_->setObjectName(QStringLiteral("draggingTab.inputNote"));
    row->addWidget(inputNote_, 0, Qt::AlignTop);
    // The reason depends only on the session's input and the product name, so it is settled here
    // and no refresh touches it. An empty reason means nothing is left out, and the card stays
    // hidden.
    glass->setVisible(!why.empty());
    return glass;
}

QWidget* DraggingTab::problemCard() {
    auto* glass = new wendrix::GlassCard(14);
    glass->setObjectName(QStringLiteral("draggingTab.problems"));
    auto* row = new QHBoxLayout(glass);
    row->setContentsMargins(16, 16, 16, 16);
    problems_ = SymbolText::note("exclamationmark.circle", QString(), wendrix::Ink::secondary(), glass);
    problems_->setObjectName(QStringLiteral("draggingTab.problemLine"));
    row->addWidget(problems_);
    problemCard_ = glass;
    return glass;
}

// Called from refresh and again from showEvent, because an application can start or quit without
// any settings signal.
void DraggingTab::refreshProblems() {
    const std::vector<std::string> names = problemNames(problemTable_, [this] { return model_.services().layer.apps.running(); });
    problemCard_->setVisible(controls_.dragging && !names.empty());
    // With no names the card is hidden, so its old text can stay.
    if (!names.empty()) problems_->setText(qstr(Words::dragProblems(names)));
}

QWidget* DraggingTab::zonesCard(bool tall) {
    editor_ = new ZoneEditor(model_, tall);
    // The effect dims the editor while snapping is off. refresh fetches it back and casts it to
    // this very type, so another kind of effect must not be put in its place. The editor owns it,
    // as Qt widgets do their graphics effects.
    editor_->setGraphicsEffect(new QGraphicsOpacityEffect(editor_));
    return card(Words::zonesCard(), {editor_}, "zonesCard");
}

QWidget* DraggingTab::sizesCard() {
    auto* depth = new wendrix::InkText(qstr(Words::zoneSizesDepth()), wendrix::qFont(wendrix::Font::rowTitle), wendrix::Ink::primary(), 0);
    const ClosedRange depths{DragSettings::depthRange.lo, DragSettings::depthRange.hi};
    // EdgeGaps takes its edges in the order top, left, bottom, right. All four have the same type,
    // so a swapped pair would compile and edit the wrong edge.
    gaps_ = new EdgeGaps(numberBinding(model_, &DragSettings::depthTop), numberBinding(model_, &DragSettings::depthLeft),
                         numberBinding(model_, &DragSettings::depthBottom), numberBinding(model_, &DragSettings::depthRight), depths);
    auto range = [](IntRange r) { return ClosedRange{r.lo, r.hi}; };
    // The last argument of each value row is the slider's step: 2 points for the corner, 10 for
    // the near distance and 1 for the early one.
    auto* corner = new ValueRow(qstr(Words::zoneSizesCorner()), std::nullopt, points, numberBinding(model_, &DragSettings::cornerSize),
                                range(DragSettings::cornerSizeRange), 2);
    auto* near = new ValueRow(qstr(Words::zoneSizesNear()), qstr(Words::zoneSizesNearDetail()), points,
                              numberBinding(model_, &DragSettings::nearCorner), range(DragSettings::nearCornerRange), 10);
    auto* early = new ValueRow(qstr(Words::zoneSizesEarly()), qstr(Words::zoneSizesEarlyDetail()), points,
                               numberBinding(model_, &DragSettings::early), range(DragSettings::earlyRange), 1);
    corner->setObjectName(QStringLiteral("zoneSizes.corner"));
    near->setObjectName(QStringLiteral("zoneSizes.near"));
    early->setObjectName(QStringLiteral("zoneSizes.early"));
    return card(Words::zoneSizesCard(), {depth, gaps_, new CardDivider, corner, new CardDivider, near, new CardDivider, early},
                "zoneSizesCard");
}

QWidget* DraggingTab::managerCard() {
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (int i = 0; i < 2; ++i) {
        auto* line = new SystemLine(QString(), false, lines);
        line->setObjectName(QStringLiteral("draggingTab.managerLine"));
        managerLines_.push_back(line);
        column->addWidget(line);
    }
    managerSetting_ = detailText(QString(), lines);
    managerSetting_->setObjectName(QStringLiteral("draggingTab.managerSetting"));
    column->addWidget(managerSetting_);
    auto* read = new QWidget;
    auto* row = new QHBoxLayout(read);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Its text follows the window manager in `refreshManager`.
    auto* title = new RowTitle(std::nullopt, QStringLiteral(" "), read);
    managerRead_ = title->detailText();
    managerRead_->setObjectName(QStringLiteral("draggingTab.managerRead"));
    row->addWidget(title, 1);
    auto* open = new wendrix::PillButton(QString(), false, false, read);
    open->setObjectName(QStringLiteral("draggingTab.managerOpen"));
    connect(open, &QAbstractButton::clicked, this, [this] { model_.openManagerSettings(); });
    managerOpen_ = open;
    row->addWidget(open, 0, Qt::AlignVCenter);
    // The lines sit in a widget of their own so that refreshManager can hide them as a block while
    // the explanation below stays.
    return card(Words::dragManagerTitle(), {lines, read}, "managerCard");
}

QWidget* DraggingTab::keysCard() {
    auto* head = new QWidget;
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* title = new RowTitle(qstr(Words::dragKeysTitle()), qstr(Words::dragKeys(model_.settings().drag.keys)), head);
    keysSummary_ = title->detailText();
    keysSummary_->setObjectName(QStringLiteral("draggingTab.keysSummary"));
    row->addWidget(title, 1);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(3);
    // The name is passed with its length, so it need not end in a null character.
    for (const DragKeys::Row& entry : DragKeys::rows()) {
        const DragKeys key = entry.key;
        // The X server reports no fn key: a drag gated on it would never snap.
        if (key == DragKeys::fn()) continue;
        // The key is captured by value because the loop variable is gone by the time the chip is
        // clicked.
        auto* chip = new KeyChip(QString::fromUtf8(entry.name.data(), qsizetype(entry.name.size())), false, [this, key] {
            model_.edits().toggleDragKey(key);
        }, head);
        chip->setAccessibleName(qstr(Words::dragKeys2(key.raw)));
        // chips_ and chipKeys_ run in parallel: refresh lights chip i by looking up key i. Both
        // are filled only here, after the skip above, so a key left out is missing from both and
        // the indexes still agree.
        chips_.push_back(chip);
        chipKeys_.push_back(key);
        chips->addWidget(chip, 0, Qt::AlignVCenter);
    }
    row->addLayout(chips);
    // The wording is fixed; only its visibility changes, in refresh, with the chosen keys and the
    // system's own option drag.
    clash_ = SymbolText::note("exclamationmark.triangle.fill", qstr(Words::dragKeysOptionClash()), wendrix::Ink::secondary());
    clash_->setObjectName(QStringLiteral("draggingTab.clash"));
    return card(Words::dragKeysCard(), {head, clash_}, "keysCard");
}

QWidget* DraggingTab::whileCard() {
    return card(Words::whileDraggingCard(),
                {new SwitchRow(qstr(Words::dragRestore()), qstr(Words::dragRestoreDetail(appName())),
                               dragBinding(model_, &DragSettings::restoreOnDragAway)),
                 new CardDivider,
                 new SwitchRow(qstr(Words::whileDraggingTopNoGap()), qstr(Words::whileDraggingTopNoGapDetail()),
                               dragBinding(model_, &DragSettings::topNoGap))},
                "whileDraggingCard");
}

QWidget* DraggingTab::previewCard() {
    // Starts with the look of the current settings; refresh later hands the sample's slab a new
    // one after each change.
    sample_ = new PreviewSample(DragLook::of(model_.settings().drag));
    auto* centred = new QWidget;
    auto* row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sample_, 0, Qt::AlignHCenter);
    auto* fill = new PercentRow(qstr(Words::previewFill()), std::nullopt, numberBinding(model_, &DragSettings::fill),
                                ClosedRange{DragSettings::fillRange.lo, DragSettings::fillRange.hi}, 1);
    fill->setObjectName(QStringLiteral("preview.fill"));
    // The three switches are stacked into one widget first, so the card treats them as a single
    // row below the divider.
    auto* switches = SettingsPage::stack({new SwitchRow(qstr(Words::previewBorder()), std::nullopt, dragBinding(model_, &DragSettings::border)),
                            new SwitchRow(qstr(Words::previewBlur()), std::nullopt, dragBinding(model_, &DragSettings::blur)),
                            new SwitchRow(qstr(Words::previewMotion()), qstr(Words::previewMotionDetail()), dragBinding(model_, &DragSettings::motion))});
    return card(Words::previewCard(), {centred, fill, new CardDivider, switches}, "previewCard");
}

QWidget* DraggingTab::missionCard() {
    return card(Words::missionCard(),
                {new SwitchRow(qstr(Words::missionTitle()), qstr(Words::missionDetail()), dragBinding(model_, &DragSettings::topEdgeGuard))},
                "missionCard");
}

// Brings the tab up to date from the model's current state without keeping anything from the
// previous run, so it may be called at any time after construction, and repeatedly.
void DraggingTab::refresh() {
    const DragSettings& drag = model_.settings().drag;
    const SystemTiling& tiling = model_.systemTiling();
    conflict_->setVisible(controls_.dragging && showsConflict(drag.on, tiling));
    refreshFlip();
    refreshProblems();
    conflictBoth_->setText(qstr(Words::dragBoth(appName(), tiling.edgeDrag, tiling.topDrag)));
    // The advice about the option key makes sense only while the system has that drag turned on.
    conflictOption_->setVisible(tiling.optionDrag);

    // The cast is unchecked and relies on zonesCard having installed a QGraphicsOpacityEffect.
    auto* dim = static_cast<QGraphicsOpacityEffect*>(editor_->graphicsEffect());
    dim->setOpacity(drag.on ? 1.0 : 0.55);
    // Undimmed, the editor paints without it (its pieces' own effects then draw well).
    dim->setEnabled(!drag.on);
    gaps_->refresh();

    refreshManager();

    keysSummary_->setText(qstr(Words::dragKeys(drag.keys)));
    for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setOn(drag.keys.contains(chipKeys_[i]));
    clash_->setVisible(tiling.optionClash(drag.keys));

    sample_->slab()->setLook(DragLook::of(drag));
    // With everything at its default there is nothing to reset, so the button is disabled but
    // keeps its place.
    reset_->setEnabled(!model_.settings().draggingIsDefault());
    update();
    // Switches and sliders hold bindings and are not handed their new values here, so the whole
    // tree is asked to paint again.
    for (QWidget* child : findChildren<QWidget*>()) child->update();
}

void DraggingTab::refreshManager() {
    const platform::ManagerTiling& manager = model_.managerTiling();
    // An empty setting name means that no tiling setting was found for this manager; everything
    // that would quote it is hidden.
    const bool known = !manager.setting.empty();
    // In the same order as managerLines_, which holds exactly two lines.
    const std::optional<bool> states[] = {manager.sides, manager.top};
    for (std::size_t i = 0; i < managerLines_.size(); ++i) {
        managerLines_[i]->setVisible(known);
        // The wording receives the optional itself and can tell unknown from off. The mark has
        // only two states, so unknown counts as off: sides without a value passes no state to the
        // text and false to the mark.
        managerLines_[i]->set(qstr(Words::dragManagerLine(manager.manager, i == 1, states[i])), states[i].value_or(false));
    }
    managerSetting_->setVisible(known);
    // Without a setting the lines' column takes no room either.
    managerSetting_->parentWidget()->setVisible(known);
    managerSetting_->setText(qstr(Words::dragManagerSetting(manager.setting)));
    // This line remains in either case: it explains the setting that was read, or says that the
    // manager has none.
    managerRead_->setText(qstr(known ? Words::dragManagerRead(appName(), manager.setting, manager.hasTool) : Words::dragManagerNone(manager.manager)));
    // Knowing the setting is not enough for a button: there must also be a tool to open.
    managerOpen_->setVisible(known && manager.hasTool);
    managerOpen_->setText(qstr(Words::dragManagerOpen(manager.manager)));
    conflictManager_->setVisible(known);
    conflictManager_->setText(qstr(Words::dragManagerConflict(manager.manager, manager.setting)));
    conflictOpen_->setVisible(known && manager.hasTool);
    // Copied after the manager card's button has its new text, so the two buttons always read
    // alike. Moved above that line, it would copy the previous label.
    conflictOpen_->setText(managerOpen_->text());
}

void DraggingTab::resetDragging() {
    // A full copy, taken before the reset: a reference to the model's settings would show the
    // defaults afterwards and leave nothing to put back.
    const DragSettings saved = model_.settings().drag;
    model_.edits().resetDragging();
    QPointer<FenroModel> model(&model_);
    // The undo note can outlive this tab, so the closure holds the snapshot and a guarded pointer
    // to the model, and not this. If the model is gone, undoing does nothing. Otherwise the whole
    // snapshot goes back, not single fields.
    undo_.set(UndoNote::make(Words::dragResetDone(), [model, saved] {
        if (!model) return;
        model->edits().putBackDragging(saved);
    }));
}

void DraggingTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The running applications may have changed while the tab was away.
    refreshProblems();
    // The system's settings can also change while the tab is hidden. The tab listens for
    // systemTilingChanged, which brings the result in through refresh.
    model_.refreshSystemTiling();
}

} // namespace fenro
