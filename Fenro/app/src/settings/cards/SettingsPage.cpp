/*
 * Keeps the parts of a settings page in step with the model and supplies layout helpers for
 * building them. Parts register a callback with follow, tied to an owner object. A settingsChanged
 * signal or a keyboard layout change runs refresh, which calls the callbacks of living owners and
 * then lays out and repaints the descendants.
 */
#include "fenro/app/settings/cards/SettingsPage.h"

#include "fenro/controller/model/FenroModel.h"
#include "wendrix/views/lists/UndoLine.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace fenro {

SettingsPage::SettingsPage(FenroModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    connect(&model_, &FenroModel::settingsChanged, this, [this] { refresh(); });
}

bool SettingsPage::event(QEvent* event) {
    if (event->type() == QEvent::KeyboardLayoutChange) refresh();
    return QWidget::event(event);
}

void SettingsPage::follow(QObject* owner, std::function<void()> refresh) {
    followers_.push_back({owner, std::move(refresh)});
}

void SettingsPage::refresh() {
    // Entries whose owner has been destroyed go first, so the list does not grow as parts are
    // rebuilt.
    std::erase_if(followers_, [](const Follower& f) { return f.owner.isNull(); });
    // A refresh may add followers (a part built afresh), which show the settings already: run
    // the ones there now, from a copy the additions cannot move.
    const std::vector<Follower> now = followers_;
    // The owner is tested again because an earlier callback in this same pass may have destroyed
    // it.
    for (const Follower& f : now)
        if (f.owner) f.refresh();
    for (QWidget* child : findChildren<QWidget*>()) {
        child->updateGeometry();
        child->update();
    }
}

QVBoxLayout* SettingsPage::columnOn(QWidget* host, int spacing) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout* SettingsPage::rowOn(QWidget* host, int spacing) {
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* SettingsPage::stack(const std::vector<QWidget*>& widgets, int spacing) {
    auto* host = new QWidget;
    auto* layout = columnOn(host, spacing);
    for (QWidget* w : widgets) layout->addWidget(w);
    return host;
}

// Both directions look the line up at the time of use, so the binding can be made before the line
// exists. While there is none, reading gives an empty note and writing does nothing.
wendrix::Binding<std::optional<UndoNote>> SettingsPage::undoBinding(std::function<wendrix::UndoLine*()> line) {
    return {[line] {
                const wendrix::UndoLine* shown = line();
                return shown ? shown->note() : std::optional<UndoNote>();
            },
            [line](const std::optional<UndoNote>& note) {
                if (wendrix::UndoLine* shown = line()) shown->setNote(note);
            }};
}

} // namespace fenro
