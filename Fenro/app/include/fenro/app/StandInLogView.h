#pragma once

#include <QWidget>

namespace fenro {

// Stands in for the log window's content until the log view is built: the window's title only.
class StandInLogView : public QWidget {
public:
    explicit StandInLogView(QWidget* parent = nullptr);
};

} // namespace fenro
