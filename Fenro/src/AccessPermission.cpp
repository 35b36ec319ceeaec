/*
 * Holds the last answer on whether the accessibility grant is there, and passes answers to the
 * grant memory kept in the defaults. Construction and refresh both ask and then record; a given
 * check function replaces the platform's own question.
 */
#include "fenro/app/AccessPermission.h"

#include "wendrix/GrantMemory.h"
#include "wendrix/Permission.h"

namespace fenro {

namespace {
constexpr std::string_view permissionId = "accessibility";
}

AccessPermission::AccessPermission(platform::Accessibility& ax, platform::Defaults& defaults, TrustCheck check)
    : ax_(ax), defaults_(defaults), check_(std::move(check)) {
    granted_ = ask();
    wendrix::GrantMemory::record(permissionId, granted_, defaults_);
}

bool AccessPermission::ask() { return check_ ? check_() : ax_.isTrusted(); }

bool AccessPermission::refresh() {
    granted_ = ask();
    wendrix::GrantMemory::record(permissionId, granted_, defaults_);
    return granted_;
}

// Asks anew but records nothing here, so the comparison runs against what was remembered before
// this call.
bool AccessPermission::lostSinceSeen() {
    granted_ = ask();
    return wendrix::GrantMemory::lostSinceSeen(permissionId, granted_, defaults_);
}

} // namespace fenro
