#pragma once

#include "wendrix/system/Binding.h"
#include "wendrix/lists/ListLayout.h"
#include "wendrix/basics/ListSelection.h"
#include "wendrix/lists/SelectableListKeys.h"
#include "wendrix/lists/SelectableListSettings.h"
#include "wendrix/views/lists/ListKeyFilter.h"

#include <functional>
#include <utility>

namespace wendrix {

// The kit's keys for any list widget over a `ListSelection`: every key that changes the selection
// reads it through `selection` and writes the result back; `focus` follows the list's keyboard
// focus; `tickable` says which rows Select All and Space may tick or select; the actions run on
// Return, Delete and Space (an empty one lets its key pass on); `layout` decides the arrows.
template <class ID, class Hash = std::hash<ID>>
struct SelectableList {
    Binding<ListSelection<ID, Hash>> selection;
    Binding<bool> focus;
    std::function<bool(const ID&)> tickable;
    std::function<void()> onReturn;
    std::function<void()> onDelete;
    std::function<void()> onSpace;
    ListLayout layout = ListLayout::column();

    SelectableListSettings<ID> settings() const { return {tickable, onReturn, onDelete, onSpace, layout}; }

    // Gives `list` these keys; the returned filter lives as the list's child.
    ListKeyFilter* attach(QWidget* list) const {
        const SelectableListSettings<ID> rules = settings();
        const Binding<ListSelection<ID, Hash>> shared = selection;
        auto wants = [rules, shared](const ListKey& key) { return SelectableListKeys::decide(key, rules, shared()).handled(); };
        auto handle = [rules, shared](const ListKey& key) {
            ListSelection<ID, Hash> now = shared();
            const ListKeyAction action = SelectableListKeys::handle(key, rules, now);
            if (action.changesSelection()) shared.set(now);
            return action.handled();
        };
        auto selectAll = [rules, shared] {
            ListSelection<ID, Hash> now = shared();
            SelectableListKeys::apply(ListKeyAction{ListKeyAction::Kind::selectAll}, rules, now);
            shared.set(now);
        };
        return new ListKeyFilter(list, wants, handle, selectAll, focus);
    }
};

// Gives `list` the kit's list keys (see `SelectableList`) and returns it.
template <class ID, class Hash = std::hash<ID>>
QWidget* selectableList(QWidget* list, Binding<ListSelection<ID, Hash>> selection, Binding<bool> focus,
                        std::function<bool(const ID&)> tickable, std::function<void()> onReturn, std::function<void()> onDelete,
                        std::function<void()> onSpace, ListLayout layout) {
    SelectableList<ID, Hash>{std::move(selection), std::move(focus), std::move(tickable), std::move(onReturn),
                             std::move(onDelete),  std::move(onSpace), layout}
        .attach(list);
    return list;
}

} // namespace wendrix
