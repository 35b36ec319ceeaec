#pragma once

#include "wendrix/motion/Animator.h"
#include "wendrix/views/motion/LoopAnimation.h"
#include "wendrix/views/motion/LoopLayer.h"
#include "platform/MainQueue.h"

#include <QMetaObject>
#include <QWidget>

#include <functional>
#include <optional>

namespace wendrix {

// The host of a decoration that loops (a pulsing dot or glyph, flowing dashes, a stream, a
// breathing shape, a turning ring): it draws one layer through its drawing function and runs the
// loop only while it can be seen: its window is shown, not minimized, exposed and not covered
// (`WindowVisibility`), motion is not reduced and the time limit has not passed. A running loop
// repaints the view on the animator's frames; a loop that may not run has no frame callback.
// Mouse events pass through it to whatever lies beneath. Main thread only.
class LoopLayerView : public QWidget {
    Q_OBJECT

public:
    // The key the loop runs under.
    static constexpr const char* loopKey = "wendrix.loop";

    using Draw = std::function<void(LoopLayerView&)>;

    // Does not start the loop: that waits until its window can be seen.
    LoopLayerView(LoopLayer layer, std::optional<LoopAnimation> loop, bool reduceMotion, QWidget* parent = nullptr);
    ~LoopLayerView() override;

    LoopLayer& loopLayer() { return layer_; }
    const LoopLayer& loopLayer() const { return layer_; }

    const std::optional<LoopAnimation>& loop() const { return loop_; }
    // Clears `expired` and syncs with a restart.
    void setLoop(std::optional<LoopAnimation> loop);

    const std::optional<double>& stopsAfter() const { return stopsAfter_; }
    // Kept for the next time the loop is added.
    void setStopsAfter(std::optional<double> seconds) { stopsAfter_ = seconds; }

    bool expired() const { return expired_; }
    void setExpired(bool expired) { expired_ = expired; }
    bool hasDeadline() const { return deadline_.has_value(); }

    bool reduceMotion() const { return reduceMotion_; }
    // A changed value syncs without a restart.
    void setReduceMotion(bool reduce);

    // Replaces the drawing and redraws.
    void setDraw(Draw draw);

    // The loop runs under `loopKey`.
    bool isLooping() const;
    // Seconds since the running loop was added; none when it does not run.
    std::optional<double> loopTime() const;

    // Adds or removes the loop as the rules say; a restart first removes it and drops the
    // deadline.
    void sync(bool restart);
    // Lays the layer over the view and runs the drawing in the view's look.
    void redraw();

    // The layer as it shows now: its model values, or the running loop's.
    LoopLayer presentation() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool mayRun() const;
    void watchWindow();
    void syncSoon();
    void onFrame();

    LoopLayer layer_;
    std::optional<LoopAnimation> loop_;
    std::optional<double> stopsAfter_;
    bool expired_ = false;
    std::optional<platform::MainQueue::TaskId> deadline_;
    platform::MainQueue* deadlineQueue_ = nullptr;
    bool reduceMotion_;
    Draw draw_;
    QMetaObject::Connection observer_;
    QWidget* watched_ = nullptr;

    std::optional<Animator::Id> run_;
    double runStart_ = 0;
    double lastPaint_ = -1;
    int drawnAppearance_ = -1;
};

} // namespace wendrix
