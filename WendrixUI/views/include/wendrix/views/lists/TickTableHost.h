#pragma once

#include "wendrix/lists/TickTable.h"
#include "wendrix/lists/TickTableCoordinator.h"
#include "wendrix/views/lists/TickTableContent.h"
#include "wendrix/views/lists/TickTableView.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace wendrix {

// A tick table over rows of any id type: makes the table from the first description (with a
// fixed row height when it has one, for good), and takes every later description through the
// table's coordinator. The table belongs to `parent` like any widget; once it is gone, updates do
// nothing.
template <class ID, class Hash = std::hash<ID>>
class TickTableHost {
public:
    using Description = TickTable<ID, TickTableContent, Hash>;
    using Coordinator = TickTableCoordinator<ID, TickTableContent, Hash>;

    explicit TickTableHost(const Description& first, QWidget* parent = nullptr) {
        auto coordinator = Coordinator::forDescription(first);
        coordinator_ = coordinator.get();
        view_ = new TickTableView(first.rowHeight, parent);
        view_->adopt(std::move(coordinator));
        coordinator_->attach(*view_, first);
    }

    TickTableView* view() const { return view_; }
    // None once the table is gone.
    Coordinator* coordinator() const { return view_ ? coordinator_ : nullptr; }

    void update(const Description& next) {
        if (view_) coordinator_->update(next);
    }

private:
    QPointer<TickTableView> view_;
    Coordinator* coordinator_ = nullptr;
};

} // namespace wendrix
