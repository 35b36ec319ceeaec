#pragma once

#include "fenro/app/controls/MenuButton.h"
#include "fenro/shelf/ShelfRule.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace wendrix {
class PillButton;
}

namespace fenro {

class FenroModel;

// One shelf rule's options as a menu button showing the rule's summary: "Always floats" (ticked
// while the application's windows float), the width a new column starts at and where new windows
// open. Each choice changes the rule through the controller.
class ShelfRuleMenu : public MenuButton {
public:
    ShelfRuleMenu(FenroModel& model, const ShelfRule& rule, QWidget* parent = nullptr);

protected:
    void fill(QMenu& menu) override;

private:
    void change(std::function<void(ShelfRule&)> edit);

    FenroModel& model_;
    ShelfRule rule_;
};

// The content of the shelf tab's Apps card: the explanation and Add App, then one row per rule
// with the application's icon, its name, its options menu and a remove button. Add App is
// disabled once the list is full. The rows are built again when the rules change.
class ShelfAppsCard : public QWidget {
public:
    explicit ShelfAppsCard(FenroModel& model, QWidget* parent = nullptr);

    // Adds a rule for every application picked in the open panel, in the panel's order.
    void addApps();
    // Follows the settings: the rows again when the rules changed, and Add App's state.
    void refresh();

    wendrix::PillButton* addButton() const { return add_; }
    // The rows shown, in the rules' order.
    const std::vector<QWidget*>& rows() const { return rows_; }

private:
    QWidget* row(const ShelfRule& rule);

    FenroModel& model_;
    wendrix::PillButton* add_;
    QVBoxLayout* list_;
    std::vector<QWidget*> rows_;
    std::vector<ShelfRule> shown_;
};

} // namespace fenro
