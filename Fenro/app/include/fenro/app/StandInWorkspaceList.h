#pragma once

#include <QWidget>

namespace fenro {

class FenroModel;

// Stands in for the panel's list of saved workspaces until it is built: it shows nothing and
// takes no space.
class StandInWorkspaceList : public QWidget {
public:
    explicit StandInWorkspaceList(FenroModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
};

} // namespace fenro
