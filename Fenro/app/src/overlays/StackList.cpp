/*
 * Shows a list of the windows stacked on one frame when the pointer rests at the frame's corner,
 * and raises the one picked. Each pointer move goes to pointerMoved, which hides a list the
 * pointer has left and starts the rest delay anew; when the delay runs out, rest finds the stack
 * under the pointer and hands it to show. shownFor_ is the frame the list was shown for and is
 * empty while it is hidden; it keeps rest from opening a second list. All this runs only while
 * setEnabled holds the monitor.
 */
#include "fenro/app/overlays/StackList.h"

#include "fenro/layouts/Layout.h"
#include "fenro/tiling/Stacks.h"
#include "fenro/app/glyphs/AppIconImage.h"
#include "fenro/app/overlays/StackListView.h"
#include "fenro/app/overlays/ToastPlacement.h"
#include "fenro/windows/Screens.h"
#include "fenro/windows/WindowList.h"
#include "fenro/windows/WindowMover.h"
#include "wendrix/views/panels/HostedPanel.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "platform/qt/QtText.h"

#include <algorithm>
#include <cmath>

namespace fenro {

using platform::qt::qstr;

StackList::StackList(Services services) : services_(std::move(services)) {
    // A change while the list is up reshapes it in place; a hidden list takes its form at its next
    // show.
    if (services_.stacking)
        compositingWatch_ = services_.stacking->onCompositingChanged([this] {
            if (shownFor_ && panel_ && view()) takeForm();
        });
}

StackList::~StackList() {
    monitor_.cancel();
    if (timer_) services_.queue.cancel(*timer_);
}

// Joins the global and local streams into one subscription, whose cancelling ends both. The
// returned function refers to `input`, which must outlive it and the monitors it starts.
StackList::MoveMonitor StackList::movesOf(platform::InputSource& input) {
    return [&input](std::function<void()> moved) {
        const auto types = platform::InputEvent::bit(platform::InputEvent::Type::mouseMoved);
        auto both = std::make_shared<std::pair<platform::Subscription, platform::Subscription>>(
            input.monitor(platform::InputSource::Scope::global, types, [moved](const platform::InputEvent&) { moved(); }),
            input.monitor(platform::InputSource::Scope::local, types, [moved](const platform::InputEvent&) { moved(); }));
        return platform::Subscription([both] {
            both->first.cancel();
            both->second.cancel();
        });
    };
}

// The cast holds because show gives the panel no other kind of content.
StackListView* StackList::view() const { return panel_ ? static_cast<StackListView*>(panel_->content()) : nullptr; }

void StackList::setEnabled(bool on) {
    if (on) {
        // Enabling twice keeps the one monitor.
        if (monitor_.active() || !services_.moves) return;
        std::weak_ptr<StackList*> weak = self_;
        monitor_ = services_.moves([weak] {
            if (const auto self = weak.lock()) (*self)->pointerMoved();
        });
        return;
    }
    if (!monitor_.active()) return;
    // The monitor goes first, so that no further move starts a timer after the pending one is
    // cancelled.
    monitor_.cancel();
    if (timer_) services_.queue.cancel(*std::exchange(timer_, std::nullopt));
    hide();
}

void StackList::pointerMoved() {
    const auto point = Screens::pointer(services_.screens);
    if (!point) return;
    if (shownFor_ && !Stacks::cornerHit(*point, *shownFor_, keepSquare)) {
        // The desktop-wide stream also reports moves over the list's card: the user is on the way
        // to a row.
        const QRect list = panel_ ? panel_->globalFrame() : QRect();
        // The margin around the card does not count as the list. It is in the toolkit's units: 10
        // at a ratio of 1.5 is 15 desktop pixels.
        const int m = int(std::lround(StackListView::margin * (panel_ ? panel_->pixelRatio(list) : 1.0)));
        const bool overList = panel_ && panel_->isVisible() &&
                              list.adjusted(m, m, -m, -m).contains(int(point->x), int(point->y));
        if (!overList) hide();
    }
    // Every move restarts the delay, also the one that has just hidden a list, so resting at
    // another stack's corner opens that one next.
    if (timer_) services_.queue.cancel(*timer_);
    std::weak_ptr<StackList*> weak = self_;
    // The point of the last move is still the pointer's when the timer fires, as a later move
    // would have replaced the timer.
    const wendrix::Point at = *point;
    timer_ = services_.queue.after(restDelay, [weak, at] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->timer_.reset();
        (*self)->rest(at);
    });
}

void StackList::rest(wendrix::Point point) {
    if (shownFor_) return;
    if (!controller_.settings) return;
    const auto settings = controller_.settings();
    if (!settings) return;
    const WindowLayer& layer = services_.layer;
    const platform::Pid own = layer.apps.ownPid();
    const auto hit = WindowList::frameAt(layer, own, point);
    if (!hit || !Stacks::cornerHit(point, *hit, restSquare)) return;

    std::vector<ListedWindow> windows = WindowList::windows(layer, [own](platform::Pid pid) { return pid != own; });
    // Must come before the search and the frames below: the indexes from Stacks::members are used
    // on this same list.
    std::erase_if(windows, [&](const ListedWindow& w) { return !settings->notIgnoredEntirely(w.appId); });
    // The hit is only a frame, so its window is looked up by frame. If none is left with that
    // frame, as when its app is ignored, no list is shown.
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [&](const ListedWindow& w) { return Layout::sameFrame(w.frame, *hit); });
    if (found == windows.end()) return;
    std::vector<wendrix::Rect> frames;
    frames.reserve(windows.size());
    for (const auto& w : windows) frames.push_back(w.frame);
    const auto members = Stacks::members(std::size_t(found - windows.begin()), frames, settings->layout.stackSameSize);
    // A window alone is no stack.
    if (members.size() < 2) return;
    std::vector<ListedWindow> stack;
    stack.reserve(members.size());
    for (const std::size_t i : members) stack.push_back(windows[i]);
    show(stack, *hit, controller_.accent ? controller_.accent() : wendrix::AccentPair{});
}

// Names, ids, labels and items all keep the order of `stack`, so a row's index picks the window to
// raise.
void StackList::show(const std::vector<ListedWindow>& stack, const wendrix::Rect& hit, const wendrix::AccentPair& accent) {
    const WindowLayer& layer = services_.layer;
    std::vector<std::string> names;
    std::vector<std::optional<std::string>> ids;
    for (const auto& w : stack) {
        const auto app = layer.apps.runningApplication(w.window.pid);
        // An app that is gone or has no name still gets a row, as leaving it out would shift the
        // indexes of those after it.
        names.push_back(app && app->name && !app->name->empty() ? *app->name : "?");
        ids.push_back(app ? app->appId : std::nullopt);
    }
    const auto labels = Stacks::labels(names);
    std::vector<StackListView::Item> items;
    for (std::size_t i = 0; i < stack.size(); ++i)
        items.push_back({qstr(labels[i]), appIconImage(services_.installed, ids[i])});

    const auto screens = services_.screens.screens();
    if (screens.empty()) return;
    if (!panel_) {
        panel_ = std::make_unique<wendrix::OverlayPanel>(false, &services_.screens);
        panel_->setObjectName(QStringLiteral("stackListPanel"));
    }
    // The callback keeps its own copy of the stack, so the rows go on meaning the same windows
    // after this call returns.
    auto* view = new StackListView(std::move(items), [this, stack](std::size_t i) { select(stack, i); });
    wendrix::ViewEnvironment::setAccent(view, wendrix::Accent(accent));
    panel_->setContent(view);
    // The view's size and the gap are the toolkit's: so many of the desktop's pixels each.
    const QSize size = wendrix::HostedPanel::fittingSize(*view);
    const double ratio = panel_->pixelRatio(QRect(int(hit.x), int(hit.y), int(hit.width), int(hit.height)));
    // A view of 200 by 80 at a ratio of 1.25 takes 250 by 100 desktop pixels.
    const QSize onDesktop(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
    const wendrix::Point corner{hit.minX() + cornerGap * ratio, hit.minY() + cornerGap * ratio};
    const auto origin = ToastPlacement::keepInside(corner, onDesktop.width(), onDesktop.height(), hit, screens);
    panel_->setGlobalFrame(QRect(int(origin->x), int(origin->y), onDesktop.width(), onDesktop.height()));
    // Needs the new view and the panel's new size, so it comes after both are set and before the
    // panel is shown.
    takeForm();
    panel_->setOpacity(1);
    panel_->show();
    shownFor_ = hit;
}

// The panel and its view must exist; both callers see to that.
void StackList::takeForm() {
    // Where nothing draws translucent windows, the card alone shows: the room for its shadow
    // would show black.
    const bool cut = services_.stacking && !services_.stacking->compositing();
    view()->setCut(cut);
    if (cut) panel_->setMask(StackListView::cardShape(panel_->size()));
    else panel_->clearMask();
}

void StackList::select(const std::vector<ListedWindow>& stack, std::size_t index) {
    if (index >= stack.size()) return;
    WindowMover::raise(services_.layer, stack[index].window.ref, stack[index].window.pid);
    hide();
}

// Clearing shownFor_ lets rest open a list again. The panel itself is kept for the next show.
void StackList::hide() {
    shownFor_.reset();
    if (panel_) panel_->hide();
}

} // namespace fenro
