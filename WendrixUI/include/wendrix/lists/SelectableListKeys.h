#pragma once

#include "wendrix/lists/ListKey.h"
#include "wendrix/lists/ListKeyAction.h"
#include "wendrix/basics/ListSelection.h"
#include "wendrix/lists/SelectableListSettings.h"

namespace wendrix {

// The keys of a list that keeps a `ListSelection`: the arrows move (Shift extends, Ctrl goes to
// the first or the last row), Ctrl+A selects every tickable row and Ctrl+Shift+A none, Space ticks
// the current row of a tick list, Return and the delete keys run the list's actions, and Escape
// narrows a highlight to the current row. The arrows, A and the delete keys act on auto-repeat
// too; Space, Return and Escape only when the key goes down.
namespace SelectableListKeys {

template <class ID, class Hash>
ListKeyAction decide(const ListKey& key, const SelectableListSettings<ID>& settings, const ListSelection<ID, Hash>& selection) {
    using Kind = ListKeyAction::Kind;
    const auto moving = [&](long signedStep) {
        if (key.control) return ListKeyAction{Kind::moveToEnd, 0, signedStep < 0, key.shift};
        return ListKeyAction{Kind::move, signedStep, false, key.shift};
    };
    switch (key.key) {
    case ListKey::Key::up:
    case ListKey::Key::down: {
        const auto step = settings.layout.verticalStep();
        if (!step) return {};
        return moving(key.key == ListKey::Key::up ? -*step : *step);
    }
    case ListKey::Key::left:
    case ListKey::Key::right:
        if (!settings.layout.movesAcross()) return {};
        return moving(key.key == ListKey::Key::left ? -1 : 1);
    case ListKey::Key::a:
        if (!key.control) return {};
        return ListKeyAction{key.shift ? Kind::selectNone : Kind::selectAll};
    case ListKey::Key::space:
        if (key.repeat) return {};
        if (selection.kind() == ListSelection<ID, Hash>::Kind::ticks && selection.current()) {
            const ID& current = *selection.current();
            if (settings.mayTick(current) || selection.selected().count(current)) return ListKeyAction{Kind::toggleCurrent};
            return ListKeyAction{Kind::nothing};
        }
        return settings.onSpace ? ListKeyAction{Kind::runSpace} : ListKeyAction{};
    case ListKey::Key::returnKey:
        if (key.repeat || !settings.onReturn) return {};
        return ListKeyAction{Kind::runReturn};
    case ListKey::Key::escape:
        if (key.repeat) return {};
        if (selection.kind() == ListSelection<ID, Hash>::Kind::highlight && selection.selected().size() > 1)
            return ListKeyAction{Kind::selectNone};
        return {};
    default:
        break;
    }
    if (key.isDelete()) return settings.onDelete ? ListKeyAction{Kind::runDelete} : ListKeyAction{};
    return {};
}

// Carries out `action` on `selection`, or runs the action it names.
template <class ID, class Hash>
void apply(const ListKeyAction& action, const SelectableListSettings<ID>& settings, ListSelection<ID, Hash>& selection) {
    using Kind = ListKeyAction::Kind;
    switch (action.kind) {
    case Kind::passOn:
    case Kind::nothing: return;
    case Kind::move: selection.move(action.step, action.extending); return;
    case Kind::moveToEnd: selection.moveToEnd(action.toFirst, action.extending); return;
    case Kind::selectAll: selection.selectAll([&](const ID& id) { return settings.mayTick(id); }); return;
    case Kind::selectNone: selection.selectNone(); return;
    case Kind::toggleCurrent:
        if (selection.current()) selection.toggle(*selection.current());
        return;
    case Kind::runReturn: settings.onReturn(); return;
    case Kind::runDelete: settings.onDelete(); return;
    case Kind::runSpace: settings.onSpace(); return;
    }
}

// Decides and carries out a key: what it did, so a caller writes `selection` back when the
// selection changed and lets a passed-on key reach the views around the list.
template <class ID, class Hash>
ListKeyAction handle(const ListKey& key, const SelectableListSettings<ID>& settings, ListSelection<ID, Hash>& selection) {
    const ListKeyAction action = decide(key, settings, selection);
    apply(action, settings, selection);
    return action;
}

} // namespace SelectableListKeys

} // namespace wendrix
