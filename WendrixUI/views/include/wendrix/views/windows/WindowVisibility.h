#pragma once

#include <QObject>

class QWidget;
class QWindow;

namespace wendrix {

// Whether a top-level window can be seen: shown, not minimized, exposed and not fully covered.
// `changed` tells, for a watched window, that any of these may have changed; listeners read
// `canBeSeen` again. One source is current for the process: the Qt one unless another is
// installed (the test harness installs a fake). One for the process, as the windowing system's
// word on the application's windows is.
class WindowVisibility : public QObject {
    Q_OBJECT

public:
    ~WindowVisibility() override;

    virtual bool canBeSeen(const QWidget* window) const = 0;

    // Starts telling changes of `window` (showing, hiding, closing, minimizing, restoring, being
    // exposed or covered); watching a window twice is watching it once.
    void watch(QWidget* window);

    static WindowVisibility& current();
    // Makes `source` current; none goes back to the Qt one. The caller keeps it alive.
    static void install(WindowVisibility* source);

Q_SIGNALS:
    void changed(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void tell(QWidget* window) { Q_EMIT changed(window); }
    // Called once when the platform window of a watched window is first watched.
    virtual void watchingHandle(QWidget* window, QWindow* handle) {
        (void)window;
        (void)handle;
    }
    // The watched window a platform window belongs to; none for others.
    static QWidget* owner(const QWindow* handle);

private:
    void watchHandle(QWidget* window);
};

} // namespace wendrix
