#pragma once

#include "platform/StallWatch.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform::x11 {

// A reply or event allocated by xcb, freed when it goes out of scope.
template <class T>
struct Freed {
    T* p = nullptr;
    ~Freed() { std::free(p); }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// The reply to `cookie`, with the error (if any) dropped: a window that vanished reads as nothing.
template <class Reply, class F, class Cookie>
Freed<Reply> reply(xcb_connection_t* c, F f, Cookie cookie) {
    platform::StallWatch::Doing doing(platform::StallWatch::serverWait);
    xcb_generic_error_t* error = nullptr;
    Freed<Reply> r{f(c, cookie, &error)};
    std::free(error);
    return r;
}

} // namespace platform::x11
