#pragma once

#include "platform/Applications.h"
#include "platform/RunningApp.h"
#include "platform/ScreenSource.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/views/filetools/SelectionLook.h"
#include "wendrix/views/filetools/SelectionView.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace wendrix {

// Lets the user drag out a rectangle on any screen and hands it to the caller. For one pick at a
// time it lays an overlay over every screen, above everything, with a crosshair; the keyboard is
// grabbed so Escape arrives without activating anything. A pick ends on release of the button
// (with the rectangle, clipped to the screens, when at least 4 × 4), on Escape, a right-click or
// `cancel` (with nothing); then the application that was in front is brought back and the caller
// called once. Rectangles are in the global top-left space.
class AreaSelector : public QObject {
public:
    using Done = std::function<void(std::optional<Rect>)>;

    // The time a rectangle waits, so the overlays are gone from the screen before the caller acts.
    static constexpr double settleSeconds = 0.09;

    // Both services must outlive the selector and a rectangle's 0.09 s wait after it.
    AreaSelector(platform::ScreenSource& screens, platform::Applications& applications);
    // Destroying the selector mid-pick finishes the pick with nothing at once.
    ~AreaSelector() override;

    // Starts a pick; `done` is called once with its outcome. During a pick, `done` gets nothing at
    // once and the running pick goes on.
    void pick(SelectionLook look, Done done);
    // Ends a running pick with nothing; nothing while idle.
    void cancel();

    bool picking() const { return static_cast<bool>(done_); }
    // The overlays of the running pick, one per screen in the screens' order.
    const std::vector<SelectionView*>& views() const { return views_; }
    // The application in front when the latest pick started.
    const std::optional<platform::RunningApp>& previousApp() const { return previousApp_; }

    // Whether overlays need a still copy of their screen under them; by default asks X11 for a
    // compositor. Tests set their own.
    std::function<bool()> needsBackdrop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(Point p);
    void update(Point p);
    void end(Point p);
    void finish(std::optional<Rect> result, bool settle = true);

    platform::ScreenSource& screens_;
    platform::Applications& applications_;
    Done done_;
    std::vector<SelectionView*> views_;
    std::vector<Rect> frames_;
    std::optional<Point> start_;
    std::optional<platform::RunningApp> previousApp_;
    bool monitoring_ = false;
    bool cursorPushed_ = false;
    QWidget* grabber_ = nullptr;
};

} // namespace wendrix
