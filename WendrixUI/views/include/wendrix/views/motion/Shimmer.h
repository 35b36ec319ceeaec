#pragma once

#include <QVariant>
#include <QWidget>

#include <optional>

namespace wendrix {

class ShimmerView;

// A bright band that sweeps once across the space it is given each time its trigger changes (not
// when it is made); nothing under reduced motion and nothing at all off screen. Mouse events pass
// through it.
class Shimmer : public QWidget {
public:
    explicit Shimmer(QVariant trigger, QWidget* parent = nullptr);

    void setTrigger(QVariant trigger);
    // The live view; none off screen.
    ShimmerView* shimmerView() const { return view_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    QVariant trigger_;
    std::optional<QVariant> last_;
    ShimmerView* view_ = nullptr;
};

} // namespace wendrix
