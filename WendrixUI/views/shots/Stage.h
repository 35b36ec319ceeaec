#pragma once

#include "wendrix/looks/AccentPair.h"
#include "wendrix/views/windows/Backdrop.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <memory>

namespace wendrix::shots {

// A still backdrop in the application's accent for kit views to stand on in the gallery: drawn
// off screen, so nothing moves and nothing is announced.
inline std::unique_ptr<Backdrop> stage() {
    auto view = std::make_unique<Backdrop>();
    ViewEnvironment::setAccent(view.get(), Accent(AccentPair::fenro()));
    ViewEnvironment::setOffscreen(view.get(), true);
    return view;
}

} // namespace wendrix::shots
