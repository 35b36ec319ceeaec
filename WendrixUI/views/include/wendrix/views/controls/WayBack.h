#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace wendrix {

// "Changed your mind?" and a "Put Back" link that runs `run`. Without `run` the row keeps its
// place but cannot be seen, read or pressed.
class WayBack : public QWidget {
public:
    explicit WayBack(std::function<void()> run, QWidget* parent = nullptr);

    // None without `run`.
    QAbstractButton* putBackButton() const { return button_; }

private:
    QAbstractButton* button_ = nullptr;
};

} // namespace wendrix
