#include "fenro/windows/WindowMover.h"

#include "fenro/geometry/Glide.h"
#include "fenro/layouts/Layout.h"

#include <chrono>
#include <cmath>

namespace fenro {

using platform::WindowRef;
using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;

namespace {

// The nearest spot inside `area` for a frame of unchanged size; none when it lies inside already.
std::optional<Point> fittedSpot(const Rect& c, const Rect& area) {
    if (area.contains(c)) return std::nullopt;
    auto axis = [](double minC, double lenC, double minA, double lenA) {
        if (lenC >= lenA) return minA;
        return std::min(std::max(minC, minA), minA + lenA - lenC);
    };
    return Point{axis(c.x, c.width, area.x, area.width), axis(c.y, c.height, area.y, area.height)};
}

bool sizeDiffers(Size a, Size b) { return std::abs(a.width - b.width) >= 1 || std::abs(a.height - b.height) >= 1; }

} // namespace

std::optional<Rect> WindowMover::frame(const WindowLayer& p, const AppWindow& window) {
    return p.windows.frame(window.ref);
}

std::optional<Rect> WindowMover::place(const WindowLayer& p, const AppWindow& window, const Rect& target, const Rect& area) {
    auto& windows = p.windows;
    const WindowRef w = window.ref;

    const bool sizeSettable = windows.canResize(w);
    // Where the window system tells ahead what size the window will keep, the first write
    // already carries the origin that size is aligned to, as one change of the frame.
    if (auto kept = windows.keptSize(w, target.size())) {
        // A window whose size cannot be set keeps the one it has.
        const auto current = sizeSettable ? std::nullopt : windows.size(w);
        const Size asked = current ? *current : target.size();
        if (current) kept = windows.keptSize(w, asked);
        if (kept) {
            const Point origin = sizeDiffers(*kept, target.size()) ? Layout::fitSize(target, *kept, area).origin() : target.origin();
            if (windows.setFrame(w, Rect(origin, asked))) {
                // A window that kept another size anyway is aligned again; not on a size read
                // before the window manager dealt with the write (a move then would carry that
                // old size and undo the write still to come).
                const auto s1 = windows.size(w);
                if (windows.writesUnanswered(w)) return std::nullopt;
                if (s1 && sizeDiffers(*s1, *kept))
                    windows.move(w, sizeDiffers(*s1, target.size()) ? Layout::fitSize(target, *s1, area).origin() : target.origin());
                return windows.frame(w);
            }
        }
    }
    if (sizeSettable) {
        // A window mostly inside the area is first brought wholly inside, so the application
        // does not shrink it against a screen edge while it grows.
        if (auto current = windows.frame(w)) {
            const auto inside = current->intersection(area);
            if (inside && current->area() <= 2 * inside->area()) {
                if (auto spot = fittedSpot(*current, area); spot && *spot != current->origin())
                    windows.move(w, *spot);
            }
        }
        windows.resize(w, target.size());
    }
    windows.move(w, target.origin());
    if (sizeSettable) windows.resize(w, target.size());

    // The application may keep another size than asked: align what it kept (known only once
    // the window manager has dealt with the writes).
    const Size s1 = windows.size(w).value_or(target.size());
    if (windows.writesUnanswered(w)) return std::nullopt;
    const Point origin = sizeDiffers(s1, target.size()) ? Layout::fitSize(target, s1, area).origin() : target.origin();
    windows.move(w, origin);

    if (auto s2 = windows.size(w); s2 && sizeDiffers(*s2, s1))
        windows.move(w, Layout::fitSize(target, *s2, area).origin());

    return windows.frame(w);
}

std::optional<Rect> WindowMover::placeOwn(const WindowLayer& p, const platform::OwnWindow& window, const Rect& target,
                                          const Rect& area) {
    const Size kept = window.keptSize(target.size());
    const Rect frame = sizeDiffers(kept, target.size()) ? Layout::fitSize(target, kept, area) : target;
    if (!p.own.setOwnFrame(window.id, frame)) return std::nullopt;
    const auto read = p.own.ownWindow(window.id);
    return read ? read->frame : frame;
}

void WindowMover::setPosition(const WindowLayer& p, WindowRef window, Point origin) {
    p.windows.move(window, origin);
}

void WindowMover::resize(const WindowLayer& p, WindowRef window, const Rect& frame, Point lastOrigin) {
    p.windows.resize(window, frame.size());
    if (frame.origin() != lastOrigin) p.windows.move(window, frame.origin());
}

int WindowMover::glide(const WindowLayer& p, const AppWindow& window, bool reduceMotion, const Rect& start,
                       const Rect& target) {
    const auto frames = Glide::frames(start, target, Glide::duration, Glide::framesPerSecond);
    if (frames.size() < 2) return 0;
    const bool sizeChanges = sizeDiffers(start.size(), target.size());
    auto step = [&](const Rect& f) {
        if (sizeChanges) p.windows.resize(window.ref, f.size());
        p.windows.move(window.ref, f.origin());
    };

    const double began = p.clock.monotonic().count();
    step(frames.front());
    const double firstWrite = p.clock.monotonic().count() - began;
    if (reduceMotion || firstWrite > Glide::slowFirstWrite) return 1;

    const double period = 1.0 / Glide::framesPerSecond;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const double stepBegan = p.clock.monotonic().count();
        step(frames[i]);
        const double spent = p.clock.monotonic().count() - stepBegan;
        if (spent < period)
            p.clock.sleep(std::chrono::microseconds(static_cast<std::int64_t>((period - spent) * 1e6)));
    }
    return static_cast<int>(frames.size()) - 1;
}

} // namespace fenro
