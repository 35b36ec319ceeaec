#pragma once

#include "fenro/CustomLayout.h"
#include "wendrix/views/Binding.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace fenro {

// Stands in for the tiles of the layouts of yours until they are built: the group's title over
// nothing. It keeps the layouts it was given, the hovered binding and the action, and never
// calls them.
class StandInYoursTiles : public QWidget {
public:
    using Hovered = wendrix::Binding<std::optional<CustomLayout>>;

    StandInYoursTiles(const QString& title, std::vector<CustomLayout> layouts, Hovered hovered,
                      std::function<void(const CustomLayout&)> action, QWidget* parent = nullptr);

    const std::vector<CustomLayout>& layouts() const { return layouts_; }

private:
    std::vector<CustomLayout> layouts_;
    Hovered hovered_;
    std::function<void(const CustomLayout&)> action_;
};

} // namespace fenro
