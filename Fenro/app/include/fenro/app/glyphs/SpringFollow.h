#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace fenro {

// A number a widget draws with that moves to each new target with the kit's spring (its short
// form under reduced motion), at once while the widget is drawn off screen; the widget repaints
// on every step. Main thread.
class SpringFollow {
public:
    explicit SpringFollow(double value) : value_(value) {}
    ~SpringFollow();
    SpringFollow(const SpringFollow&) = delete;
    SpringFollow& operator=(const SpringFollow&) = delete;

    double value() const { return value_; }
    // Starts towards `target` from where it stands now.
    void follow(QWidget& widget, double target);
    // Stops and stands at `value` at once.
    void jump(QWidget& widget, double value);

private:
    void stop();

    double value_;
    std::optional<std::uint64_t> run_;
};

} // namespace fenro
