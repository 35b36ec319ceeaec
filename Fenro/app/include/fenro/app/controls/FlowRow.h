#pragma once

#include "fenro/app/controls/Flow.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace fenro {

// Items in display order, each shown by the view `content` makes of it and laid out by a `Flow`
// 6 points apart; each view carries its item's identity as its object name.
class FlowRow : public QWidget {
public:
    static constexpr double spacing = 6;

    template <typename Item>
    FlowRow(const std::vector<Item>& items, const std::function<QString(const Item&)>& identity,
            const std::function<QWidget*(const Item&)>& content, QWidget* parent = nullptr)
        : QWidget(parent), flow_(new Flow(spacing, this)) {
        setObjectName(QStringLiteral("flowRow"));
        for (const Item& item : items) {
            QWidget* view = content(item);
            view->setObjectName(identity(item));
            flow_->addWidget(view);
        }
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    Flow* flow() const { return flow_; }

private:
    Flow* flow_;
};

} // namespace fenro
