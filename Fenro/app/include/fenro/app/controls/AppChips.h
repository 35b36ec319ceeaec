#pragma once

#include "fenro/commands/IgnoredApp.h"
#include "fenro/app/glyphs/AppIcon.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;

namespace fenro {

class FlowRow;

// A titled list of applications as chips: the title in the row-title font with "Add App" at the
// trailing edge, then the applications' chips in list order flowing onto lines, or "No apps yet".
// "Add App" asks for applications (see `AppChooser`) and adds each one chosen, one by one; a
// chip's × removes its application by application id. The list shown is the one given; the
// caller's edits decide what changes.
class AppChips : public QWidget {
public:
    using Add = std::function<void(const IgnoredApp& app)>;
    using Remove = std::function<void(const std::string& appId)>;
    // Asks the user for applications; empty when cancelled.
    using Choose = std::function<std::vector<IgnoredApp>()>;

    AppChips(const QString& title, const std::vector<IgnoredApp>& apps, Add add, Remove remove, Choose choose,
             const AppIcon::Find& find, QWidget* parent = nullptr);

    static constexpr int spacing = 8;

    // What "Add App" does: asks, then adds each application chosen.
    void addApps();

    QAbstractButton* addButton() const { return add_; }
    // The chips, or none while the list is empty.
    FlowRow* chips() const { return chips_; }

private:
    Add onAdd_;
    Choose choose_;
    QAbstractButton* add_;
    FlowRow* chips_ = nullptr;
};

} // namespace fenro
