/*
 * Shows the commands with their keys in two columns under a search box, with the user's own
 * layouts and workspaces below, and runs the one that is picked. The model holds the query's
 * results and the selection, and the widgets only draw them. Input therefore goes to the model
 * first; then selectionChanged() relights the rows there are, or rebuild() replaces the body when
 * the contents themselves changed. Header and footer are built once and stay. Picks leave through
 * the two callbacks given by the owner.
 */
#include "fenro/app/sheet/ShortcutSheet.h"

#include "fenro/app/glyphs/AppGlyph.h"
#include "fenro/app/controls/KeyCaps.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/controls/SearchBox.h"
#include "fenro/app/controls/SidebarHighlight.h"
#include "fenro/settings/FenroSettings.h"
#include "fenro/words/CommandWords.h"
#include "fenro/words/ShortcutsWords.h"
#include "wendrix/views/lists/ListScrollBar.h"
#include "fenro/words/YoursWords.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/system/KeyboardLayout.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/SectionLabel.h"
#include "wendrix/views/paint/SymbolPainter.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QAccessible>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace fenro {

using platform::qt::stdstr;

namespace {

// Shared by the pictures in both kinds of row and by the gap that a workspace's symbol is painted
// into.
constexpr QSize glyphSize(26, 17);

using platform::qt::qstr;

// Screen coordinates, not a position inside a row: one spot gives the same value whichever row
// reports it, and the starting point given to the constructor is measured the same way.
wendrix::Point pointerNow() {
    const QPoint at = QCursor::pos();
    return {double(at.x()), double(at.y())};
}

// The keys of an entry: its caps, or "Not set" in the detail font and tertiary ink.
QWidget* keysOf(const std::optional<wendrix::Shortcut>& keys, platform::KeyLabels& labels, QWidget* parent) {
    if (keys) return new KeyCaps(*keys, ShortcutSheet::keySize, labels, parent);
    auto* none = new wendrix::InkText(qstr(wendrix::Copy::Shortcuts::notSet()), wendrix::qFont(wendrix::Font::detail),
                                      wendrix::Ink::tertiary(), 1, parent);
    none->setObjectName(QStringLiteral("sheet.notSet"));
    return none;
}

// The counterpart of keysOf() for accessible descriptions. It has the same two cases, so what is
// read out matches what is drawn; change them together.
QString keysText(const std::optional<wendrix::Shortcut>& keys, platform::KeyLabels& labels) {
    return keys ? KeyCaps::text(*keys, labels) : qstr(wendrix::Copy::Shortcuts::notSet());
}

// A scroll view without a frame or its own background, its content as wide as the view.
QScrollArea* plainScroll(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wendrix::ListScrollBar::apply(*scroll->verticalScrollBar());
    scroll->viewport()->setAutoFillBackground(false);
    // From here the scroll area owns the content, so callers create it without a parent.
    // setWidget() also turns on the content's background filling, which is why that is turned off
    // after this call and not before.
    scroll->setWidget(content);
    // The scroll view fills its content by default; the backdrop shows through instead.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

// A command with its picture, title and keys; the whole row takes clicks, and the pointer moving
// over it selects it.
class ShortcutSheet::CommandRow : public QWidget {
public:
    CommandRow(ShortcutSheet& sheet, Command command, const std::optional<wendrix::Shortcut>& keys,
               const std::optional<wendrix::Shortcut>& second, QWidget* parent)
        : QWidget(parent), sheet_(sheet), command_(command) {
        setObjectName(QStringLiteral("sheet.command.") + qstr(std::string(command.rawValue())));
        // Without tracking, Qt reports moves only while a button is held, and a row could react to
        // the pointer's entry but not to its movement.
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 2, 6, 2);
        row->setSpacing(10);
        glyph_ = new LayoutGlyph(command, false, std::nullopt, this);
        glyph_->setFixedSize(glyphSize);
        row->addWidget(glyph_);
        const QString title = qstr(Words::cmd2(command));
        row->addWidget(new wendrix::InkText(title, wendrix::qFont(wendrix::Font::bodyText), wendrix::Ink::primary(), 1, this), 1);
        row->addSpacing(8);
        // The first key can be unset while a second exists. keysOf() then puts its "Not set" line
        // above the caps of the second key.
        if (second) {
            // The second key under the first, both at the row's end.
            auto* both = new QWidget(this);
            both->setObjectName(QStringLiteral("sheet.bothKeys"));
            auto* column = new QVBoxLayout(both);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(2);
            column->addWidget(keysOf(keys, sheet.keys_, both), 0, Qt::AlignRight);
            auto* secondCaps = new KeyCaps(*second, ShortcutSheet::keySize, sheet.keys_, both);
            secondCaps->setObjectName(QStringLiteral("sheet.secondKey"));
            column->addWidget(secondCaps, 0, Qt::AlignRight);
            row->addWidget(both);
        } else {
            row->addWidget(keysOf(keys, sheet.keys_, this));
        }
        setAccessibleName(title);
        setAccessibleDescription(second ? keysText(keys, sheet.keys_) + QStringLiteral(", ") + KeyCaps::text(*second, sheet.keys_)
                                        : keysText(keys, sheet.keys_));
        setSelected(false);
    }

    Command command() const { return command_; }
    bool selected() const { return selected_; }
    void setSelected(bool on) {
        // selectionChanged() calls this on every row for each step, so unchanged rows leave here
        // without a repaint: a step from one row to the next repaints just those two. The glyph's
        // own state is compared as well, so a glyph out of step with the row is still corrected.
        if (on == selected_ && glyph_->face().lit == on) return;
        selected_ = on;
        glyph_->setLit(on);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        SidebarHighlight::paint(painter, QRectF(rect()), selected_, wendrix::ViewEnvironment::accent(this),
                                wendrix::ViewEnvironment::appearance(this));
    }
    // Qt can send an enter event without any movement, for example when a rebuilt row appears
    // under a resting pointer. That is why the pointer's position goes along with the command.
    void enterEvent(QEnterEvent*) override { sheet_.hover(command_, pointerNow()); }
    void mouseMoveEvent(QMouseEvent*) override { sheet_.hover(command_, pointerNow()); }
    // An ignored press would travel up to the panel's window, which takes it as the start of a
    // drag. Accepting it also makes sure that the release comes back to this row.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press can still be called off by letting go outside the row. Nothing of the row may be
        // used after run_, since the call closes the panel and can lead to a rebuild that lets
        // this row go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) sheet_.run_(command_);
    }

private:
    ShortcutSheet& sheet_;
    Command command_;
    LayoutGlyph* glyph_ = nullptr;
    // Starts as true so that the constructor's setSelected(false) counts as a change and brings
    // row and glyph to the unlit state together.
    bool selected_ = true;
};

// A layout of yours or a workspace: its picture, name and keys; never selected.
class ShortcutSheet::YoursRow : public QWidget {
public:
    // An entry without a shape is treated as a workspace. The title is what is shown and read out,
    // while the name is what goes back through runYours_ to say which entry was picked.
    YoursRow(ShortcutSheet& sheet, const ShortcutSheetModel::YoursRow& entry, QWidget* parent)
        : QWidget(parent), sheet_(sheet), name_(entry.name), workspace_(!entry.shape) {
        setObjectName(QStringLiteral("sheet.yours.") + qstr(entry.name));
        setCursor(Qt::PointingHandCursor);
        // The 5 taken off is the vertical spacing of the grid in makeYours(), so a row and its gap
        // together make one line of the model's height. Change the two together.
        setFixedHeight(int(ShortcutSheetModel::yoursLineHeight) - 5);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        // Both branches start the title 36 points in: a picture of 26 and the spacing of 10, or a
        // single spacer of 26 + 10.
        if (entry.shape) {
            auto* glyph = new LayoutGlyph(Command::full, false, entry.shape, this);
            glyph->setFixedSize(glyphSize);
            row->addWidget(glyph);
        } else {
            // The symbol is painted in this space; a spacer takes no spacing after it.
            row->addSpacing(glyphSize.width() + row->spacing());
        }
        const QString title = qstr(entry.title);
        row->addWidget(new wendrix::InkText(title, wendrix::qFont(wendrix::Font::bodyText), wendrix::Ink::primary(), 1, this), 1);
        row->addSpacing(8);
        row->addWidget(keysOf(entry.keys, sheet.keys_, this));
        setAccessibleName(title);
        setAccessibleDescription(keysText(entry.keys, sheet.keys_));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!workspace_) return;
        // The workspace's group symbol, where a layout has its picture.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 12-point square in the middle of the picture's space: (26 - 12) / 2 = 7, so it runs
        // from 7 to 19 across, and it is centred on the row's height.
        const QRectF box((glyphSize.width() - 12) / 2.0, (height() - 12) / 2.0, 12, 12);
        wendrix::SymbolPainter::paint(painter, "rectangle.3.group", box,
                                      wendrix::qColor(wendrix::Ink::secondary(), wendrix::ViewEnvironment::appearance(this)),
                                      wendrix::FontWeight::semibold);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) sheet_.runYours_(name_);
    }

private:
    ShortcutSheet& sheet_;
    std::string name_;
    bool workspace_;
};

// The controller and the key labels are kept by reference and must outlive the sheet. `stillAt` is
// the pointer's place when the sheet opens and goes straight to the model.
ShortcutSheet::ShortcutSheet(SheetController& controller, platform::KeyLabels& keys, std::function<void(Command)> run,
                             std::function<void(const std::string&)> runYours, wendrix::Point stillAt, QWidget* parent)
    : wendrix::Backdrop(parent), controller_(controller), keys_(keys), run_(std::move(run)), runYours_(std::move(runYours)),
      model_(controller.settings(), stillAt) {
    setObjectName(QStringLiteral("shortcutSheet"));
    setFixedWidth(width);
    wendrix::ViewEnvironment::setAccent(this, wendrix::Accent(controller.accent()));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new AppGlyph(24, this));
    auto* title = new wendrix::InkText(qstr(Words::sheetTitle(controller.productName())), wendrix::qFont(wendrix::Font::heading),
                                       wendrix::Ink::primary(), 1, this);
    title->setObjectName(QStringLiteral("sheet.title"));
    header->addWidget(title);
    header->addStretch(1);
    // The text lives in query_, and the box reads and writes it through the binding. The two
    // callbacks report whether the step or the submission had any effect.
    search_ = new SearchBox(qstr(Words::settingsSearch()), wendrix::Binding<QString>{[this] { return query_; },
                                                                                     [this](const QString& q) { setQuery(q); }},
                            [this](int by) { return moveSelection(by); }, [this] { return submitSelection(); }, this);
    search_->setFixedWidth(200);
    header->addWidget(search_);
    column->addLayout(header);

    body_ = new QVBoxLayout;
    body_->setSpacing(16);
    column->addLayout(body_);

    auto* footer = new QHBoxLayout;
    hint_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 1, this);
    hint_->setObjectName(QStringLiteral("sheet.hint"));
    footer->addWidget(hint_);
    footer->addStretch(1);
    close_ = new wendrix::InkText(QString(), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::tertiary(), 1, this);
    close_->setObjectName(QStringLiteral("sheet.close"));
    footer->addWidget(close_);
    column->addLayout(footer);

    // The model is refreshed first because rebuild() takes its sections and entries from there;
    // the other way round, the new rows would still show the old lists.
    settingsWatch_ = controller_.watchSettings([this] {
        model_.refresh(controller_.settings());
        rebuild();
    });
    // Comes last because it fills body_ and sets the texts of hint_ and close_, which are made
    // above.
    rebuild();
}

ShortcutSheet::~ShortcutSheet() = default;

// Names the shortcut of showShortcuts because the panel's toggle() closes an open sheet. If that
// command has no shortcut, the text for Escape is used.
std::string ShortcutSheet::closeText(const FenroSettings& settings, platform::KeyLabels& keys) {
    if (const auto shortcut = settings.shortcut(Command::showShortcuts))
        return Words::sheetClose(wendrix::KeyboardLayout::text(keys, shortcut->keyCode, shortcut->modifiers));
    return Words::sheetCloseEscape();
}

bool ShortcutSheet::event(QEvent* event) {
    // The caps and the closing text show what is printed on the keys, and another keyboard layout
    // can give the same key code a different letter. They are fixed when built, so the parts are
    // made anew.
    if (event->type() == QEvent::KeyboardLayoutChange) rebuild();
    return QWidget::event(event);
}

void ShortcutSheet::setQuery(const QString& query) {
    // Also ends the round if following the new text leads back here with the same query.
    if (query == query_) return;
    query_ = query;
    // query_ is already set at this point because the search box reads it through its binding when
    // told to follow, and the model has its new results before rebuild() asks for them.
    model_.setQuery(stdstr(query), controller_.settings());
    search_->follow();
    rebuild();
}

void ShortcutSheet::hover(Command command, wendrix::Point pointer) {
    const auto before = model_.selected();
    model_.hover(command, pointer);
    // Moves within one row usually leave the selection alone and end here. Going on regardless
    // would also scroll the selected row back into view with every small movement.
    if (model_.selected() != before) selectionChanged();
}

bool ShortcutSheet::moveSelection(int by) {
    const bool used = model_.move(by);
    selectionChanged();
    return used;
}

// With nothing to submit, no command runs and the caller gets false. Otherwise the owner's
// callback runs the command, and in the panel that closes the sheet.
bool ShortcutSheet::submitSelection() {
    const auto chosen = model_.submit();
    if (!chosen) return false;
    run_(*chosen);
    return true;
}

// Lights the selected row, and brings it into view while the columns scroll.
void ShortcutSheet::selectionChanged() {
    CommandRow* lit = nullptr;
    for (CommandRow* row : rows_) {
        // Without a selection the comparison fails for every row, so all of them go dark.
        const bool on = model_.selected() == row->command();
        row->setSelected(on);
        // Rows are matched by command, so a command listed twice would light both of its rows; the
        // view moves to the first.
        if (on && !lit) lit = row;
    }
    // columnsScroll_ is null while the columns stand in the sheet directly, and then there is
    // nothing to scroll.
    if (lit && columnsScroll_) columnsScroll_->ensureWidgetVisible(lit, 0, 0);
}

// Returns a part without a layout yet, for rebuild() to place. On the way it appends to rows_ and
// may set columnsScroll_, so both have to be cleared beforehand.
QWidget* ShortcutSheet::makeColumns() {
    auto* both = new QWidget;
    both->setObjectName(QStringLiteral("sheet.columns"));
    auto* side = new QHBoxLayout(both);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(24);
    const auto& sections = model_.sections();
    const std::size_t split = std::size_t(model_.split());
    for (int c = 0; c < 2; ++c) {
        auto* columnWidget = new QWidget(both);
        auto* stack = new QVBoxLayout(columnWidget);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(16);
        // The split is the index of the right column's first section: with five sections and a
        // split of 3, the left gets 0 to 2 and the right 3 and 4. It must not be negative or
        // exceed the number of sections, as the loop indexes without a check.
        const std::size_t from = c == 0 ? 0 : split, to = c == 0 ? split : sections.size();
        for (std::size_t i = from; i < to; ++i) {
            auto* section = new QVBoxLayout;
            section->setSpacing(5);
            // Rows reach 6 points beyond the label's text on either side, so their text lines up.
            auto* inset = new QHBoxLayout;
            inset->setContentsMargins(6, 0, 6, 0);
            inset->addWidget(new wendrix::SectionLabel(qstr(Words::group(sections[i].group)), columnWidget));
            section->addLayout(inset);
            for (const Command command : sections[i].commands) {
                auto* row = new CommandRow(*this, command, controller_.settings().shortcut(command),
                                           controller_.settings().secondShortcut(command.rawValue()), columnWidget);
                rows_.push_back(row);
                section->addWidget(row);
            }
            stack->addLayout(section);
        }
        stack->addStretch(1);
        side->addWidget(columnWidget, 1, Qt::AlignTop);
    }
    if (!model_.columnsScroll()) return both;
    // Setting the columns into the scroll area moves them under it, so the scroll area is the part
    // that rebuild() places and later removes.
    columnsScroll_ = plainScroll(both, this);
    columnsScroll_->setObjectName(QStringLiteral("sheet.columnsScroll"));
    columnsScroll_->setFixedHeight(int(ShortcutSheetModel::columnsScrollHeight));
    return columnsScroll_;
}

QWidget* ShortcutSheet::makeYours() {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("sheet.yours"));
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(5);
    stack->addWidget(new wendrix::SectionLabel(qstr(Words::sheetYours()), section));
    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setHorizontalSpacing(24);
    cells->setVerticalSpacing(5);
    cells->setColumnStretch(0, 1);
    cells->setColumnStretch(1, 1);
    const auto& rows = model_.yours();
    // Fills the grid line by line: the third entry, i = 2, lands in row 1, column 0.
    for (std::size_t i = 0; i < rows.size(); ++i) cells->addWidget(new YoursRow(*this, rows[i], grid), int(i / 2), int(i % 2));
    // Gives spare height to the first empty row, so the entries stay together at the top. Five
    // entries use rows 0 to 2, and (5 + 1) / 2 = 3 is the one that stretches.
    cells->setRowStretch(int((rows.size() + 1) / 2), 1);
    auto* scroll = plainScroll(grid, section);
    scroll->setObjectName(QStringLiteral("sheet.yoursScroll"));
    scroll->setFixedHeight(int(ShortcutSheetModel::yoursHeight(rows.size())));
    stack->addWidget(scroll);
    return section;
}

void ShortcutSheet::rebuild() {
    // A row may be in the middle of its own event (a click whose run changed the settings):
    // the old parts leave the sheet now and are deleted once back in the event loop.
    for (QWidget* part : parts_) {
        // Losing its parent takes the part out of the sheet's layout too, so old and new parts do
        // not share the body. It is hidden first because a widget without a parent counts as a
        // window.
        part->hide();
        part->setParent(nullptr);
        part->deleteLater();
    }
    parts_.clear();
    // These pointers lead into the parts just let go. If nothing is listed they stay empty, which
    // selectionChanged() allows for.
    rows_.clear();
    columnsScroll_ = nullptr;

    if (model_.nothingListed()) {
        // The line centred in a box as wide as the content and at least 80 points high.
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("sheet.noMatch"));
        box->setMinimumHeight(80);
        auto* centre = new QVBoxLayout(box);
        centre->setContentsMargins(0, 0, 0, 0);
        auto* none = new wendrix::InkText(qstr(Words::settingsNoMatch(stdstr(query_))), wendrix::qFont(wendrix::Font::bodyText),
                                          wendrix::Ink::tertiary(), 1, box);
        none->setObjectName(QStringLiteral("sheet.noMatchText"));
        none->setAlignment(Qt::AlignHCenter);
        centre->addWidget(none, 0, Qt::AlignCenter);
        parts_.push_back(box);
    } else {
        parts_.push_back(makeColumns());
    }
    // Added after either branch, so the user's entries can also stand below the line that says
    // nothing matched.
    if (!model_.yours().empty()) parts_.push_back(makeYours());
    for (QWidget* part : parts_) {
        body_->addWidget(part);
        // A child added to a sheet that is already on screen does not appear at once by itself.
        part->show();
    }

    // A blank in place of empty text leaves the hint a line to measure, so the footer keeps its
    // height.
    hint_->setText(model_.showsHint() ? qstr(Words::sheetMore()) : QStringLiteral(" "));
    close_->setText(qstr(closeText(controller_.settings(), keys_)));
    // New rows start unlit, so the model's selection has to be applied to them once they are all
    // in place.
    selectionChanged();
}

} // namespace fenro
