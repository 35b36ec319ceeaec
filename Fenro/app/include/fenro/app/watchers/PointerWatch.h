#pragma once

#include "fenro/app/watchers/PointerEffects.h"
#include "fenro/app/ports/PointerPort.h"
#include "fenro/pointer/PointerGesture.h"
#include "platform/InputSource.h"
#include "platform/Subscription.h"

#include <cstdint>
#include <vector>

namespace fenro {

class FenroModel;

// Pointer gestures at run time: with the chosen modifier keys held, the window under the pointer
// is thrown to a target of the ring, moved, or resized from its nearest corner. The watcher
// listens to the modifier keys while a gesture kind is on and shortcuts are not paused; to the
// pointer, the mouse buttons, the keyboard and desktop changes only while a gesture is under way.
// It turns each event into one of the gesture machine's and hands what the machine answers to
// the effect step. Every event is handled once: the input stream gives each to either the
// desktop-wide monitors or those of this application's own windows. Main thread.
class PointerWatch final : public PointerPort {
public:
    // The key code of Escape.
    static constexpr std::uint16_t escapeKey = 53;

    struct Services {
        WindowLayer layer;
        platform::ScreenSource& screens;
        platform::MainQueue& queue;
        platform::InputSource& input;
        PreviewPort& preview;
        // Whether anything composes the throw ring's translucent window; none: it is translucent.
        platform::OverlayStacking* stacking = nullptr;
    };

    // The services must outlive the watcher.
    explicit PointerWatch(Services services);
    ~PointerWatch() override;
    PointerWatch(const PointerWatch&) = delete;
    PointerWatch& operator=(const PointerWatch&) = delete;

    // The controller; none (or gone) and no gesture starts.
    void setModel(FenroModel* model);

    void update(const PointerSettings& settings, bool paused) override;
    void cancel() override;

    const PointerGesture& gesture() const { return gesture_; }
    PointerEffects& effects() { return effects_; }
    // Whether the modifier keys are listened to, and the pointer, buttons and keys.
    bool watchingKeys() const { return !keyMonitors_.empty(); }
    bool watchingMoves() const { return !moveMonitors_.empty(); }
    bool watchingDesktops() const { return spaceWatch_.active(); }

private:
    void handle(const platform::InputEvent& event);
    void flagsChanged(const platform::InputEvent& event);
    void send(const PointerGesture::Event& event);
    void refreshMoveMonitors();
    bool underWay() const;
    std::vector<platform::Subscription> install(platform::InputEvent::Mask types);

    Services services_;
    PointerGesture gesture_;
    PointerEffects effects_;
    QPointer<FenroModel> model_;
    std::vector<platform::Subscription> keyMonitors_;
    std::vector<platform::Subscription> moveMonitors_;
    platform::Subscription spaceWatch_;
    // Held weakly by the monitors' handlers.
    std::shared_ptr<PointerWatch*> self_ = std::make_shared<PointerWatch*>(this);
};

} // namespace fenro
