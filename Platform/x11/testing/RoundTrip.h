#pragma once

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform::testing {

// Waits until the server has dealt with every request sent on `c` so far, and so has told the
// other connections of what those requests changed.
inline void roundTrip(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

} // namespace platform::testing
