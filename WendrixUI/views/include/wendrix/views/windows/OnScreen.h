#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace wendrix {

// Tells its owner whether the window holding a view can be seen: shown, not minimized, exposed and
// not fully covered (as the current `WindowVisibility` source answers). `changed` gets each new
// answer once, never the same twice in a row, always on a later pass of the kit's main queue; the
// first answer after the view lands in a visible window is true, and a closing window answers
// false. It draws nothing and takes no clicks; it lives as long as the view.
class OnScreen : public QObject {
public:
    static OnScreen* watch(QWidget* view, std::function<void(bool)> changed);
    ~OnScreen() override;

    // The last answer reported; false before the first.
    bool last() const { return last_; }
    void setChanged(std::function<void(bool)> changed) { changed_ = std::move(changed); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OnScreen(QWidget* view, std::function<void(bool)> changed);
    void follow();
    void report(std::optional<bool> value);

    QWidget* view_;
    QPointer<QWidget> window_;
    std::function<void(bool)> changed_;
    bool last_ = false;
    std::shared_ptr<bool> alive_;
};

} // namespace wendrix
