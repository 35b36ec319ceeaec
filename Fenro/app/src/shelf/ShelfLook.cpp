/*
 * Keeps the overlay panels in step with the shelf engine: an indicator strip for each display that
 * has a set, a border round the front window and dim panels over others. update builds, moves,
 * shows or retires the strips and then, unless a glide is running, hands over to updateLooks for
 * border and dims. setGliding hides border and dims for the length of a glide, brings them back
 * after it and starts the delay that puts the strips to sleep. Delayed calls reach the object
 * through the weak self_ and compare hideGeneration_, so one overtaken by a newer glide does
 * nothing.
 */
#include "fenro/app/shelf/ShelfLook.h"

#include "fenro/app/shelf/ShelfBorderView.h"
#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/app/shelf/ShelfIndicatorView.h"
#include "fenro/words/ShelfWords.h"
#include "wendrix/tokens/Accent.h"
#include "wendrix/motion/Animation.h"
#include "wendrix/looks/MotionSpec.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <QPainter>

#include <cmath>
#include <optional>
#include <set>

namespace fenro {

using platform::qt::qstr;

namespace {

// Rounds position and size each on its own, so the size does not depend on where the window lies:
// x 10.4 and width 99.6 become 10 and 100.
QRect pixels(const wendrix::Rect& r) {
    return QRect(int(std::round(r.x)), int(std::round(r.y)), int(std::round(r.width)), int(std::round(r.height)));
}

// A dim panel's content: black over the whole panel, as strong as the panel's opacity.
class DimFill : public QWidget {
public:
    DimFill() { setObjectName(QStringLiteral("shelfDim")); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

void setFrame(wendrix::OverlayPanel& panel, const QRect& frame) {
    if (panel.globalFrame() != frame) panel.setGlobalFrame(frame);
}

} // namespace

ShelfLook::ShelfLook(Services services, ShelfMapView::Icon icon)
    : services_(services), icon_(std::move(icon)), retired_(services.queue),
      unplaced_(services.queue, services.stacking) {}

ShelfLook::~ShelfLook() = default;

// True when the stacking service reports no compositing. Without that service the answer is false,
// and the panels are treated as able to be translucent.
bool ShelfLook::opaque() const { return services_.stacking && !services_.stacking->compositing(); }

// Centred in the display's visible part, edgeGap from its top or bottom. With a visible width of
// 1000 from x 0, a strip 200 wide starts at 500 - 100 = 400.
QRect ShelfLook::indicatorFrame(const Display& display, std::size_t items, bool atTop) {
    const wendrix::Rect& v = display.visible;
    const double w = ShelfIndicatorView::width(items);
    const double h = ShelfIndicatorView::height;
    const double x = std::round(v.x + v.width / 2 - w / 2);
    const double y = atTop ? v.y + edgeGap : v.y + v.height - h - edgeGap;
    return QRect(int(x), int(std::round(y)), int(w), int(h));
}

ShelfLook::Indicator ShelfLook::makeIndicatorPanel(const std::string& display) {
    Indicator strip;
    // Held by pointer because the view keeps a reference to it: moving the strip into the map or
    // on to retired_ leaves the state at the same address.
    strip.state = std::make_unique<ShelfIndicatorState>();
    strip.panel = std::make_unique<wendrix::OverlayPanel>(false, &services_.screens);
    strip.panel->setObjectName(QStringLiteral("shelfIndicatorPanel"));
    strip.panel->setWindowTitle(qstr(Words::shelfIndicatorTitle()));
    std::weak_ptr<ShelfLook*> weak = self_;
    strip.view = new ShelfIndicatorView(
        *strip.state,
        [weak, display](int id) {
            const auto self = weak.lock();
            if (!self) return;
            // Copied before the call, so that a handler which replaces select, or ends this
            // object, does not destroy the function while it runs.
            const auto select = (*self)->select;
            if (select) select(display, id);
        },
        [weak, display](int from, int to) {
            const auto self = weak.lock();
            if (!self) return;
            const auto reorder = (*self)->reorder;
            if (reorder) reorder(display, from, to);
        },
        icon_);
    strip.panel->setContent(strip.view);
    wendrix::ViewEnvironment::setAccent(strip.view, wendrix::Accent(accent));
    return strip;
}

// Hides the strip now but passes its ownership on instead of destroying it here, as the change
// that retires a strip may come from a click inside it.
void ShelfLook::retire(Indicator strip) {
    strip.panel->hide();
    retired_.add(std::move(strip));
}

void ShelfLook::update(ShelfEngine* engine, const ShelfSettings& settings, const DisplaySnapshot& screens) {
    // Stored before the early returns, because setGliding and hideIndicatorsLater work from these
    // settings and have none passed in.
    lastSettings_ = settings;
    if (!engine || engine->state().paused) {
        hideAll();
        return;
    }
    // With no screens at all the panels are left as they are, neither moved nor retired.
    if (services_.screens.screens().empty()) return;
    using Mode = ShelfSettings::Indicator;
    // In the mode for scrolling a strip shows while indicatorAwake_ is set: from the start of a
    // glide until the delay after its end has run out.
    const bool show = settings.indicator == Mode::always || (settings.indicator == Mode::whileScrolling && indicatorAwake_);
    // Asked of the server only when a strip is shaped anew.
    std::optional<bool> shapedNow;
    auto shaped = [&] {
        if (!shapedNow) shapedNow = opaque();
        return *shapedNow;
    };
    const wendrix::Accent drawn(accent);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < screens.identifiers.size(); ++i) {
        const std::string& display = screens.identifiers[i];
        // Identifiers and displays are matched by index, so an identifier without a display ends
        // the loop. With the indicator off, seen stays empty and the loop further down retires
        // every strip.
        if (settings.indicator == Mode::off || i >= screens.desk.displays.size()) break;
        if (!engine->state().sets.contains(display)) continue;
        seen.insert(display);
        const auto state = engine->indicatorState(display);
        auto found = indicators_.find(display);
        if (found == indicators_.end()) found = indicators_.emplace(display, makeIndicatorPanel(display)).first;
        Indicator& strip = found->second;
        if (wendrix::ViewEnvironment::accent(strip.view) != drawn) wendrix::ViewEnvironment::setAccent(strip.view, drawn);
        // The state is filled even when the strip is not to be shown, so it has its current
        // content when a glide wakes it.
        strip.state->setItems(state.items);
        strip.state->setInView(state.inView);
        strip.state->setFocus(state.focus);
        const QRect frame = indicatorFrame(screens.desk.displays[i], state.items.size(), settings.indicatorAtTop);
        const bool moved = strip.panel->globalFrame() != frame;
        if (moved) strip.panel->setGlobalFrame(frame);
        wendrix::OverlayPanel& panel = *strip.panel;
        if (show && !state.items.empty()) {
            // A fade-out under way stops: a new glide woke the strip.
            panel.removeAnimation(fadeOutKey);
            // The mask depends on the strip's size, and the size is part of the frame, so it is
            // worked out again after a frame change or before the strip appears.
            if (moved || !panel.isVisible()) {
                if (shaped())
                    panel.setMask(QRegion(
                        wendrix::Painting::capsule(QRectF(QPointF(), QSizeF(frame.size()))).toFillPolygon().toPolygon()));
                else panel.clearMask();
            }
            if (!panel.isVisible()) {
                panel.setOpacity(1);
                panel.show();
                panel.raise();
                // Floating: above every window, and again after each change of their stacking.
                if (services_.stacking) services_.stacking->raise(static_cast<platform::OverlayStacking::Window>(panel.winId()));
                unplaced_.hold(panel);
            }
        } else if (panel.isVisible()) {
            panel.hide();
        }
    }
    for (auto it = indicators_.begin(); it != indicators_.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        // Moved out of the map first, since erasing would otherwise destroy the panel on the spot.
        retire(std::move(it->second));
        it = indicators_.erase(it);
    }
    // The looks were hidden when the glide began; updating them now would show them again in the
    // middle of it.
    if (!gliding_) updateLooks(*engine, settings);
}

// Places the border and decides which windows are dimmed. The compositor is asked once here, so
// border and dims act on the same answer.
void ShelfLook::updateLooks(ShelfEngine& engine, const ShelfSettings& settings) {
    const auto targets = engine.lookTargets();
    const bool shaped = opaque();
    if (settings.border && targets.front) {
        if (!border_) {
            border_ = std::make_unique<wendrix::OverlayPanel>(true, &services_.screens);
            border_->setObjectName(QStringLiteral("shelfBorderPanel"));
            border_->setWindowTitle(qstr(Words::shelfBorderTitle()));
            border_->setContent(new ShelfBorderView(borderState_));
        }
        const wendrix::Accent drawn(accent);
        if (wendrix::ViewEnvironment::accent(border_->content()) != drawn)
            wendrix::ViewEnvironment::setAccent(border_->content(), drawn);
        borderState_.setWidth(settings.borderWidth);
        const QRect frame = pixels(targets.front->second);
        setFrame(*border_, frame);
        // Where nothing draws translucent windows, the ring alone shows.
        if (shaped) {
            // The width is read back from the state, so that the mask and the painted ring use the
            // same value.
            const QRegion ring = ShelfBorderView::ringShape(frame.size(), borderState_.width());
            if (border_->mask() != ring) border_->setMask(ring);
        } else if (!border_->mask().isEmpty()) {
            border_->clearMask();
        }
        // Comes after frame and mask, so a border that was hidden appears at the right place and
        // in the right shape.
        orderAbove(*border_, engine.port().windowNumberOf(targets.front->first));
    } else if (border_ && border_->isVisible()) {
        // The border panel is kept for the next front window, unlike the dim panels, which are
        // destroyed when their window leaves the list.
        border_->hide();
    }
    // Stays empty when dimming is under 1 percent or nothing composites, and updateDims then
    // removes all dim panels.
    std::vector<std::pair<int, wendrix::Rect>> dimmed;
    if (settings.dim >= 1) {
        if (!shaped) {
            dimmed = targets.dims;
        } else if (!dimLogged_) {
            dimLogged_ = true;
            log("shelf dimming needs a compositor");
        }
    }
    // The setting is a percentage: 30 gives an opacity of 0.3.
    updateDims(dimmed, settings.dim / 100.0, engine);
}

// One panel for each key in the list. Panels whose key is gone are destroyed first; a new key gets
// an empty entry from the map lookup, which is filled at once.
void ShelfLook::updateDims(const std::vector<std::pair<int, wendrix::Rect>>& list, double opacity, ShelfEngine& engine) {
    std::set<int> keys;
    for (const auto& [key, frame] : list) keys.insert(key);
    std::erase_if(dims_, [&](const auto& entry) { return !keys.contains(entry.first); });
    for (const auto& [key, frame] : list) {
        auto& panel = dims_[key];
        if (!panel) {
            panel = std::make_unique<wendrix::OverlayPanel>(true, &services_.screens);
            panel->setObjectName(QStringLiteral("shelfDimPanel"));
            panel->setWindowTitle(qstr(Words::shelfDimTitle()));
            panel->setContent(new DimFill);
        }
        unplaced_.setOpacity(*panel, opacity);
        setFrame(*panel, pixels(frame));
        orderAbove(*panel, engine.port().windowNumberOf(key));
    }
}

// With a stacking service and a known window, the panel is placed against that window on each
// call, as the order may have changed. If one of the two is lacking it is raised just when it goes
// from hidden to shown, so repeated updates do not keep lifting it. The panel is shown before its
// window id is handed over.
void ShelfLook::orderAbove(wendrix::OverlayPanel& panel, std::optional<int> window) {
    const bool shown = panel.isVisible();
    if (!shown) panel.show();
    if (services_.stacking && window) {
        services_.stacking->place(static_cast<platform::OverlayStacking::Window>(panel.winId()),
                                  static_cast<platform::OverlayStacking::Window>(*window), false);
    } else if (!shown) {
        panel.raise();
    }
    if (!shown) unplaced_.hold(panel);
}

void ShelfLook::hideLooks() {
    if (border_) border_->hide();
    for (auto& [key, panel] : dims_) panel->hide();
}

void ShelfLook::fadeLooksIn() {
    // Without compositing or with reduced motion the panels simply stay at the opacity they
    // already have.
    const bool instant = reduceMotion() || opaque();
    std::vector<wendrix::OverlayPanel*> panels;
    if (border_) panels.push_back(border_.get());
    for (auto& [key, panel] : dims_) panels.push_back(panel.get());
    for (wendrix::OverlayPanel* panel : panels) {
        // One not placed yet appears once placed.
        if (!panel->isVisible() || instant || unplaced_.held(*panel)) continue;
        // Ends at the panel's own opacity and not at 1, so a dim panel set to 0.3 fades from 0 to
        // 0.3.
        if (const auto fade = wendrix::Animation::of(wendrix::MotionSpec::appear))
            panel->addAnimation(fadeInKey, wendrix::MotionPanel::Property::opacity, *fade, 0, panel->opacity());
    }
}

void ShelfLook::setGliding(bool on, ShelfEngine* engine, const DisplaySnapshot& screens) {
    if (on) {
        // Both flags are set before update: gliding_ keeps border and dims hidden, and
        // indicatorAwake_ lets the strips show. Raising the generation cancels a hide still
        // waiting from the last glide.
        gliding_ = true;
        indicatorAwake_ = true;
        ++hideGeneration_;
        hideLooks();
        update(engine, lastSettings_, screens);
        return;
    }
    // Cleared before update, which then shows border and dims again. fadeLooksIn must follow, as
    // it skips panels that are not visible.
    gliding_ = false;
    update(engine, lastSettings_, screens);
    fadeLooksIn();
    // If this is generation 5 and a new glide starts within the delay, the counter goes to 6 and
    // the waiting call, still carrying 5, does nothing.
    const std::uint64_t generation = ++hideGeneration_;
    std::weak_ptr<ShelfLook*> weak = self_;
    services_.queue.after(hideDelay, [weak, generation] {
        if (const auto self = weak.lock()) (*self)->hideIndicatorsLater(generation);
    });
}

void ShelfLook::hideIndicatorsLater(std::uint64_t generation) {
    if (hideGeneration_ != generation || gliding_) return;
    // Cleared in the other modes too, so a later switch to showing while scrolling starts with the
    // strips hidden.
    indicatorAwake_ = false;
    if (lastSettings_.indicator != ShelfSettings::Indicator::whileScrolling) return;
    const bool instant = reduceMotion() || opaque();
    const auto fade = instant ? std::nullopt : wendrix::Animation::of(wendrix::MotionSpec::disappear);
    for (auto& [display, strip] : indicators_) {
        wendrix::OverlayPanel& panel = *strip.panel;
        if (!panel.isVisible()) continue;
        if (!fade) {
            panel.hide();
            panel.setOpacity(1);
            continue;
        }
        panel.addAnimation(fadeOutKey, wendrix::MotionPanel::Property::opacity, *fade, panel.presentationOpacity(), 0, true);
        // The fade's end orders the strip out only while nothing woke it since.
        std::weak_ptr<ShelfLook*> weak = self_;
        // The display's name is copied and the strip looked up again at the end, because the strip
        // may have been retired while the fade ran.
        services_.queue.after(fade->duration(), [weak, generation, display = display] {
            const auto self = weak.lock();
            if (!self) return;
            ShelfLook& look = **self;
            if (look.hideGeneration_ != generation || look.gliding_) return;
            const auto found = look.indicators_.find(display);
            // update removes the fade when it shows a strip, so a strip without it has been woken
            // and must stay.
            if (found == look.indicators_.end() || !found->second.panel->hasAnimation(fadeOutKey)) return;
            // Hidden before the fade is taken off and the opacity goes back to 1, so the strip
            // does not flash up at full strength.
            found->second.panel->hide();
            found->second.panel->removeAnimation(fadeOutKey);
            found->second.panel->setOpacity(1);
        });
    }
}

// Strips and dim panels are given up and built anew when the engine runs again; the border is just
// hidden.
void ShelfLook::hideAll() {
    for (auto& [display, strip] : indicators_) retire(std::move(strip));
    indicators_.clear();
    if (border_) border_->hide();
    dims_.clear();
}

} // namespace fenro
