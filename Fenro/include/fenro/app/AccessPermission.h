#pragma once

#include "platform/Accessibility.h"
#include "platform/Defaults.h"

#include <functional>

namespace fenro {

// Whether this application may move other applications' windows, as the controller asks it: the
// answer of the last refresh, and whether the permission was seen granted in an earlier run and is
// missing now. The grant is remembered in the user defaults ("grant.accessibility.seen").
class AccessPermission {
public:
    using TrustCheck = std::function<bool()>;

    // Without a trust check, the platform's accessibility trust is asked.
    AccessPermission(platform::Accessibility& ax, platform::Defaults& defaults, TrustCheck check = {});

    bool granted() const { return granted_; }
    // Asks again and remembers a grant; gives the new answer.
    bool refresh();
    // True once after a run in which the permission was granted, when it is missing now.
    bool lostSinceSeen();

private:
    bool ask();

    platform::Accessibility& ax_;
    platform::Defaults& defaults_;
    TrustCheck check_;
    bool granted_ = false;
};

} // namespace fenro
