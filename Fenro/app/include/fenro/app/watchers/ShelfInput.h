#pragma once

#include "fenro/app/ports/ShelfInputPort.h"
#include "fenro/shelf/ShelfSwipe.h"
#include "platform/Clock.h"
#include "platform/InputSource.h"
#include "platform/MainQueue.h"
#include "platform/Subscription.h"
#include "wendrix/keys/Shortcut.h"

#include <optional>
#include <string>

namespace fenro {

class FenroModel;

// Two-finger swipes over the shelf. While it is on it watches the modifier keys; while the
// shelf's swipe keys are held exactly (with a shelf running and shortcuts not paused) a scroll tap
// runs, and every scroll it hears moves the shelf of the display under the pointer through the
// swipe tracker, which hands each step to the shelf engine. The scrolls it uses are taken from the
// application under the pointer where the desktop allows. The desktop reports no end of a
// gesture: one on a pad ends `gestureEnd` seconds after its last scroll, with the velocity it had
// at that scroll; any gesture ends when the keys change, with the velocity at that moment, and a
// wheel's steps end it no other way. The engine's spring takes it from there. Main thread.
class ShelfInput final : public ShelfInputPort {
public:
    struct Services {
        platform::InputSource& input;
        platform::MainQueue& queue;
        // The clock the input stamps its events on.
        platform::Clock& clock;
    };

    // How long after its last scroll a gesture on a pad ends.
    static constexpr double gestureEnd = 0.1;

    // The services must outlive the input.
    explicit ShelfInput(Services services);
    ~ShelfInput() override;
    ShelfInput(const ShelfInput&) = delete;
    ShelfInput& operator=(const ShelfInput&) = delete;

    // The controller; while there is none (or it is gone) nothing is used or scrolled.
    void setModel(FenroModel* model) { model_ = model; }

    // On: watches the modifier keys. Off: releases a held swipe (the gesture ends, the tap goes),
    // then stops watching.
    void setEnabled(bool on) override;

    bool enabled() const { return keys_.active(); }
    // The swipe keys are held while a shelf runs and shortcuts are not paused.
    bool held() const { return held_; }
    // The scroll tap running now.
    platform::InputSource::ScrollTap tap() const { return tap_; }
    // The last tap could only listen, or could not be made.
    bool listenOnly() const { return listenOnly_; }
    const ShelfSwipe& swipe() const { return swipe_; }
    // The display whose shelf the running gesture scrolls.
    const std::optional<std::string>& display() const { return display_; }

private:
    void keysChanged(wendrix::Shortcut::Modifiers keys);
    // One scroll while the tap runs; true when it was used.
    bool scrolled(const platform::InputEvent& event);
    void endSwipe(double time);
    void createTap();
    void removeTap();
    void cancelEnd();
    double now() { return services_.clock.monotonic().count(); }

    Services services_;
    FenroModel* model_ = nullptr;
    platform::Subscription keys_;
    platform::Subscription ownKeys_;
    platform::InputSource::ScrollTap tap_ = platform::InputSource::ScrollTap::none;
    bool listenOnly_ = false;
    bool held_ = false;
    ShelfSwipe swipe_;
    std::optional<std::string> display_;
    std::optional<platform::MainQueue::TaskId> end_;
};

} // namespace fenro
