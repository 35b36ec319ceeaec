/*
 * Shows the custom layouts as a list of rows with an add button below, and opens a separate sheet
 * to make or change one. The rows are thrown away and built again from the settings at each
 * settings or conflict signal, so none of them has to be kept in step. Adding and changing both
 * end in a draft passed to setEditing, which replaces the open sheet. Removing goes to the model
 * directly and hands its result to the undo binding.
 */
#include "fenro/app/settings/layouts/YourLayoutsCard.h"

#include "fenro/words/Words.h"
#include "fenro/app/controls/EditorSheet.h"
#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/settings/layouts/LayoutEditor.h"
#include "fenro/app/settings/layouts/YourLayoutRow.h"
#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/InkText.h"
#include "wendrix/views/controls/PillButton.h"
#include "wendrix/views/paint/QtTokens.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <random>
#include <unordered_set>

namespace fenro {

namespace {

using platform::qt::qstr;

// The device is made on the first call and shared by later ones. A plain function fits the card's
// random member, which addLayout passes on when it needs a new id.
std::uint32_t systemRandom() {
    static std::random_device device;
    return device();
}

} // namespace

YourLayoutsCard::YourLayoutsCard(FenroModel& model, wendrix::Binding<std::optional<UndoNote>> undo, QWidget* parent)
    : SettingsCard(qstr(Words::yoursCard()), new QWidget, parent), random(systemRandom), model_(model), undo_(std::move(undo)) {
    setObjectName(QStringLiteral("yourLayoutsCard"));
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SettingsCard::spacing);
    // A layout of its own for what rebuild() replaces, so the add button below is left in place.
    list_ = new QVBoxLayout;
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(0);
    column->addLayout(list_);
    auto* buttons = new QHBoxLayout;
    add_ = new wendrix::PillButton(qstr(Words::yoursAdd()), true, false, content());
    add_->setObjectName(QStringLiteral("yourLayoutsCard.add"));
    connect(add_, &QAbstractButton::clicked, this, [this] { addLayout(); });
    buttons->addWidget(add_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(&model_, &FenroModel::settingsChanged, this, [this] { rebuild(); });
    connect(&model_, &FenroModel::yourConflictsChanged, this, [this] { rebuild(); });
    rebuild();
}

YourLayoutsCard::~YourLayoutsCard() {
    // The sheet is a window of its own: it goes with the card that opened it.
    if (sheet_) delete sheet_.data();
}

void YourLayoutsCard::rebuild() {
    // The old rows go once the event that changed the settings is over: it may have come from one.
    for (QWidget* widget : shown_) {
        // deleteLater leaves the widget alive until control is back in the event loop, so it is
        // taken out of the layout and hidden now; otherwise old and new rows would show together.
        list_->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    // These still point at widgets that are about to be deleted, so they are emptied before the
    // new ones are made.
    shown_.clear();
    rows_.clear();
    none_ = nullptr;

    const auto& layouts = model_.settings().customLayouts;
    if (layouts.empty()) {
        none_ = new wendrix::InkText(qstr(Words::yoursNone()), wendrix::qFont(wendrix::Font::detail), wendrix::Ink::secondary(), 0,
                                     content());
        none_->setObjectName(QStringLiteral("yourLayoutsCard.none"));
        list_->addWidget(none_);
        shown_.push_back(none_);
    } else {
        for (const CustomLayout& layout : layouts) {
            // The callbacks hold copies, since layout refers into the settings, which can change
            // before a click. Editing needs the whole layout for its draft; removing needs the id
            // alone.
            const std::string id = layout.id;
            auto* row = new YourLayoutRow(
                model_, layout, [this, layout] { edit(layout); }, [this, id] { remove(id); }, content());
            list_->addWidget(row);
            shown_.push_back(row);
            rows_.push_back(row);
        }
        auto* limits = new wendrix::InkText(qstr(Words::yoursLimits()), wendrix::qFont(wendrix::Font::detail),
                                            wendrix::Ink::tertiary(), 0, content());
        limits->setObjectName(QStringLiteral("yourLayoutsCard.limits"));
        list_->addWidget(limits);
        shown_.push_back(limits);
    }

    // With no layouts the add button is prominent; at maxLayouts it is disabled and its tooltip
    // gives the limit. Below the limit the empty string takes an earlier tooltip away.
    const bool full = layouts.size() >= FenroSettings::maxLayouts;
    add_->setProminent(layouts.empty());
    add_->setEnabled(!full);
    add_->setToolTip(full ? qstr(Words::yoursAtMost(std::int64_t(FenroSettings::maxLayouts))) : QString());
}

// Gathers the ids and names in use for the choice of a new id and a new name. The new layout is
// only a draft at this point: nothing is written to the settings here.
void YourLayoutsCard::addLayout() {
    std::unordered_set<std::string> ids;
    std::vector<std::string> names;
    for (const CustomLayout& layout : model_.settings().customLayouts) {
        ids.insert(layout.id);
        names.push_back(layout.name);
    }
    setEditing(LayoutDraft::fresh(CustomLayout::newId(ids, random), Words::yoursNewName(names)));
}

void YourLayoutsCard::edit(const CustomLayout& layout) { setEditing(LayoutDraft::fromLayout(layout)); }

// The list is not touched here; it follows when the model signals the change.
void YourLayoutsCard::remove(const std::string& id) { undo_.set(model_.edits().deleteLayoutOfYours(id)); }

// Opens the sheet for a draft, or closes it when given nullopt. A sheet already open is dismissed
// first, so there is one at most. The callback given to the editor leads back here with nullopt,
// so this can run again from inside the editor.
void YourLayoutsCard::setEditing(std::optional<LayoutDraft> draft) {
    if (sheet_) {
        sheet_->dismiss();
        sheet_ = nullptr;
        editor_ = nullptr;
    }
    editing_ = std::move(draft);
    if (!editing_) return;
    auto* editor = new LayoutEditor(model_, *editing_, [this] { setEditing(std::nullopt); });
    editor_ = editor;
    // The save and cancel callbacks hold the bare editor pointer, so they may run only while the
    // editor exists.
    sheet_ = new EditorSheet(this, editor, wendrix::Accent(model_.context().accent()),
                             EditorSheet::Keys{[editor] { editor->save(); }, [editor] { editor->cancel(); },
                                               [this] {
                                                   // Closed some other way: nothing changes.
                                                   sheet_ = nullptr;
                                                   editor_ = nullptr;
                                                   editing_.reset();
                                               }});
    sheet_->show();
}

} // namespace fenro
