/*
 * Builds the panel's frame once and then keeps it in step with the model. A refresh takes one
 * snapshot with facts(), turns it into texts and flags through lines(), and writes those into
 * long-lived widgets. The page in the middle is instead torn down and rebuilt whenever its key
 * changes. state_, which is handed to PanelActions, holds the current page and the hovered items;
 * lines_ holds the texts computed last. The order is frame, then page, then hoverChanged(),
 * because the last step reads lines_ and the tiles that the page has just registered.
 */
#include "fenro/app/panel/Panel.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/words/Words.h"
#include "fenro/app/panel/AccessBanner.h"
#include "fenro/app/panel/BackButton.h"
#include "fenro/app/panel/Hairline.h"
#include "fenro/app/glyphs/AppGlyph.h"
#include "fenro/app/panel/GridPicker.h"
#include "fenro/app/panel/HoverLine.h"
#include "fenro/app/panel/MoreLayoutsButton.h"
#include "fenro/app/panel/MoreScroll.h"
#include "fenro/app/panel/ShelfPanelRow.h"
#include "fenro/app/controls/SymbolText.h"
#include "fenro/app/panel/TileRow.h"
#include "fenro/app/panel/WorkspaceList.h"
#include "fenro/app/panel/YoursTiles.h"
#include "wendrix/motion/Animator.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/system/ManagerPresence.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/RowIconButton.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"
#include "fenro/app/controls/TakenKeysLines.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace fenro {

namespace {

using platform::qt::qstr;

// `content` with `above` points of space over it; hiding the result hides both.
QWidget* spaced(QWidget* content, int above, const QString& name, QWidget* parent) {
    // The gap is the slot's own top margin, not spacing in the outer column, so a hidden notice
    // leaves no blank strip behind. The content is moved under the slot, so its parentWidget() is
    // the slot from here on; refreshFrame() relies on that to hide the throw hint.
    auto* slot = new QWidget(parent);
    slot->setObjectName(name);
    auto* box = new QVBoxLayout(slot);
    box->setContentsMargins(0, above, 0, 0);
    box->setSpacing(0);
    content->setParent(slot);
    box->addWidget(content);
    return slot;
}

} // namespace

// The last argument given to actions_ is the function that carries out an animated change. It
// applies the change, rebuilds the widgets from the new state and only then starts the fade, so
// the fade plays on the new page and not on the one being left.
Panel::Panel(FenroModel& model, Actions actions, platform::KeyLabels& keys, QWidget* parent)
    : wendrix::Backdrop(parent), model_(model), scene_(std::move(actions)), keys_(keys),
      actions_(model, state_, [this] { return wendrix::ViewEnvironment::reduceMotion(this); },
               [this](const wendrix::Animation& animation, const std::function<void()>& change) {
                   // The change comes first because facts() and the page key both read
                   // state_.more; refreshing before it would leave the old page standing.
                   change();
                   refreshFrame();
                   refreshPage(false);
                   hoverChanged();
                   // The new page fades in.
                   if (fadeRun_) wendrix::Animator::shared().stop(*fadeRun_);
                   fadeRun_.reset();
                   if (wendrix::ViewEnvironment::offscreen(this)) return;
                   // Zero is applied at once so that the new page is not painted at full strength
                   // before the first animation step arrives.
                   pageFade_ = 0;
                   applyPageOpacity();
                   fadeRun_ = wendrix::Animator::shared().start(
                       animation, 0, 1,
                       [this](double v) {
                           // The clamp keeps the factor within 0 to 1 whatever value the animation
                           // passes, since it is multiplied into an opacity.
                           pageFade_ = std::clamp(v, 0.0, 1.0);
                           applyPageOpacity();
                       },
                       [this] {
                           // The run has ended, so its handle is dropped and neither a later
                           // change of page nor the destructor tries to stop it. The factor ends
                           // at exactly 1, which lets applyPageOpacity() switch the effect off.
                           fadeRun_.reset();
                           pageFade_ = 1;
                           applyPageOpacity();
                       });
               }) {
    setObjectName(QStringLiteral("panel"));
    setFixedWidth(panelWidth);
    // buildFrame() has to run before the rest, because refreshFrame() uses the widget pointers it
    // makes without testing them. The first page is forced, so it is built without comparing keys.
    buildFrame();
    refreshFrame();
    refreshPage(true);
    hoverChanged();

    // These signals all lead to the same full refresh. When the page key has not changed,
    // refreshPage(false) returns early, so the tiles stay in place and just the frame and the
    // hover state are brought up to date.
    connections_.push_back(connect(&model_, &FenroModel::settingsChanged, this, [this] { refresh(); }));
    connections_.push_back(connect(&model_, &FenroModel::pausedChanged, this, [this] { refresh(); }));
    connections_.push_back(connect(&model_, &FenroModel::otherManagersChanged, this, [this] { refresh(); }));
    connections_.push_back(connect(&model_, &FenroModel::takenKeysChanged, this, [this] { refresh(); }));
    connections_.push_back(connect(&model_, &FenroModel::targetAppChanged, this, [this] { refresh(); }));
    // This watch is not a Qt connection, so it is kept apart and cancelled by hand in the
    // destructor. The flag it passes is ignored, as facts() asks for the presence again.
    grantedWatch_ = model_.managerPresence().onPresent([this](bool) { refresh(); });
}

// The callbacks cut off here capture this. Qt would drop the connections by itself only in the
// QObject destructor, after Panel's own members are gone, and a fade left running would still call
// applyPageOpacity() on a destroyed panel.
Panel::~Panel() {
    grantedWatch_.cancel();
    for (const auto& c : connections_) disconnect(c);
    if (fadeRun_) wendrix::Animator::shared().stop(*fadeRun_);
}

// Gathers what lines() needs into one plain value, so that the rules can be worked out without the
// model or a widget. Nothing is cached between calls: the page comes from state_, the held keys
// are worded with keys_, and the rest is read from the model at this moment.
Panel::Facts Panel::facts() const {
    FenroModel& m = model_;
    Facts f;
    f.name = m.context().product().name;
    f.granted = m.managerPresence().present();
    f.paused = m.paused();
    f.otherManagers = m.otherManagers();
    f.target = m.targetApp();
    f.targetIgnored = m.targetIgnored();
    f.targetIgnoredEntirely = m.targetIgnoredEntirely();
    f.throwOn = m.settings().pointer.throwOn;
    f.throwKeys = m.settings().pointer.throwKeys;
    f.more = state_.more;
    f.hasWorkspaces = !m.settings().workspaces.empty();
    f.keysHeld = TakenKeysLines::text(m.takenKeys(), f.name, &keys_);
    return f;
}

// Creates the notices, the workspaces and the throw hint even when they are not to be seen;
// refreshFrame() decides that afterwards. The column has no spacing of its own, so each part
// brings its gap with it and the calls below fix the order from top to bottom.
void Panel::buildFrame() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);

    // 1. The top bar.
    column->addLayout(buildTopBar());
    // 2 to 4: the lines above the page.
    buildNoticeLines(column);
    // 5 to 8: the page and what follows it.
    buildPageArea(column);

    // 9. The separator.
    column->addSpacing(12);
    column->addWidget(new Hairline(this));
    column->addSpacing(12);

    // 10. The footer.
    column->addLayout(buildFooter());

    // Escape on the second page goes back, before the window's own Escape closes the panel.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The window context lets the key work wherever the focus is inside the panel's window.
    // refreshFrame() enables the shortcut on the second page only; while it is disabled, Escape
    // goes on to the window.
    escape_->setContext(Qt::WindowShortcut);
    connect(escape_, &QShortcut::activated, this, [this] {
        if (state_.more) actions_.setMore(false);
    });
}

QHBoxLayout* Panel::buildTopBar() {
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    back_ = new BackButton(this);
    connect(back_, &QAbstractButton::clicked, this, [this] { actions_.setMore(false); });
    // The back button and the mark sit next to each other in the layout, but refreshFrame() shows
    // exactly one of them: the button on the second page, the mark on the first.
    top->addWidget(back_, 0, Qt::AlignVCenter);
    markSlot_ = new AppGlyph(26, this);
    markSlot_->setObjectName(QStringLiteral("panel.mark"));
    top->addWidget(markSlot_, 0, Qt::AlignVCenter);

    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(8);
    title_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::heading), wendrix::Ink::primary(), 1, this);
    title_->setObjectName(QStringLiteral("panel.title"));
    // With the Ignored policy the text's own width makes no demand on the layout. A long title is
    // given what the row has left and cannot push the buttons beside it out of the fixed panel
    // width.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleRow->addWidget(title_, 1);
    ignore_ = new wendrix::RowIconButton("hand.raised", QString(), true, [this] {
        // The target is read when the button is clicked, not when it is built, because the button
        // outlives many targets. A target without an appId cannot be ignored this way, and lines()
        // offers no button for it.
        if (const auto& target = model_.targetApp(); target && target->appId) model_.ignoreApp(true, target->appId);
    }, this);
    ignore_->setObjectName(QStringLiteral("panel.ignore"));
    titleRow->addWidget(ignore_, 0, Qt::AlignVCenter);

    titleRow->addWidget(buildShortcutsSwitch(), 0, Qt::AlignVCenter);
    titles->addLayout(titleRow);

    for_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 1, this);
    for_->setObjectName(QStringLiteral("panel.for"));
    for_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(for_);
    top->addLayout(titles, 1);
    return top;
}

QWidget* Panel::buildShortcutsSwitch() {
    switchGroup_ = new QWidget(this);
    switchGroup_->setObjectName(QStringLiteral("panel.shortcutsGroup"));
    wendrix::ViewEnvironment::setLabelsHidden(switchGroup_, true);
    auto* group = new QHBoxLayout(switchGroup_);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(6);
    auto* switchLabel = new wendrix::InkText(qstr(Words::panelShortcutsSwitch()), wendrix::qFont(wendrix::Font::control),
                                             wendrix::Ink::secondary(), 1, switchGroup_);
    // The switch itself carries the words for assistive technologies.
    switchLabel->setAccessibleName(QString());
    group->addWidget(switchLabel, 0, Qt::AlignVCenter);
    // The binding turns the model's value round: on means not paused, so switching off calls
    // setPaused(true). When the model announces pausedChanged, refreshFrame() sets the checked
    // state again from lines_.
    switch_ = new wendrix::GlowSwitch(QString(), wendrix::Binding<bool>{[this] { return !model_.paused(); },
                                                                       [this](const bool& on) { model_.setPaused(!on); }},
                                      switchGroup_);
    switch_->setObjectName(QStringLiteral("panel.shortcuts"));
    switch_->setAccessibleName(qstr(Words::panelShortcutsSwitch()));
    group->addWidget(switch_, 0, Qt::AlignVCenter);
    return switchGroup_;
}

void Panel::buildNoticeLines(QVBoxLayout* column) {
    // 2. The access banner, or the line naming other window managers.
    auto* banner = new AccessBanner(model_.context().product().name, [this] {
        // The scene's functions may be empty, and calling an empty std::function throws
        // std::bad_function_call, so they are tested before use, here and in the footer.
        if (scene_.openAccess) scene_.openAccess();
    }, this);
    bannerSlot_ = spaced(banner, 12, QStringLiteral("panel.banner"), this);
    column->addWidget(bannerSlot_);
    keysBanner_ = new AccessBanner(this);
    keysSlot_ = spaced(keysBanner_, 12, QStringLiteral("panel.keysBanner"), this);
    column->addWidget(keysSlot_);
    auto* conflict = SymbolText::status("exclamationmark.triangle.fill", QString(), this);
    // refreshFrame() finds this text by its object name instead of through a member, so the name
    // here and the one looked up there have to stay the same.
    conflict->textView()->setObjectName(QStringLiteral("panel.conflict.text"));
    conflict_ = spaced(conflict, 12, QStringLiteral("panel.conflict"), this);
    column->addWidget(conflict_);

    // 3. Paused.
    auto* paused = SymbolText::status("pause.circle.fill", qstr(Words::panelPausedLine()), this);
    paused->textView()->setObjectName(QStringLiteral("panel.paused.text"));
    paused_ = spaced(paused, 12, QStringLiteral("panel.paused"), this);
    column->addWidget(paused_);

    // 4. Ignored, with the way back.
    auto* ignoredRow = new QWidget(this);
    auto* ignoredBox = new QHBoxLayout(ignoredRow);
    ignoredBox->setContentsMargins(0, 0, 0, 0);
    ignoredBox->setSpacing(8);
    auto* ignoredLine = SymbolText::status("hand.raised.fill", QString(), ignoredRow);
    ignoredText_ = ignoredLine->textView();
    ignoredText_->setObjectName(QStringLiteral("panel.ignored.text"));
    ignoredBox->addWidget(ignoredLine, 1, Qt::AlignVCenter);
    auto* stop = new wendrix::PillButton(qstr(Words::panelStopIgnoring()), false, false, ignoredRow);
    stop->setObjectName(QStringLiteral("panel.stopIgnoring"));
    connect(stop, &QAbstractButton::clicked, this, [this] {
        if (const auto& target = model_.targetApp()) actions_.stopIgnoring(*target);
    });
    ignoredBox->addWidget(stop, 0, Qt::AlignVCenter);
    ignored_ = spaced(ignoredRow, 12, QStringLiteral("panel.ignored"), this);
    column->addWidget(ignored_);
}

void Panel::buildPageArea(QVBoxLayout* column) {
    // 5. The page.
    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("panel.page"));
    // The area and its layout outlive the pages; refreshPage() swaps just the one child inside.
    // The enabled state and the opacity effect sit on the area, so a newly built page takes them
    // on without further work.
    pageBox_ = new QVBoxLayout(pageArea_);
    pageBox_->setContentsMargins(0, 16, 0, 0);
    pageBox_->setSpacing(0);
    pageDim_ = new QGraphicsOpacityEffect(pageArea_);
    pageArea_->setGraphicsEffect(pageDim_);
    column->addWidget(pageArea_);

    // 6. The workspaces, on the second page.
    workspaceList_ = new WorkspaceList(model_, keys_, this);
    // Steps started from the list go through run() as those of the tiles do, so the keyboard is
    // handed over and taken back in the same way.
    workspaceList_->runs = [this](const std::function<void(Intent::Done)>& step) { run(step); };
    workspaces_ = spaced(workspaceList_, 12, QStringLiteral("panel.workspaces"), this);
    column->addWidget(workspaces_);

    // 7. The hover line.
    hover_ = new HoverLine(HoverLine::State{}, keys_, this);
    hover_->setObjectName(QStringLiteral("panel.hoverLine"));
    column->addWidget(spaced(hover_, 12, QStringLiteral("panel.hover"), this));

    // 8. The throw hint.
    throwHint_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 0, this);
    throwHint_->setObjectName(QStringLiteral("panel.throwHint.text"));
    // No member keeps this slot. refreshFrame() reaches it as the hint's parentWidget(), so the
    // hint must remain a direct child of it.
    column->addWidget(spaced(throwHint_, 8, QStringLiteral("panel.throwHint"), this));
}

QHBoxLayout* Panel::buildFooter() {
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(8);
    // Each call also adds its button to the row, so the order of the calls is the order on screen.
    // The stretch added between the second and third call moves the quit button to the far end.
    auto button = [this, footer](const std::string& text, const QString& name, std::function<void()> action) {
        auto* b = new wendrix::PillButton(qstr(text), false, false, this);
        b->setObjectName(name);
        connect(b, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action) action();
        });
        footer->addWidget(b, 0, Qt::AlignVCenter);
        return b;
    };
    button(Words::panelAllShortcuts(), QStringLiteral("panel.allShortcuts"), [this] {
        if (scene_.showSheet) scene_.showSheet();
    });
    button(Words::panelSettings(), QStringLiteral("panel.settings"), [this] {
        if (scene_.openSettings) scene_.openSettings();
    });
    footer->addStretch(1);
    quit_ = button(Words::panelQuitShort(), QStringLiteral("panel.quit"), [this] { quit(); });
    return footer;
}

// Wraps a step that acts on windows. The keyboard is given away before the step starts, and is
// asked back only if the outcome says the step was refused. The outcome may arrive when the panel
// is already gone, so the callback holds a QPointer and tests it before touching anything. Both
// keyboard hooks are optional.
void Panel::run(const std::function<void(Intent::Done)>& step) {
    if (handOffKeyboard) handOffKeyboard();
    step([self = QPointer<Panel>(this)](const Intent::Outcome& outcome) {
        if (self && outcome.ifRefused() && self->keepKeyboard) self->keepKeyboard();
    });
}

void Panel::quit() {
    if (model_.dialogs.system.quit) model_.dialogs.system.quit();
}

// The frame goes first because it renews lines_, whose hint hoverChanged() passes on. The page
// goes before the hover step so that freshly made tiles are refreshed too.
void Panel::refresh() {
    refreshFrame();
    refreshPage(false);
    hoverChanged();
}

bool Panel::event(QEvent* event) {
    // The line about taken keys is worded with the key labels, so a new keyboard layout can change
    // its text though no model signal is sent.
    if (event->type() == QEvent::KeyboardLayoutChange) refreshFrame();
    return QWidget::event(event);
}

void Panel::refreshFrame() {
    const Facts f = facts();
    // lines_ is replaced before anything below is called: applyPageOpacity() reads the new page
    // opacity from it, and hoverChanged() takes its hint from it later.
    lines_ = lines(f);
    back_->setVisible(f.more);
    markSlot_->setVisible(!f.more);
    title_->setText(lines_.title);
    title_->setAccessibleName(lines_.title);
    for_->setText(lines_.forLine);
    ignore_->setVisible(lines_.ignoreButton.has_value());
    if (lines_.ignoreButton) {
        ignore_->setToolTip(*lines_.ignoreButton);
        ignore_->setAccessibleName(*lines_.ignoreButton);
    }
    switch_->setChecked(lines_.switchOn);
    switchGroup_->setToolTip(lines_.switchHelp);
    bannerSlot_->setVisible(lines_.banner);
    keysSlot_->setVisible(lines_.keysBanner.has_value());
    if (lines_.keysBanner) keysBanner_->setTexts(lines_.keysBanner->first, lines_.keysBanner->second);
    conflict_->setVisible(lines_.conflict.has_value());
    if (lines_.conflict) conflict_->findChild<wendrix::InkText*>(QStringLiteral("panel.conflict.text"))->setText(*lines_.conflict);
    paused_->setVisible(lines_.pausedLine.has_value());
    ignored_->setVisible(lines_.ignoredLine.has_value());
    if (lines_.ignoredLine) ignoredText_->setText(*lines_.ignoredLine);
    // Qt disables the children of a disabled widget, so this one call covers the tiles of the
    // current page. The workspaces stand outside the area and follow their own flag,
    // lines_.workspaces.
    pageArea_->setEnabled(lines_.pageEnabled);
    applyPageOpacity();
    workspaces_->setVisible(lines_.workspaces);
    throwHint_->parentWidget()->setVisible(lines_.throwHint.has_value());
    if (lines_.throwHint) throwHint_->setText(*lines_.throwHint);
    quit_->setToolTip(lines_.quitLabel);
    quit_->setAccessibleName(lines_.quitLabel);
    escape_->setEnabled(f.more);
}

void Panel::refreshPage(bool force) {
    // The key names what a page is built from: which page it is, the custom layouts and, on the
    // second page, the number of named screens. The main page stores 0 for the screens, so going
    // from one screen to two there keeps the key equal and the tiles alive, while on the second
    // page 1 becomes 2 and forces a rebuild.
    PageKey key{state_.more, model_.settings().customLayouts, state_.more ? int(model_.namedScreens().size()) : 0};
    if (!force && built_ == key) return;
    // Stored before building, because the build functions read built_->yours and the second page
    // reads built_->screens as well.
    built_ = key;
    // These point into the page about to be deleted. They are cleared first so that hoverChanged()
    // cannot reach tiles of the old page while its deletion is still pending.
    rows_.clear();
    yours_.clear();
    grid_ = nullptr;
    moreButton_ = nullptr;
    moreScroll_ = nullptr;
    if (page_) {
        // Deleted later: the page may be handling the click that switched it.
        page_->hide();
        pageBox_->removeWidget(page_);
        page_->deleteLater();
    }
    page_ = new QWidget(pageArea_);
    page_->setObjectName(key.more ? QStringLiteral("panel.morePage") : QStringLiteral("panel.mainPage"));
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (key.more) buildMorePage(column);
    else buildMainPage(column);
    pageBox_->addWidget(page_);
}

void Panel::buildMainPage(QVBoxLayout* column) {
    // The tiles share one hovered command through this pair of functions. A tile that writes it
    // triggers hoverChanged(), which refreshes the rows, so the tile that lost the hover is
    // redrawn along with the one that gained it.
    const Tile::Hovered hovered{[this] { return state_.hovered; },
                                [this](const std::optional<Command>& c) {
                                    state_.hovered = c;
                                    hoverChanged();
                                }};
    for (const Section& section : sections()) {
        auto* row = new TileRow(section.title, section.rows, hovered, [this](Command c) { run([this, c](Intent::Done done) { actions_.runCommand(c, std::move(done)); }); }, page_);
        rows_.push_back(row);
        column->addWidget(row);
    }
    // The main page takes the first part of the split; buildMorePage() makes the same split and
    // takes the rest, so a layout appears on one page only.
    const auto [first, rest] = splitYours(built_->yours);
    if (!first.empty()) {
        column->addWidget(yoursTiles(first, page_));
    }
    moreButton_ = new MoreLayoutsButton([this] { actions_.setMore(true); }, page_);
    column->addWidget(moreButton_);
    // The shelf row is not registered anywhere here, since it listens to the model and refreshes
    // itself.
    column->addWidget(new ShelfPanelRow(model_, page_));
}

void Panel::buildMorePage(QVBoxLayout* column) {
    const Tile::Hovered hovered{[this] { return state_.hovered; },
                                [this](const std::optional<Command>& c) {
                                    state_.hovered = c;
                                    hoverChanged();
                                }};
    auto* scroll = new MoreScroll(page_);
    moreScroll_ = scroll;
    // Made without a parent on purpose: setWidget() below hands the content to the scroll area,
    // which then owns it.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("panel.moreContent"));
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    grid_ = new GridPicker(hovered, [this](Command c) { run([this, c](Intent::Done done) { actions_.runCommand(c, std::move(done)); }); }, content);
    stack->addWidget(grid_);
    const auto [first, rest] = splitYours(built_->yours);
    if (!rest.empty()) {
        stack->addWidget(yoursTiles(rest, content));
    }
    // The displays section leads and is left out when the number of screens gives it no rows; the
    // fixed sections follow in their own order.
    std::vector<Section> shown;
    if (auto displays = displaysSection(built_->screens)) shown.push_back(std::move(*displays));
    for (const Section& s : moreSections()) shown.push_back(s);
    for (const Section& section : shown) {
        auto* row = new TileRow(section.title, section.rows, hovered, [this](Command c) { run([this, c](Intent::Done done) { actions_.runCommand(c, std::move(done)); }); }, content);
        rows_.push_back(row);
        stack->addWidget(row);
    }
    // The page's height follows the content's, with the space under it.
    content->setFixedWidth(panelWidth - 2 * padding);
    // The content is not on screen yet, so the layout is activated by hand to work out its sizes
    // before they are measured. The width was fixed just above because a height that depends on
    // width would otherwise be measured for the wrong one.
    stack->activate();
    const double measured = stack->hasHeightForWidth() ? stack->heightForWidth(content->width()) : stack->sizeHint().height();
    fit_ = moreFit(measured);
    // The end space is added after measuring, as moreFit() has already counted it in the height.
    // Setting it earlier would count it twice.
    stack->setContentsMargins(0, 0, 0, int(fit_.endSpace));
    scroll->setWidget(content);
    // The scroll area paints its content's background; the panel's backdrop shows through.
    content->setAutoFillBackground(false);
    scroll->setFixedHeight(int(fit_.height));
    scroll->setFades(fit_.fades);
    column->addWidget(scroll);
}

YoursTiles* Panel::yoursTiles(const std::vector<CustomLayout>& layouts, QWidget* parent) {
    auto* tiles = new YoursTiles(qstr(Words::yoursCard()), layouts,
                                 YoursTiles::Hovered{[this] { return state_.hoveredYours; },
                                                     [this](const std::optional<CustomLayout>& l) {
                                                         state_.hoveredYours = l;
                                                         hoverChanged();
                                                     }},
                                 [this](const CustomLayout& l) { run([this, l](Intent::Done done) { actions_.runLayoutOfYours(l, std::move(done)); }); }, parent);
    // Registered so that hoverChanged() can refresh the tiles; refreshPage() clears the list
    // before the page that owns them is deleted.
    yours_.push_back(tiles);
    return tiles;
}

// Brings the tiles and the hover line in step with state_. It goes through the registered widgets
// of the current page only; grid_ is null on the main page.
void Panel::hoverChanged() {
    for (TileRow* row : rows_) row->refresh();
    for (YoursTiles* tiles : yours_) tiles->refresh();
    if (grid_) grid_->refresh();
    HoverLine::State s;
    s.command = state_.hovered;
    s.yours = state_.hoveredYours;
    s.shortcut = hoverShortcut(model_.settings(), state_);
    s.hint = lines_.hint;
    hover_->setState(std::move(s));
}

void Panel::applyPageOpacity() {
    // Two independent factors are multiplied: the dimming from lines() and the progress of the
    // fade. Halfway through a fade on a dimmed page that gives 0.5 * 0.5 = 0.25, and it ends at
    // 0.5 with the effect still enabled.
    const double opacity = lines_.pageOpacity * pageFade_;
    pageDim_->setOpacity(opacity);
    // At full opacity the page paints without it: drawn through an effect, the page would draw
    // its tiles' own effects badly.
    pageDim_->setEnabled(opacity < 1);
}

double Panel::pageOpacityNow() const { return pageDim_->opacity(); }

// The width is fixed, so only the height has to be found. Where the layout's height depends on its
// width, as with wrapped text, it is asked for the height at panelWidth, because the plain size
// hint could assume another width.
QSize Panel::sizeHint() const {
    QLayout* box = layout();
    if (!box) return {panelWidth, 0};
    const int h = box->hasHeightForWidth() ? box->heightForWidth(panelWidth) : box->sizeHint().height();
    return {panelWidth, h};
}

void Panel::showEvent(QShowEvent* event) {
    wendrix::Backdrop::showEvent(event);
    // The screens may have changed while the panel was away.
    refresh();
}

} // namespace fenro
