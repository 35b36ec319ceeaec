#pragma once

#include "fenro/IgnoredApp.h"
#include "fenro/app/AppIcon.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;

namespace fenro {

class FlowRow;

// A titled list of applications as chips: the title in the row-title font with "Add App" at the
// trailing edge, then the applications' chips in list order flowing onto lines, or "No apps yet".
// "Add App" asks for applications in the open panel and adds each one chosen (with the scope
// `keys`); a chip's × removes its application by bundle identifier. The list shown is the one
// given; the caller's edits decide what changes.
class AppChips : public QWidget {
public:
    using Add = std::function<void(const IgnoredApp& app)>;
    using Remove = std::function<void(const std::string& bundleId)>;
    // Asks the user for files; true asks for applications. Empty when cancelled.
    using Open = std::function<std::vector<std::filesystem::path>(bool applications)>;

    AppChips(const QString& title, const std::vector<IgnoredApp>& apps, Add add, Remove remove, Open open,
             const AppIcon::Find& find, QWidget* parent = nullptr);

    static constexpr int spacing = 8;

    // The entries to add for the chosen desktop-entry files, in order: unreadable files and
    // entries that are no application are skipped.
    static std::vector<IgnoredApp> chosen(const std::vector<std::filesystem::path>& files, std::string_view locale);

    // What "Add App" does: asks, then adds each application chosen.
    void addApps();

    QAbstractButton* addButton() const { return add_; }
    // The chips, or none while the list is empty.
    FlowRow* chips() const { return chips_; }

private:
    Add onAdd_;
    Open open_;
    QAbstractButton* add_;
    FlowRow* chips_ = nullptr;
};

} // namespace fenro
