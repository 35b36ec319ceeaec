#pragma once

#include "platform/WindowNotice.h"
#include "platform/Element.h"

#include <functional>

namespace platform {

// One process's accessibility observer. Its notices are added element by element; each one that
// happens calls the observer's callback on the main thread with the notice and the element it
// concerns (the new or newly focused window for the application's notices). Dropping the observer
// detaches it: no callback runs after that, even for a notice already on its way.
class WindowWatch {
public:
    using Callback = std::function<void(WindowNotice notice, Element element)>;

    virtual ~WindowWatch() = default;

    // Asks for `notice` on `element` (the application's element or one of its windows); false when
    // it cannot be registered. Adding the same pair twice registers it once.
    virtual bool add(Element element, WindowNotice notice) = 0;
};

} // namespace platform
