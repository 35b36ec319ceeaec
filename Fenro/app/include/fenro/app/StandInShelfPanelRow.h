#pragma once

#include <QWidget>

namespace fenro {

class FenroModel;

// Stands in for the shelf's row of the panel's main page until it is built: it shows nothing and
// takes no space.
class StandInShelfPanelRow : public QWidget {
public:
    explicit StandInShelfPanelRow(FenroModel& model, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
};

} // namespace fenro
