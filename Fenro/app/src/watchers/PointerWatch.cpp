/*
 * Feeds keyboard and pointer events to a gesture state machine and runs the effects it answers
 * with. Modifier keys are monitored for as long as a pointer setting is on and nothing is paused.
 * Moves, buttons, key presses and space changes are followed only while a gesture is under way.
 * Each handled event ends in refreshMoveMonitors, which brings that second set of monitors into
 * line with the phase just reached.
 */
#include "fenro/app/watchers/PointerWatch.h"

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/watchers/HeldKeys.h"

namespace fenro {

namespace {

using Type = platform::InputEvent::Type;
using Case = PointerGesture::Phase::Case;

constexpr platform::InputEvent::Mask keyTypes = platform::InputEvent::bit(Type::modifiersChanged);
// Buttons going down, the pointer moving with no button held, and keys. A pointer moving with a
// button held is a drag, which no gesture follows.
constexpr platform::InputEvent::Mask moveTypes =
    platform::InputEvent::bit(Type::mouseDown) | platform::InputEvent::bit(Type::mouseMoved) | platform::InputEvent::bit(Type::keyDown);

} // namespace

PointerWatch::PointerWatch(Services services)
    : services_(std::move(services)),
      gesture_(PointerSettings{}, Desk{}, Options{}, true),
      effects_(PointerEffects::Services{services_.layer, services_.screens, services_.queue, services_.preview, services_.stacking}, gesture_) {}

PointerWatch::~PointerWatch() {
    keyMonitors_.clear();
    moveMonitors_.clear();
    spaceWatch_.cancel();
}

void PointerWatch::setModel(FenroModel* model) {
    model_ = model;
    effects_.setModel(model);
}

// The gesture gets new settings even when the watch is off. Switching off cancels first, so the
// effects of the cancel run and the move monitors go before the key monitors do.
void PointerWatch::update(const PointerSettings& settings, bool paused) {
    gesture_.setSettings(settings);
    if (!settings.anyOn() || paused) {
        if (keyMonitors_.empty()) return;
        cancel();
        keyMonitors_.clear();
        return;
    }
    // An empty list also means that no monitor could be made, so the next update tries again.
    if (keyMonitors_.empty()) keyMonitors_ = install(keyTypes);
}

void PointerWatch::cancel() {
    effects_.run(gesture_.handle(PointerGesture::Cancel{}));
    refreshMoveMonitors();
}

std::vector<platform::Subscription> PointerWatch::install(platform::InputEvent::Mask types) {
    std::vector<platform::Subscription> made;
    for (const auto scope : {platform::InputSource::Scope::local, platform::InputSource::Scope::global}) {
        // The callback holds only a weak reference, so an event that arrives after the watch is
        // gone does nothing.
        std::weak_ptr<PointerWatch*> weak = self_;
        platform::Subscription s = services_.input.monitor(scope, types, [weak](const platform::InputEvent& e) {
            if (const auto self = weak.lock()) (*self)->handle(e);
        });
        if (s.active()) made.push_back(std::move(s));
    }
    return made;
}

bool PointerWatch::underWay() const {
    const Case tag = gesture_.phase().tag;
    return tag != Case::idle && tag != Case::ignored;
}

void PointerWatch::refreshMoveMonitors() {
    if (!underWay()) {
        moveMonitors_.clear();
        spaceWatch_.cancel();
        return;
    }
    // Called after each event, so monitors already in place are kept rather than installed again.
    if (!moveMonitors_.empty()) return;
    moveMonitors_ = install(moveTypes);
    std::weak_ptr<PointerWatch*> weak = self_;
    spaceWatch_ = services_.screens.onSpaceChanged([weak] {
        if (const auto self = weak.lock()) (*self)->cancel();
    });
}

void PointerWatch::handle(const platform::InputEvent& event) {
    switch (event.type) {
    case Type::mouseDown:
        send(PointerGesture::Button{});
        return;
    case Type::mouseMoved:
        send(PointerGesture::Moved{event.location, event.movement, heldKeys(event.modifiers), event.time});
        return;
    case Type::keyDown:
        send(PointerGesture::KeyPress{event.keyCode == escapeKey});
        return;
    case Type::modifiersChanged:
        flagsChanged(event);
        return;
    default:
        refreshMoveMonitors();
        return;
    }
}

void PointerWatch::flagsChanged(const platform::InputEvent& event) {
    // The model is asked only before a gesture starts. Once one is under way, key changes reach it
    // regardless, so that it learns when keys are let go.
    if (!underWay() && (!model_ || !model_->commands().pointerMayAct())) {
        refreshMoveMonitors();
        return;
    }
    // Not through send: a button already down must be reported to an armed gesture before move
    // monitors are installed.
    effects_.run(gesture_.handle(PointerGesture::Keys{heldKeys(event.modifiers), event.time}));
    // Keys pressed during a click or a drag start nothing.
    if (gesture_.phase().tag == Case::armed && services_.input.pressedButtons() != 0) {
        send(PointerGesture::Button{});
        return;
    }
    refreshMoveMonitors();
}

void PointerWatch::send(const PointerGesture::Event& event) {
    effects_.run(gesture_.handle(event));
    refreshMoveMonitors();
}

} // namespace fenro
