/*
 * Edits one custom layout in a draft and hands it to the model when the user saves. The controls
 * write into draft_ and then call changed(), which pushes the draft back out to the fields,
 * preview, shortcut and Save button, so draft_ is the one source for what they show. The fields
 * for the layout's kind are a replaceable part of the column: buildKindPart() swaps it when the
 * kind differs, and must run before changed(), which refreshes the fields it made. Changes in the
 * model come in through followModel(), which ends in changed() as well.
 */
#include "fenro/app/settings/layouts/LayoutEditor.h"

#include "fenro/words/Words.h"
#include "fenro/app/settings/layouts/CellPicker.h"
#include "fenro/app/controls/ClosedRange.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/glyphs/LayoutGlyph.h"
#include "fenro/app/controls/NameField.h"
#include "fenro/app/controls/PointsField.h"
#include "wendrix/texts/Copy.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/controls/ChipPicker.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/controls/ShortcutField.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

namespace fenro {

using platform::qt::stdstr;

namespace {

using platform::qt::qstr;

wendrix::InkText* ink(const std::string& text, const wendrix::FontToken& font, const wendrix::DynamicColor& color, int maxLines,
                      const char* name, QWidget* parent) {
    auto* label = new wendrix::InkText(qstr(text), wendrix::qFont(font), color, maxLines, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The layout is made without a parent; the addLayout call that later receives it takes ownership.
QHBoxLayout* row(int spacing) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    return line;
}

// The ranges of the four frame fields: left and top, then width and height.
ClosedRange frameRange(LayoutUnit unit, std::size_t field) {
    // A position stops at 99 percent because a size is at least 1. Each range bounds one field by
    // itself: left 60 and width 60 are both accepted though they add up to 120, so the shape as a
    // whole is checked separately in changed().
    if (unit == LayoutUnit::percent) return field < 2 ? ClosedRange{0, 99} : ClosedRange{1, 100};
    return field < 2 ? ClosedRange{0, 10000} : ClosedRange{1, 10000};
}

} // namespace

// The editor works on its own draft, so the model's layouts stay as they are until save(). The
// model is held by reference and has to outlive the editor.
LayoutEditor::LayoutEditor(FenroModel& model, LayoutDraft draft, std::function<void()> done, QWidget* parent)
    : wendrix::Backdrop(parent), model_(model), draft_(std::move(draft)), done_(std::move(done)) {
    setObjectName(QStringLiteral("layoutEditor"));
    setFixedWidth(sheetWidth);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(16);

    addTitleAndName();
    addKindPicker();
    // The kind's part, built below.
    kindPart_ = new QWidget(this);
    // The empty widget keeps the place between the kind picker and the preview; buildKindPart()
    // finds it in the column and puts the real part there.
    column_->addWidget(kindPart_);
    addPreview();
    addShortcut();
    addButtons();

    // Comes after the add calls, and followModel() comes last: it runs changed(), which uses the
    // glyph, the shortcut field and the Save button without testing them for null.
    buildKindPart();
    connect(&model_, &FenroModel::settingsChanged, this, [this] { followModel(); });
    connect(&model_, &FenroModel::targetAppChanged, this, [this] { followModel(); });
    followModel();
}

LayoutEditor::~LayoutEditor() = default;

// The sheet's title, and the layout's name.
void LayoutEditor::addTitleAndName() {
    column_->addWidget(ink(draft_.isNew ? Words::yoursNewTitle() : Words::yoursChangeTitle(), wendrix::Font::heading,
                           wendrix::Ink::primary(), 1, "layoutEditor.title", this));

    // The name.
    auto* nameRow = row(12);
    nameRow->addWidget(ink(Words::yoursName(), wendrix::Font::rowTitle, wendrix::Ink::primary(), 1, "layoutEditor.nameLabel", this));
    name_ = new NameField(qstr(Words::yoursName()), qstr(draft_.name), this);
    name_->setObjectName(QStringLiteral("layoutEditor.name"));
    // Connected after the field was given the draft's name, so filling it in doesn't count as an
    // edit. changed() doesn't write the name back, which leaves the text under the user's cursor
    // alone.
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
        draft_.name = stdstr(text);
        changed();
    });
    nameRow->addWidget(name_, 1);
    column_->addLayout(nameRow);
}

// The kind of layout; the part of the kind follows it.
void LayoutEditor::addKindPicker() {
    std::vector<LayoutDraft::Kind> kinds(LayoutDraft::kinds().begin(), LayoutDraft::kinds().end());
    auto* kind = new wendrix::ChipPicker<LayoutDraft::Kind>(
        qstr(Words::yoursKind()), kinds,
        wendrix::Binding<LayoutDraft::Kind>{[this] { return draft_.kind; },
                                            [this](const LayoutDraft::Kind& k) {
                                                // The order matters: buildKindPart() reads the new
                                                // kind from the draft, and changed() then refreshes
                                                // the fields just built instead of those of the
                                                // previous kind.
                                                draft_.kind = k;
                                                buildKindPart();
                                                changed();
                                            }},
        [](const LayoutDraft::Kind& k) { return qstr(Words::yoursKind(LayoutDraft::rawValue(k))); }, this);
    kind->setObjectName(QStringLiteral("layoutEditor.kind"));
    auto* kindRow = row(0);
    kindRow->addWidget(kind);
    kindRow->addStretch(1);
    column_->addLayout(kindRow);
}

// The preview, and Use the Front Window with its detail.
void LayoutEditor::addPreview() {
    auto* preview = row(12);
    // The command and the flag are the same ones changed() passes in its face; what varies in the
    // preview is the draft's shape.
    glyph_ = new LayoutGlyph(Command::full, true, draft_.shape(), this);
    glyph_->setObjectName(QStringLiteral("layoutEditor.glyph"));
    glyph_->setFixedSize(66, 44);
    preview->addWidget(glyph_);
    auto* front = new QVBoxLayout;
    front->setSpacing(4);
    useFront_ = new wendrix::PillButton(qstr(Words::yoursUseFront()), false, false, this);
    useFront_->setObjectName(QStringLiteral("layoutEditor.useFront"));
    connect(useFront_, &QAbstractButton::clicked, this, [this] { useFrontWindow(); });
    auto* frontButton = row(0);
    frontButton->addWidget(useFront_);
    frontButton->addStretch(1);
    front->addLayout(frontButton);
    // Starts empty; followModel() fills it in before the constructor returns.
    useFrontDetail_ = ink({}, wendrix::Font::detail, wendrix::Ink::tertiary(), 0, "layoutEditor.useFrontDetail", this);
    front->addWidget(useFrontDetail_);
    preview->addLayout(front, 1);
    column_->addLayout(preview);
}

// The layout's shortcut.
void LayoutEditor::addShortcut() {
    auto* shortcutRow = row(12);
    shortcutRow->addWidget(
        ink(Words::yoursShortcut(), wendrix::Font::rowTitle, wendrix::Ink::primary(), 1, "layoutEditor.shortcutLabel", this));
    shortcutRow->addStretch(1);
    // The field gets the clash state at construction and again from changed(), since a clash can
    // appear or go when either the draft or the settings change.
    shortcut_ = new wendrix::ShortcutField(qstr(Words::yoursShortcut()), draft_.shortcut, clashes(), model_.settings().anyKeys,
                                           [this](std::optional<wendrix::Shortcut> shortcut) {
                                               draft_.shortcut = shortcut;
                                               changed();
                                           },
                                           model_.services().keyFields, this);
    shortcut_->setObjectName(QStringLiteral("layoutEditor.shortcut"));
    shortcutRow->addWidget(shortcut_);
    column_->addLayout(shortcutRow);
}

// Cancel and Save.
void LayoutEditor::addButtons() {
    auto* buttons = row(8);
    buttons->addStretch(1);
    auto* cancelButton = new wendrix::PillButton(qstr(Words::fileCancel()), false, false, this);
    cancelButton->setObjectName(QStringLiteral("layoutEditor.cancel"));
    connect(cancelButton, &QAbstractButton::clicked, this, [this] { cancel(); });
    buttons->addWidget(cancelButton);
    save_ = new wendrix::PillButton(qstr(Words::yoursSave()), true, false, this);
    save_->setObjectName(QStringLiteral("layoutEditor.save"));
    connect(save_, &QAbstractButton::clicked, this, [this] { save(); });
    buttons->addWidget(save_);
    column_->addLayout(buttons);
}

// Worked out afresh from the current settings and system on each call, with nothing cached, so a
// shortcut taken elsewhere shows up at the next changed().
bool LayoutEditor::clashes() const { return draft_.clashes(model_.settings(), model_.system()); }

// Builds the fields for the draft's kind and swaps them in for the previous part. It doesn't fill
// in the derived state, such as whether tooBig_ shows, so callers follow it with changed() or
// followModel().
void LayoutEditor::buildKindPart() {
    // With the same kind the existing fields stay, and the changed() that follows just refreshes
    // their values.
    if (builtKind_ == draft_.kind) return;
    builtKind_ = draft_.kind;
    // These pointers lead into the old part, which is about to be deleted. Clearing them keeps
    // changed() off dead widgets, and the null ones tell it which controls the new kind lacks: the
    // grid has no tooBig_, the other kinds have no picker_.
    fields_.clear();
    picker_ = nullptr;
    tooBig_ = nullptr;
    auto* part = new QWidget(this);
    part->setObjectName(QStringLiteral("layoutEditor.part.") + qstr(std::string(LayoutDraft::rawValue(draft_.kind))));
    auto* stack = new QVBoxLayout(part);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);

    if (draft_.kind == LayoutDraft::Kind::grid) {
        auto* sizes = row(12);
        // Makes one labelled number field for the grid. The binding inside is used long after this
        // function returns, so it captures `columns` by value and reaches the draft through
        // `this`.
        auto sizeField = [this, part, sizes](const std::string& label, bool columns) {
            sizes->addWidget(ink(label, wendrix::Font::detail, wendrix::Ink::secondary(), 1, "layoutEditor.sizeLabel", part));
            auto* field = new PointsField(
                qstr(label),
                wendrix::Binding<std::int64_t>{[this, columns] { return std::int64_t(columns ? draft_.cell.columns : draft_.cell.rows); },
                                               [this, columns](const std::int64_t& n) {
                                                   if (columns) draft_.setColumns(int(n));
                                                   else draft_.setRows(int(n));
                                                   changed();
                                               }},
                {1, CustomLayout::maxGrid}, part);
            field->setObjectName(columns ? QStringLiteral("layoutEditor.columns") : QStringLiteral("layoutEditor.rows"));
            sizes->addWidget(field);
            fields_.push_back(field);
        };
        sizeField(Words::yoursColumns(), true);
        sizeField(Words::yoursRows(), false);
        sizes->addStretch(1);
        stack->addLayout(sizes);
        // The picker and the two size fields edit the same draft_.cell. A change in one reaches
        // the others through changed(), which refreshes them all.
        picker_ = new CellPicker(wendrix::Binding<Cell>{[this] { return draft_.cell; },
                                                        [this](const Cell& cell) {
                                                            draft_.cell = cell;
                                                            changed();
                                                        }},
                                 part);
        // The height depends on the number of rows, so changed() sets it again after an edit.
        picker_->setFixedHeight(CellPicker::heightFor(draft_.cell.rows));
        stack->addWidget(picker_);
        stack->addWidget(ink(Words::yoursGridHint(), wendrix::Font::detail, wendrix::Ink::tertiary(), 0, "layoutEditor.hint", part));
    } else {
        const LayoutUnit unit = draft_.kind == LayoutDraft::Kind::percent ? LayoutUnit::percent : LayoutUnit::points;
        auto* values = row(8);
        // The index i picks the label, the draft's value and the range together, in the order
        // frameRange() expects: 0 and 1 are left and top, 2 and 3 are width and height.
        for (std::size_t i = 0; i < 4; ++i) {
            auto* one = new QVBoxLayout;
            one->setSpacing(3);
            const std::string label = Words::yoursField(std::int64_t(i));
            one->addWidget(ink(label, wendrix::Font::detail, wendrix::Ink::secondary(), 1, "layoutEditor.fieldLabel", part));
            auto* field = new PointsField(
                qstr(label),
                wendrix::Binding<std::int64_t>{[this, unit, i] { return draft_.frameField(unit, i); },
                                               [this, unit, i](const std::int64_t& n) {
                                                   draft_.setFrameField(unit, i, n);
                                                   changed();
                                               }},
                frameRange(unit, i), part);
            field->setObjectName(QStringLiteral("layoutEditor.field.%1").arg(i));
            one->addWidget(field);
            values->addLayout(one);
            fields_.push_back(field);
        }
        auto* unitColumn = new QVBoxLayout;
        // The space on top moves the unit down past the height of the labels, towards the fields
        // themselves.
        unitColumn->setContentsMargins(0, 16, 0, 0);
        unitColumn->addWidget(ink(unit == LayoutUnit::percent ? Words::yoursPercentUnit() : Words::layoutsPointsUnit(),
                                  wendrix::Font::detail, wendrix::Ink::tertiary(), 1, "layoutEditor.unit", part));
        values->addLayout(unitColumn);
        values->addStretch(1);
        stack->addLayout(values);
        stack->addWidget(ink(unit == LayoutUnit::percent ? Words::yoursPercentHint() : Words::yoursPointsHint(),
                             wendrix::Font::detail, wendrix::Ink::tertiary(), 0, "layoutEditor.hint", part));
        // Shown or hidden by changed(), depending on whether the shape is valid.
        tooBig_ = ink(Words::yoursTooBig(), wendrix::Font::detail, wendrix::Ink::danger(), 0, "layoutEditor.tooBig", part);
        stack->addWidget(tooBig_);
    }

    // replaceWidget hands back the old layout item, which the caller then owns. Deleting the item
    // frees the item and not the widget, so the old part is dealt with separately below.
    delete column_->replaceWidget(kindPart_, part);
    // deleteLater waits for the event loop, and until then the old part is still a child of the
    // editor. Hiding it keeps it from being drawn over the new one.
    kindPart_->hide();
    kindPart_->deleteLater();
    kindPart_ = part;
}

// Brings the controls in line with draft_ and the settings. Run it after any change to the draft;
// it reads the draft and never alters it directly.
void LayoutEditor::changed() {
    for (PointsField* field : fields_) field->refresh();
    if (picker_) {
        picker_->setFixedHeight(CellPicker::heightFor(draft_.cell.rows));
        picker_->refresh();
    }
    if (tooBig_) tooBig_->setVisible(!draft_.shape().isValid());
    glyph_->setFace(LayoutGlyph::Face{Command::full, true, draft_.shape()});
    shortcut_->setShortcut(draft_.shortcut);
    shortcut_->setClashes(clashes());
    save_->setEnabled(draft_.isValid());
    // The kind's part, the picker and the warning can change the height, so the surrounding window
    // is fitted again. When the editor is its own window there is no sheet around it to fit.
    if (QWidget* sheet = window(); sheet != this) sheet->adjustSize();
}

// Without a target app there is no window to copy, so the button is disabled and the detail text
// says so. The closing changed() is needed for new settings too, as they can alter the shortcut's
// clashes.
void LayoutEditor::followModel() {
    const auto& target = model_.targetApp();
    useFront_->setEnabled(target.has_value());
    useFrontDetail_->setText(qstr(target ? Words::yoursUseFrontDetail(target->name) : Words::yoursUseFrontNone()));
    changed();
}

void LayoutEditor::save() {
    // The same test that enables the button, repeated here so that an invalid draft can't reach
    // the model by another path.
    if (!draft_.isValid()) return;
    const CustomLayout layout = draft_.customLayout();
    if (draft_.isNew) {
        model_.edits().addLayoutOfYours(layout);
    } else {
        model_.edits().updateLayoutOfYours(layout);
    }
    // Called last, once the model has the layout. The callback may be empty, hence the test.
    if (done_) done_();
}

void LayoutEditor::cancel() {
    if (done_) done_();
}

// Turns the front window's place into a frame for the draft. Each failed step returns before the
// draft is touched, so the user's values stay as they were.
void LayoutEditor::useFrontWindow() {
    const auto place = model_.commands().frontWindowPlace();
    if (!place) return;
    const Desk desk = model_.currentDesk();
    // The place and the desk come from two separate calls, so the index is checked before use:
    // with two displays, 0 and 1 pass and 2 is refused.
    if (place->display >= desk.displays.size()) return;
    const LayoutShape shape = LayoutShape::capture(place->display, desk, model_.settings().layout, place->frame);
    const LayoutShape::Frame* frame = shape.frameValue();
    if (!frame || !shape.isValid()) return;
    draft_.takeFrame(*frame);
    // The frame may call for other fields than those on show, so the part is brought in line with
    // the draft's kind before changed() fills in the values.
    buildKindPart();
    changed();
}

} // namespace fenro
