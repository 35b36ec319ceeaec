// The desktop's front: opening it, its notice thread's start and end, and its window references.
#include "X11DesktopImpl.h"

namespace platform::x11 {

std::unique_ptr<X11Desktop> X11Desktop::open(MainQueue& queue, const std::string& display, std::string* whyNot) {
    auto impl = std::make_unique<Impl>(display, queue);
    {
        auto probe = X11Connection::open(display, whyNot);
        if (!probe) return nullptr;
    }
    if (::pipe(impl->wake) != 0) {
        if (whyNot) *whyNot = "no pipe";
        return nullptr;
    }
    std::unique_ptr<X11Desktop> desktop(new X11Desktop(std::move(impl)));
    Impl* i = desktop->impl_.get();
    auto ready = i->ready.get_future();
    i->watcher = std::thread([i] { i->watch(); });
    // Notices start with the desktop: nothing that happens after `open` goes unseen.
    ready.wait();
    return desktop;
}

X11Desktop::X11Desktop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Desktop::~X11Desktop() {
    {
        std::lock_guard hold(impl_->life->mutex);
        impl_->life->impl = nullptr;
    }
    if (impl_->wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] auto n = ::write(impl_->wake[1], &byte, 1);
    }
    if (impl_->watcher.joinable()) impl_->watcher.join();
    for (int fd : impl_->wake)
        if (fd >= 0) ::close(fd);
}

WindowRef X11Desktop::windowRef(std::uint32_t xid) { return WindowRef{(kWindowKind << 56) | xid}; }

// Frames drawn by the window manager carry no zoom button of the window's own.
std::optional<wendrix::Rect> X11Desktop::zoomButton(WindowRef) { return std::nullopt; }

} // namespace platform::x11
