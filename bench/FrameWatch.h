#pragma once

// Watches one top-level window's frame on an X connection and a thread of its own: every change
// of its geometry since `reset`, with the time of the last one. Shared by the benchmarks that
// time a key press to the frame's last change.

#include <poll.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace fenro::bench {

class FrameWatch {
public:
    using Steady = std::chrono::steady_clock;

    FrameWatch(xcb_connection_t* c, xcb_window_t frame) : c_(c), frame_(frame) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, frame_, XCB_CW_EVENT_MASK, &mask);
        auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, frame_), nullptr);
        if (g) last_ = {g->x, g->y, g->width, g->height};
        std::free(g);
        thread_ = std::thread([this] { run(); });
    }
    ~FrameWatch() {
        stop_ = true;
        thread_.join();
    }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    void reset() {
        std::lock_guard lock(mutex_);
        changes_ = 0;
        seen_.clear();
    }
    int changes() {
        std::lock_guard lock(mutex_);
        return changes_;
    }
    // The geometries the frame took since `reset`, "x,y wxh" each, in order.
    std::string seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    Steady::time_point lastAt() {
        std::lock_guard lock(mutex_);
        return at_;
    }
    // Waits until at least one change came and none for `quiet`; whether any came. `meanwhile`
    // runs in a loop while waiting (the caller's own event loop); without it the wait sleeps.
    bool settled(std::chrono::milliseconds quiet, Steady::time_point deadline, const std::function<void()>& meanwhile = {}) {
        for (;;) {
            if (meanwhile) meanwhile();
            const auto now = Steady::now();
            std::unique_lock lock(mutex_);
            if (changes_ > 0 && now - at_ >= quiet) return true;
            if (now >= deadline) return changes_ > 0;
            if (!meanwhile) {
                const auto until = changes_ > 0 ? std::min(deadline, at_ + quiet) : deadline;
                changed_.wait_until(lock, until);
            }
        }
    }

private:
    struct Geometry {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Geometry&) const = default;
    };
    void run() {
        while (!stop_) {
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&p, 1, 20);
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
                    auto* n = reinterpret_cast<xcb_configure_notify_event_t*>(e);
                    const Geometry g{n->x, n->y, n->width, n->height};
                    std::lock_guard lock(mutex_);
                    if (n->window == frame_ && !(g == last_)) {
                        last_ = g;
                        ++changes_;
                        at_ = Steady::now();
                        seen_ += (seen_.empty() ? "" : "; ") + std::to_string(g.x) + "," + std::to_string(g.y) + " " +
                                 std::to_string(g.w) + "x" + std::to_string(g.h);
                        changed_.notify_all();
                    }
                }
                std::free(e);
            }
        }
    }
    xcb_connection_t* c_;
    xcb_window_t frame_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    Geometry last_;
    int changes_ = 0;
    std::string seen_;
    Steady::time_point at_;
};

} // namespace fenro::bench
