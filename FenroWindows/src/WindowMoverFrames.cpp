#include "fenro/windows/WindowMover.h"

#include "fenro/geometry/Glide.h"
#include "fenro/layouts/Layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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

namespace {

// Where a window that kept `kept` of `target` goes: leaning on the edges of `area` the target touched.
Point alignedOrigin(const Rect& target, Size kept, const Rect& area) {
    return sizeDiffers(kept, target.size()) ? Layout::fitSize(target, kept, area).origin() : target.origin();
}

// A placement's steps, each once the window manager has dealt with the writes before it.
struct Placing {
    WindowLayer p;
    WindowRef w;
    Rect target;
    Rect area;
    WindowMover::Placed done;
    std::shared_ptr<const bool> gaveUp;

    // The caller went on without this placement: nothing more is written.
    bool over() const { return gaveUp && *gaveUp; }
    void settled(std::function<void(bool)> then) const { p.windows.whenSettled(w, WindowMover::answerBound, std::move(then)); }
    void finish() const { done(p.windows.frame(w)); }

    void start() const {
        if (over()) return;
        const bool sizeSettable = p.windows.canResize(w);
        // Where the window system tells ahead what size the window will keep, the first write
        // already carries the origin that size is aligned to, as one change of the frame.
        if (auto kept = p.windows.keptSize(w, target.size())) {
            // A window whose size cannot be set keeps the one it has.
            const auto current = sizeSettable ? std::nullopt : p.windows.size(w);
            const Size asked = current ? *current : target.size();
            if (current) kept = p.windows.keptSize(w, asked);
            if (kept && p.windows.setFrame(w, Rect(alignedOrigin(target, *kept, area), asked))) {
                settled([self = *this, kept = *kept](bool answered) { self.alignKept(answered, kept); });
                return;
            }
        }
        if (sizeSettable) {
            // A window mostly inside the area is first brought wholly inside, so the application
            // does not shrink it against a screen edge while it grows.
            if (auto current = p.windows.frame(w)) {
                const auto inside = current->intersection(area);
                if (inside && current->area() <= 2 * inside->area()) {
                    if (auto spot = fittedSpot(*current, area); spot && *spot != current->origin()) p.windows.move(w, *spot);
                }
            }
            p.windows.resize(w, target.size());
        }
        p.windows.move(w, target.origin());
        if (sizeSettable) p.windows.resize(w, target.size());
        settled([self = *this](bool answered) { self.alignRead(answered); });
    }

    // After the one write: a window that kept another size than told ahead is aligned again; not
    // on a size read before the window manager dealt with the write (a move then would carry
    // that old size and undo the write still to come).
    void alignKept(bool answered, Size kept) const {
        if (over()) return;
        if (!answered) return done(std::nullopt);
        const auto s1 = p.windows.size(w);
        if (!s1 || !sizeDiffers(*s1, kept)) return finish();
        p.windows.move(w, alignedOrigin(target, *s1, area));
        settled([self = *this](bool) { self.finish(); });
    }

    // After the writes one by one: the application may keep another size than asked, which is
    // aligned (known only once the window manager has dealt with the writes).
    void alignRead(bool answered) const {
        if (over()) return;
        const Size s1 = p.windows.size(w).value_or(target.size());
        if (!answered) return done(std::nullopt);
        p.windows.move(w, alignedOrigin(target, s1, area));
        settled([self = *this, s1](bool) {
            if (self.over()) return;
            if (auto s2 = self.p.windows.size(self.w); s2 && sizeDiffers(*s2, s1)) {
                self.p.windows.move(self.w, alignedOrigin(self.target, *s2, self.area));
                self.settled([self](bool) { self.finish(); });
                return;
            }
            self.finish();
        });
    }
};

// A glide's steps, paced by the queue's timers.
struct Gliding {
    WindowLayer p;
    platform::MainQueue& queue;
    WindowRef w;
    std::vector<Rect> frames;
    bool sizeChanges = false;
    std::function<void(int)> done;
    std::shared_ptr<const bool> gaveUp;

    void write(const Rect& f) const {
        if (sizeChanges) p.windows.resize(w, f.size());
        p.windows.move(w, f.origin());
    }
    void step(std::shared_ptr<Gliding> self, std::size_t i) const {
        if (gaveUp && *gaveUp) return;
        const double began = p.clock.monotonic().count();
        write(frames[i]);
        if (i + 1 == frames.size()) return done(static_cast<int>(frames.size()) - 1);
        const double period = 1.0 / Glide::framesPerSecond;
        const double spent = p.clock.monotonic().count() - began;
        queue.after(std::max(0.0, period - spent), [self, i] { self->step(self, i + 1); });
    }
};

} // namespace

void WindowMover::place(const WindowLayer& p, const AppWindow& window, const Rect& target, const Rect& area, Placed done,
                        std::shared_ptr<const bool> gaveUp) {
    const Placing placing{p, window.ref, target, area, std::move(done), std::move(gaveUp)};
    // A maximized window keeps its place until it is taken out of that state, and its
    // decorations change with it: the sizes it keeps are known after that.
    p.windows.leaveMaximized(window.ref, answerBound, [placing] { placing.start(); });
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

void WindowMover::glide(const WindowLayer& p, platform::MainQueue& queue, const AppWindow& window, bool reduceMotion,
                        const Rect& start, const Rect& target, std::function<void(int)> done,
                        std::shared_ptr<const bool> gaveUp) {
    auto frames = Glide::frames(start, target, Glide::duration, Glide::framesPerSecond);
    if (frames.size() < 2) return done(0);
    auto gliding = std::make_shared<Gliding>(
        Gliding{p, queue, window.ref, std::move(frames), sizeDiffers(start.size(), target.size()), std::move(done), std::move(gaveUp)});
    const double began = p.clock.monotonic().count();
    gliding->write(gliding->frames.front());
    const double firstWrite = p.clock.monotonic().count() - began;
    // A desktop slow to take one write is not given a glide's worth of them.
    if (reduceMotion || firstWrite > Glide::slowFirstWrite) return gliding->done(1);
    const double period = 1.0 / Glide::framesPerSecond;
    queue.after(std::max(0.0, period - firstWrite), [gliding] { gliding->step(gliding, 1); });
}

} // namespace fenro
